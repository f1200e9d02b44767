#include "app/AboutBox.h"

#include "app/WindowFont.h"
#include "ui_AboutBox.h"

#include <QDesktopServices>
#include <QUrl>

TForm3::TForm3(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    setFont(windowFont(12));
    ui->Label1->setFont(windowFont(27));
    ui->Label2->setFont(windowFont(16));
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    ui->LinkLabel1->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QStringLiteral(TRINKETEER_MAKER_URL).toHtmlEscaped(),
                                     QStringLiteral(TRINKETEER_RIGHTS_LINE).toHtmlEscaped()));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(408, 157);

    connect(ui->LinkLabel1, &QLabel::linkActivated, this, &TForm3::LinkLabel1LinkClick);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TForm3::~TForm3() = default;

void TForm3::LinkLabel1LinkClick(const QString& link)
{
    // Whether the browser opened is not reported; the box stays open.
    QDesktopServices::openUrl(QUrl(link));
}
