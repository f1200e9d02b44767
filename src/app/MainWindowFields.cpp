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
    ui->priceSpin->interpretText();
    ui->unlockSpin->interpretText();
    return readFields();
}

void MainWindow::setDefinition(const AccessoryDefinition& definition)
{
    session_.setDefinition(definition);
}

AccessoryDefinition MainWindow::readFields() const
{
    // The values the form has no control for (the unit kind, the physics
    // values, an imported file's key order, …) stay the session's: a form
    // that started from the defaults would drop them at the first keystroke.
    AccessoryDefinition d = session_.definition();
    d.rootFolder = ui->baseFolderEdit->text();
    d.accType = ui->typeCombo->currentText();
    d.accName = ui->internalNameEdit->text();
    d.menuName = ui->nameEdit->text();
    d.menuPrice = ui->priceSpin->value();
    d.menuUnlock = ui->unlockSpin->value();
    d.menuIcon = ui->iconEdit->text();
    d.menuAftermarket = ui->aftermarketCheck->isChecked();
    d.menuModel = ui->modelEdit->text();
    d.ukEnabled = ui->ukModelCheck->isChecked();
    d.menuUkModel = ui->ukModelEdit->text();
    d.extendSetting = linesOf(ui->extraLinesEdit);
    d.includeFile = ui->includeEdit->text();
    return d;
}

void MainWindow::showFields(const AccessoryDefinition& d)
{
    ui->baseFolderEdit->setText(d.rootFolder);
    setAccessoryType(ui->typeCombo, d.accType);
    accNameValidator_->allowProgramText(d.accName);
    ui->internalNameEdit->setText(d.accName);
    ui->nameEdit->setText(d.menuName);
    ui->priceSpin->setValue(d.menuPrice);
    ui->unlockSpin->setValue(d.menuUnlock);
    ui->iconEdit->setText(d.menuIcon);
    ui->aftermarketCheck->setChecked(d.menuAftermarket);
    ui->modelEdit->setText(d.menuModel);
    ui->ukModelCheck->setChecked(d.ukEnabled);
    ui->ukModelEdit->setText(d.menuUkModel);
    setLines(ui->extraLinesEdit, d.extendSetting);
    ui->includeEdit->setText(d.includeFile);
}

void MainWindow::bindFields()
{
    // Each edit as the controls hold it; a command takes a number still
    // being typed too (takeFields).
    auto take = [this] {
        if (!showingSession_)
            session_.setDefinition(readFields());
    };
    for (QLineEdit* edit : {ui->baseFolderEdit, ui->internalNameEdit, ui->nameEdit, ui->iconEdit, ui->modelEdit,
                            ui->ukModelEdit, ui->includeEdit})
        connect(edit, &QLineEdit::textChanged, this, take);
    connect(ui->typeCombo, &QComboBox::currentTextChanged, this, take);
    connect(ui->typeCombo, &QComboBox::editTextChanged, this, take);
    for (QSpinBox* spinner : {static_cast<QSpinBox*>(ui->priceSpin), static_cast<QSpinBox*>(ui->unlockSpin)})
        connect(spinner, &QSpinBox::valueChanged, this, take);
    for (QCheckBox* box : {ui->aftermarketCheck, ui->ukModelCheck})
        connect(box, &QCheckBox::toggled, this, take);
    connect(ui->extraLinesEdit, &QPlainTextEdit::textChanged, this, take);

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
    callbacks.loadNotices = [this](const QStringList& notices) {
        MessageBox::show(this, notices.join(QStringLiteral("\n\n")), MessageBox::Icon::Warning,
                         MessageBox::Buttons::Ok);
    };
    callbacks.changed = [this] { showSession(); };
    callbacks.askRemoveStale = [this](const StaleOffer& offer) { return askRemoveStale(offer); };
    callbacks.rememberedProjectsChanged = [this] { saveSettingsNow(); };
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
    showIconAndNames(false);
    currentProjectLabel_->setText(session_.path());
    ui->recentProjectsMenu->setEnabled(!session_.recentProjects().isEmpty());
    setWindowModified(session_.isModified());
    ui->ets2Action->setChecked(session_.game() == Game::Ets2);
    ui->atsAction->setChecked(session_.game() == Game::Ats);
    // A project of the other game has other trucks.
    if (shownGame_ != session_.game()) {
        shownGame_ = session_.game();
        refreshTruckSource();
    }
}
