// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the window's controls and the session meet: every edit
// goes to the session at once, and every change of the session is shown.
#include "app/MainWindow.h"

#include "app/MaxLengthValidator.h"
#include "ui_MainWindow.h"

#include "app/MessageBox.h"

#include <QLabel>
#include <QScopedValueRollback>

namespace {

QStringList linesOf(const QPlainTextEdit* edit)
{
    // The raw text keeps characters such as no-break spaces that the plain
    // text conversion would change. Blocks are separated by U+2029, and
    // Shift+Enter puts U+2028 inside a block: both show as a line break.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void setLines(QPlainTextEdit* edit, const QStringList& lines)
{
    QString text = lines.join(u'\n');
    // A final empty line needs its own break, or reading drops it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    edit->setPlainText(text);
}

void setAccessoryType(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(text);
}

} // namespace

AccessoryDefinition MainWindow::definition() const
{
    // A number still being typed counts, as the spinner would take it.
    ui->MenuPrice->interpretText();
    ui->MenuUnlock->interpretText();
    return readFields();
}

void MainWindow::setDefinition(const AccessoryDefinition& definition)
{
    session_.setDefinition(definition);
}

AccessoryDefinition MainWindow::readFields() const
{
    AccessoryDefinition d;
    d.RootFolder = ui->RootFolder->text();
    d.AccType = ui->AccType->currentText();
    d.AccName = ui->AccName->text();
    d.MenuName = ui->MenuName->text();
    d.MenuPrice = ui->MenuPrice->value();
    d.MenuUnlock = ui->MenuUnlock->value();
    d.MenuIcon = ui->MenuIcon->text();
    d.MenuAftermarket = ui->MenuAftermarket->isChecked();
    d.MenuModel = ui->MenuModel->text();
    d.UKEnabled = ui->UKEnabled->isChecked();
    d.MenuUKModel = ui->MenuUKModel->text();
    d.ExtendSetting = linesOf(ui->ExtendSetting);
    d.IncludeFile = ui->IncludeFile->text();
    return d;
}

void MainWindow::showFields(const AccessoryDefinition& d)
{
    ui->RootFolder->setText(d.RootFolder);
    setAccessoryType(ui->AccType, d.AccType);
    accNameValidator_->allowProgramText(d.AccName);
    ui->AccName->setText(d.AccName);
    ui->MenuName->setText(d.MenuName);
    ui->MenuPrice->setValue(d.MenuPrice);
    ui->MenuUnlock->setValue(d.MenuUnlock);
    ui->MenuIcon->setText(d.MenuIcon);
    ui->MenuAftermarket->setChecked(d.MenuAftermarket);
    ui->MenuModel->setText(d.MenuModel);
    ui->UKEnabled->setChecked(d.UKEnabled);
    ui->MenuUKModel->setText(d.MenuUKModel);
    setLines(ui->ExtendSetting, d.ExtendSetting);
    ui->IncludeFile->setText(d.IncludeFile);
}

void MainWindow::bindFields()
{
    // Each edit as the controls hold it; a command takes a number still
    // being typed too (takeFields).
    auto take = [this] {
        if (!showingSession_)
            session_.setDefinition(readFields());
    };
    for (QLineEdit* edit :
         {ui->RootFolder, ui->AccName, ui->MenuName, ui->MenuIcon, ui->MenuModel, ui->MenuUKModel, ui->IncludeFile})
        connect(edit, &QLineEdit::textChanged, this, take);
    connect(ui->AccType, &QComboBox::currentTextChanged, this, take);
    connect(ui->AccType, &QComboBox::editTextChanged, this, take);
    for (QSpinBox* spinner : {static_cast<QSpinBox*>(ui->MenuPrice), static_cast<QSpinBox*>(ui->MenuUnlock)})
        connect(spinner, &QSpinBox::valueChanged, this, take);
    for (QCheckBox* box : {ui->MenuAftermarket, ui->UKEnabled})
        connect(box, &QCheckBox::toggled, this, take);
    connect(ui->ExtendSetting, &QPlainTextEdit::textChanged, this, take);

    SessionCallbacks callbacks;
    callbacks.askSaveChanges = [this] { return askSaveChanges(); };
    callbacks.chooseSavePath = [this] { return chooseSavePath(); };
    callbacks.oldProjectWarning = [this] {
        oldProjectRead_ = true;
        if (oldProjectWarningShown_)
            return;
        MessageBox::show(this, oldProjectWarningText(), MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
        oldProjectWarningShown_ = true;
    };
    callbacks.changed = [this] { showSession(); };
    session_.setCallbacks(std::move(callbacks));
    showSession();
}

void MainWindow::takeFields()
{
    session_.setDefinition(definition());
}

void MainWindow::showSession()
{
    // Only what differs is set, so that a control being typed into keeps its
    // cursor and its text as typed.
    if (readFields() != session_.definition()) {
        const QScopedValueRollback showing(showingSession_, true);
        showFields(session_.definition());
    }
    currentProjectLabel_->setText(session_.path());
    setWindowModified(session_.isModified());
    ui->GameEts2Action->setChecked(session_.game() == Game::Ets2);
    ui->GameAtsAction->setChecked(session_.game() == Game::Ats);
    // A project of the other game has other trucks.
    if (shownGame_ != session_.game()) {
        shownGame_ = session_.game();
        refreshTruckSource();
    }
}
