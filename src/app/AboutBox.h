// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the program's name and version, and a link to its web page.

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* owner);
    ~AboutBox() override;

    void openLink(const QString& link);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::AboutBox> ui;
};
