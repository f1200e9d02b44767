// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons beside the fields that pick a folder or a file.
#include "app/MainWindow.h"

#include "app/GamePath.h"
#include "app/MessageBox.h"
#include "definition/DefinitionPaths.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString chooseOneFile(FileDialog& dialog, const QString& title)
{
    dialog.setTitle(title);
    dialog.setFileNameLabel(MainWindow::tr("ファイル名:"));
    dialog.setOkLabel(MainWindow::tr("ファイルの選択"));
    dialog.setMode(FileDialog::Mode::OpenFile);
    const QStringList chosen = dialog.exec();
    // On Windows the path the Windows way, as the base folder is.
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(chosen.first()).absoluteFilePath());
}

} // namespace

void MainWindow::chooseBaseFolder()
{
    projectDialog_.setTitle(tr("フォルダを選択してください"));
    projectDialog_.setFileNameLabel(tr("フォルダ名:"));
    projectDialog_.setOkLabel(tr("フォルダの選択"));
    projectDialog_.setMode(FileDialog::Mode::Folders);
    const QStringList chosen = projectDialog_.exec();
    if (!chosen.isEmpty())
        ui->baseFolderEdit->setText(QDir::toNativeSeparators(QFileInfo(chosen.first()).absoluteFilePath()));
}

void MainWindow::chooseModel()
{
    const QString file = chooseOneFile(modelDialog_, tr("ファイルを選択してください"));
    if (!file.isEmpty())
        ui->modelEdit->setText(toGamePath(file, ui->baseFolderEdit->text(), PathRules::forThisSystem().system));
}

void MainWindow::chooseUkModel()
{
    const QString file = chooseOneFile(modelDialog_, tr("UKのpmdファイルを選択してください"));
    if (!file.isEmpty())
        ui->ukModelEdit->setText(toGamePath(file, ui->baseFolderEdit->text(), PathRules::forThisSystem().system));
}

void MainWindow::chooseIncludeFile()
{
    const QString file = chooseOneFile(includeDialog_, tr("ファイルを選択してください"));
    if (!file.isEmpty())
        ui->includeEdit->setText(toGamePath(file, ui->baseFolderEdit->text(), PathRules::forThisSystem().system));
}

void MainWindow::chooseIcon()
{
    const QString folder = iconMaterialFolder(ui->baseFolderEdit->text());
    iconDialog_.setDirectory(folder);
    if (!QFileInfo(folder).isDir()) {
        MessageBox::showError(this, tr("フォルダ 「%1」 が、存在しません。").arg(folder));
        return;
    }
    const QString file = chooseOneFile(iconDialog_, tr("ファイルを選択してください"));
    if (!file.isEmpty())
        ui->iconEdit->setText(iconName(file, ui->baseFolderEdit->text(), PathRules::forThisSystem().system));
}
