#pragma once
// The About box: the program's name and version, and a link to its web page.

#include <QDialog>

#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* owner);
    ~TForm3() override;

    void LinkLabel1LinkClick(const QString& link);

private:
    std::unique_ptr<Ui::TForm3> ui;
};
