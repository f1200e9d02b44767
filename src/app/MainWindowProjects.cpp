// SPDX-License-Identifier: GPL-3.0-or-later
// The project commands of the File menu: new, open, save and save as, and
// the question about unsaved changes that guards them.
#include "app/MainWindow.h"

#include "app/MessageBox.h"
#include "storage/ProjectFile.h"
#include "ui_MainWindow.h"

#include <QFileInfo>

void MainWindow::newProject()
{
    takeFields();
    session_.newProject();
}

void MainWindow::openProject()
{
    takeFields();
    if (!session_.maySetAside())
        return;
    projectDialog_.setTitle(tr("読み込むプロジェクトファイルを選択してください"));
    projectDialog_.setFileNameLabel(tr("ファイル名:"));
    projectDialog_.setOkLabel(tr("ロード"));
    projectDialog_.setMode(FileDialog::Mode::OpenFile);
    const QStringList chosen = projectDialog_.exec();
    if (chosen.isEmpty())
        return;
    openPointingTheLoadDialog([&] { session_.open(chosen.first()); });
}

void MainWindow::saveProject()
{
    takeFields();
    session_.save();
}

void MainWindow::saveProjectAs()
{
    takeFields();
    session_.saveAs();
}

QString MainWindow::chooseSavePath()
{
    saveProjectDialog_.setTitle(tr("書き込むプロジェクトファイルを指定してください"));
    saveProjectDialog_.setFileNameLabel(tr("ファイル名:"));
    saveProjectDialog_.setOkLabel(tr("セーブ"));
    saveProjectDialog_.clearFileName();
    saveProjectDialog_.setDefaultSuffix(QStringLiteral("trnprj"));
    saveProjectDialog_.setMode(FileDialog::Mode::SaveFile);
    const QStringList chosen = saveProjectDialog_.exec();
    return chosen.isEmpty() ? QString() : QFileInfo(chosen.first()).absoluteFilePath();
}

SaveChoice MainWindow::askSaveChanges()
{
    const QString path = session_.path();
    const QString question = path.isEmpty()
        ? tr("新しいプロジェクトへの変更を保存しますか？")
        : tr("プロジェクト「%1」への変更を保存しますか？").arg(QFileInfo(path).fileName());
    switch (MessageBox::show(this, question, MessageBox::Icon::Warning, MessageBox::Buttons::SaveDiscardCancel)) {
    case MessageBox::Answer::Save:
        return SaveChoice::Save;
    case MessageBox::Answer::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}
