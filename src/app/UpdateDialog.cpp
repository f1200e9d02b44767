// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UpdateDialog.h"

#include "app/MessageBox.h"
#include "app/WindowFont.h"
#include "trucks/TruckDataUpdate.h"
#include "ui_UpdateDialog.h"

#include <QCoreApplication>
#include <QEvent>

UpdateDialog::UpdateDialog(QWidget* owner, std::function<void()> download)
    : QDialog(owner)
    , ui(std::make_unique<Ui::UpdateDialog>())
    , download_(std::move(download))
{
    ui->setupUi(this);
    setFont(windowFont(20));
    // At the dialog's 20 pixels the status texts are wider than the room
    // beside the indicator; a smaller size lets them wrap above the button.
    ui->Label1->setFont(windowFont(16));
    ui->Button1->setFont(windowFont(12));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(385, 91);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);

    ui->ActivityIndicator1->start();
    showStatus();
    MessageBox::reportErrors(owner, [this] { runDownload(); });
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::runDownload()
{
    QCoreApplication::processEvents();
    download_();
    downloaded_ = true;
    showStatus();
    ui->ActivityIndicator1->stop();
    QCoreApplication::processEvents();
}

QString UpdateDialog::statusText() const
{
    return ui->Label1->text();
}

bool UpdateDialog::isBusy() const
{
    return ui->ActivityIndicator1->isAnimating();
}

void UpdateDialog::showStatus()
{
    ui->Label1->setText(downloaded_ ? downloadedText() : downloadingText());
}

void UpdateDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showStatus();
    }
    QDialog::changeEvent(event);
}
