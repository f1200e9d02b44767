#pragma once
// The notice that the truck data has been updated. Creating it performs the
// download; it is shown only when the server's date has changed.

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TUpdateDialog;
}

class TUpdateDialog : public QDialog {
    Q_OBJECT

public:
    // Runs download as the last step of creation; a failure is shown in the
    // general error report and creation completes normally.
    TUpdateDialog(QWidget* owner, std::function<void()> download);
    ~TUpdateDialog() override;

    QString statusText() const;
    bool isBusy() const;

private:
    void FormCreate();

    std::unique_ptr<Ui::TUpdateDialog> ui;
    std::function<void()> download_;
};
