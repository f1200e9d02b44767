// SPDX-License-Identifier: GPL-3.0-or-later
// The project commands of the File menu: new, open, the recent projects,
// save and save as, and the question about unsaved changes that guards them.
#include "app/MainWindow.h"

#include "app/MessageBox.h"
#include "storage/ProjectFile.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

// These commands hand the project work to session_ and keep for themselves the dialogs, the menu
// and the questions. Each command calls takeFields() before the session acts, so that what stands
// in the window counts. The three ways to open then ask session_.maySetAside() and give up when it
// says no; only after that do they load, through openPointingTheLoadDialog(). chooseSavePath() and
// askSaveChanges() merely return the user's choice and write nothing themselves.
void MainWindow::newProject()
{
    takeFields();
    session_.newProject();
}

void MainWindow::openProject()
{
    takeFields();
    // Asked before the dialog opens, so a refusal leaves the current project in place and no file
    // is picked in vain.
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

void MainWindow::openRecentProject(const QString& path)
{
    takeFields();
    if (!session_.maySetAside())
        return;
    openPointingTheLoadDialog([&] { session_.openExisting(path); });
}

void MainWindow::openGivenProject(const QString& path)
{
    takeFields();
    if (!session_.maySetAside())
        return;
    openPointingTheLoadDialog([&] { session_.openInsteadOfLast(path); });
}

// Rebuilds the whole menu from the session's list on each call; names[i] belongs to recent[i], so
// both lists must keep the same order and length.
void MainWindow::showRecentProjects()
{
    QMenu* menu = ui->recentProjectsMenu;
    menu->clear();
    const QStringList& recent = session_.recentProjects();
    QStringList names;
    for (const QString& path : recent)
        names.append(QFileInfo(path).fileName());
    for (qsizetype i = 0; i < recent.size(); ++i) {
        // A copy, because the action's lambda runs long after this loop, when the session's list
        // may have changed.
        const QString path = recent[i];
        // Two projects of one name are told apart by their folders.
        const QString shown = names.count(names[i]) > 1 ? QDir::toNativeSeparators(path) : names[i];
        // The number is filled in before the name, so a "%1" within a file name stays as it is.
        // Doubling "&" keeps it from marking a shortcut: "A&B.trnprj" in first place becomes "&1
        // A&&B.trnprj".
        QAction* action = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QString(shown).replace(u'&', QStringLiteral("&&"))));
        action->setObjectName(QStringLiteral("recentProjectAction%1").arg(i + 1));
        action->setToolTip(QDir::toNativeSeparators(path));
        // A project whose file is gone stays listed but cannot be chosen.
        action->setEnabled(QFileInfo(path).isFile());
        connect(action, &QAction::triggered, this,
                [this, path] { guarded([this, path] { openRecentProject(path); }); });
    }
    menu->setEnabled(!recent.isEmpty());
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

// Returns the absolute path chosen, or an empty string when the dialog is cancelled.
QString MainWindow::chooseSavePath()
{
    saveProjectDialog_.setTitle(tr("書き込むプロジェクトファイルを指定してください"));
    saveProjectDialog_.setFileNameLabel(tr("ファイル名:"));
    saveProjectDialog_.setOkLabel(tr("セーブ"));
    // The project's own folder and name; a project without a file yet is
    // offered its internal name, in the folder of the last project saved or
    // opened, else in the user's documents.
    const QString path = session_.path();
    if (!path.isEmpty()) {
        saveProjectDialog_.setDirectory(QFileInfo(path).absolutePath());
        saveProjectDialog_.setFileName(QFileInfo(path).fileName());
    } else {
        const QStringList& recent = session_.recentProjects();
        const QString documents = environment_.userFolders.documents;
        saveProjectDialog_.setDirectory(!recent.isEmpty()                  ? QFileInfo(recent.first()).absolutePath()
                                            : QFileInfo(documents).isDir() ? documents
                                                                           : environment_.userFolders.home);
        const QString name = session_.accessoryAt(0).values.accName; // the project is named after its first
        // The dialog is a member that outlives this call, so without a name to offer, one set
        // earlier has to be cleared.
        if (name.isEmpty())
            saveProjectDialog_.clearFileName();
        else
            saveProjectDialog_.setFileName(name + QStringLiteral(".trnprj"));
    }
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
    // Closing the box without a choice also arrives here, since MessageBox answers Cancel for
    // these buttons.
    default:
        return SaveChoice::Cancel;
    }
}
