// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons beside the fields that pick a folder or a file.
#include "app/MainWindow.h"

#include "app/GamePath.h"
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

// Where a picker of a file that belongs below the base folder opens: the
// folder of the file the field names now when it is there, else the base
// folder itself; nothing when there is no base folder yet (the dialog's last
// folder then).
QString folderBelowBase(const QString& base, const QString& gamePath)
{
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return {};
    if (!gamePath.isEmpty()) {
        const QString current = QFileInfo(QDir(base).filePath(gamePath.mid(gamePath.startsWith(u'/') ? 1 : 0))).path();
        const QString root = QDir::cleanPath(base);
        const QString folder = QDir::cleanPath(current);
        if (QFileInfo(folder).isDir() && (folder == root || folder.startsWith(root + u'/')))
            return folder;
    }
    return QDir::cleanPath(base);
}

QString chooseBelowBase(FileDialog& dialog, const QString& title, const QString& base, const QString& gamePath)
{
    if (const QString folder = folderBelowBase(base, gamePath); !folder.isEmpty())
        dialog.setDirectory(folder);
    return chooseOneFile(dialog, title);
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
    const QString file = chooseBelowBase(modelDialog_, tr("ファイルを選択してください"), ui->baseFolderEdit->text(),
                                         ui->modelEdit->text());
    if (!file.isEmpty())
        ui->modelEdit->setText(toGamePath(file, ui->baseFolderEdit->text(), PathRules::forThisSystem().system));
}

void MainWindow::chooseUkModel()
{
    const QString file = chooseBelowBase(modelDialog_, tr("UKのpmdファイルを選択してください"),
                                         ui->baseFolderEdit->text(), ui->ukModelEdit->text());
    if (!file.isEmpty())
        ui->ukModelEdit->setText(toGamePath(file, ui->baseFolderEdit->text(), PathRules::forThisSystem().system));
}

void MainWindow::chooseIncludeFile()
{
    const QString file = chooseBelowBase(includeDialog_, tr("ファイルを選択してください"), ui->baseFolderEdit->text(),
                                         ui->includeEdit->text());
    if (!file.isEmpty())
        ui->includeEdit->setText(toGamePath(file, ui->baseFolderEdit->text(), PathRules::forThisSystem().system));
}

void MainWindow::chooseIcon()
{
    // The mod's icon folder when it has one; a picture may be anywhere, and
    // a new mod has no icon folder yet, so then the base folder or the last
    // folder the dialog showed.
    const QString base = ui->baseFolderEdit->text();
    const QString folder = iconMaterialFolder(base);
    if (QFileInfo(folder).isDir())
        iconDialog_.setDirectory(folder);
    else if (!base.isEmpty() && QFileInfo(base).isDir())
        iconDialog_.setDirectory(base);
    const QString file = chooseOneFile(iconDialog_, tr("ファイルを選択してください"));
    if (!file.isEmpty())
        takeIconFile(file);
}
