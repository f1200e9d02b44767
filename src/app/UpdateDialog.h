// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notice that the truck data has been updated. Creating it performs the
// download; it is shown only when the server's date has changed.

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class UpdateDialog;
}

class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    // Runs download as the last step of creation; a failure is shown in the
    // general error report and creation completes normally.
    UpdateDialog(QWidget* owner, std::function<void()> download);
    ~UpdateDialog() override;

    QString statusText() const;
    bool isBusy() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void runDownload();
    void showStatus();

    std::unique_ptr<Ui::UpdateDialog> ui;
    std::function<void()> download_;
    bool downloaded_ = false;
};
