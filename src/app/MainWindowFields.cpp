// The one place where the window's controls and an AccessoryDefinition meet:
// read at the moment a command runs, written back when a project is loaded.
#include "app/MainWindow.h"

#include "app/MaxLengthValidator.h"
#include "ui_MainWindow.h"

#include <QLabel>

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

void MainWindow::setDefinition(const AccessoryDefinition& d)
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

QString MainWindow::currentProjectPath() const
{
    return currentProjectLabel_->text();
}

void MainWindow::setCurrentProjectPath(const QString& path)
{
    currentProjectLabel_->setText(path);
}
