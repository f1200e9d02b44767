// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutBox.h"

#include "app/WindowFont.h"
#include "ui_AboutBox.h"

#include <QDesktopServices>
#include <QEvent>
#include <QUrl>

AboutBox::AboutBox(QWidget* owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::AboutBox>())
{
    ui->setupUi(this);
    // The one version of the build (CMake's project version), as the CLI,
    // the package and the Windows zip give it.
    ui->versionLabel->setText(QStringLiteral("Ver " TRINKETEER_VERSION));
    setFont(windowFont(12));
    ui->programNameLabel->setFont(windowFont(27));
    ui->versionLabel->setFont(windowFont(16));
    ui->programNameLabel->adjustSize();
    ui->versionLabel->adjustSize();
    ui->webPageLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(QStringLiteral(TRINKETEER_MAKER_URL).toHtmlEscaped(),
                                      QStringLiteral(TRINKETEER_RIGHTS_LINE).toHtmlEscaped()));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(408, 157);

    connect(ui->webPageLink, &QLabel::linkActivated, this, &AboutBox::openLink);
    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
}

AboutBox::~AboutBox() = default;

void AboutBox::openLink(const QString& link)
{
    // Whether the browser opened is not reported; the box stays open.
    QDesktopServices::openUrl(QUrl(link));
}

void AboutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
