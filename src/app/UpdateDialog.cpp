// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UpdateDialog.h"

#include "app/MessageBox.h"
#include "app/WindowFont.h"
#include "trucks/TruckDataUpdate.h"
#include "ui_UpdateDialog.h"

#include <QCoreApplication>
#include <QEvent>

// Runs the download callback it was given while an indicator turns, then changes the status text
// and stops the indicator. The constructor sets up the indicator and first text before it hands
// runDownload to MessageBox::reportErrors. downloaded_ picks the text and is set only after the
// callback returns, so one that throws leaves the downloading text and the indicator as they were.
UpdateDialog::UpdateDialog(QWidget* owner, std::function<void()> download)
    : QDialog(owner)
    , ui(std::make_unique<Ui::UpdateDialog>())
    , download_(std::move(download))
{
    ui->setupUi(this);
    setFont(windowFont(20));
    // At the dialog's 20 pixels the status texts are wider than the room
    // beside the indicator; a smaller size lets them wrap above the button.
    ui->messageLabel->setFont(windowFont(16));
    ui->okButton->setFont(windowFont(12));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(385, 91);
    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);

    ui->activityIndicator->start();
    showStatus();
    MessageBox::reportErrors(owner, [this] { runDownload(); });
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::runDownload()
{
    // Handles waiting events such as painting first, since the callback is called directly on this
    // thread.
    QCoreApplication::processEvents();
    download_();
    downloaded_ = true;
    showStatus();
    ui->activityIndicator->stop();
    QCoreApplication::processEvents();
}

QString UpdateDialog::statusText() const
{
    return ui->messageLabel->text();
}

bool UpdateDialog::isBusy() const
{
    return ui->activityIndicator->isAnimating();
}

void UpdateDialog::showStatus()
{
    ui->messageLabel->setText(downloaded_ ? downloadedText() : downloadingText());
}

void UpdateDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi may overwrite the label, so the text for the present state is set again.
        showStatus();
    }
    QDialog::changeEvent(event);
}
