// The project commands of the File menu: new, open, save and save as.
#include "app/MainWindow.h"

#include "app/MessageBox.h"
#include "storage/ProjectFile.h"
#include "ui_MainWindow.h"

#include <QFileInfo>

void MainWindow::newProject()
{
    setDefinition(AccessoryDefinition{});
    setCurrentProjectPath(QString());
}

void MainWindow::loadCurrentProject()
{
    const QString path = currentProjectPath();
    if (path.isEmpty())
        return;
    const AccessoryDefinition before = definition();
    AccessoryDefinition loaded = before;
    bool oldProject = false;
    auto warnOnce = [this, &oldProject] {
        oldProject = true; // the warning comes before anything of an old project is read
        if (oldProjectWarningShown_)
            return;
        MessageBox::show(this, oldProjectWarningText(), MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
        oldProjectWarningShown_ = true;
    };
    // What was read before an error stays in the fields. An old project's
    // base folder is read before its lines, so the Load dialog points there
    // even when a line stops the reading.
    auto keepWhatWasRead = [&] {
        if (loaded != before)
            setDefinition(loaded);
        if (oldProject)
            projectDialog_.setDirectory(ui->RootFolder->text());
    };
    try {
        loadProject(path, loaded, warnOnce);
    } catch (...) {
        keepWhatWasRead();
        throw;
    }
    keepWhatWasRead();
}

void MainWindow::openProject()
{
    projectDialog_.setTitle(tr("読み込むプロジェクトファイルを選択してください"));
    projectDialog_.setFileNameLabel(tr("ファイル名:"));
    projectDialog_.setOkLabel(tr("ロード"));
    projectDialog_.setMode(FileDialog::Mode::OpenFile);
    const QStringList chosen = projectDialog_.exec();
    if (chosen.isEmpty())
        return;
    setCurrentProjectPath(QFileInfo(chosen.first()).absoluteFilePath());
    loadCurrentProject();
}

void MainWindow::saveProject()
{
    ::saveProject(currentProjectPath(), definition());
}

void MainWindow::saveProjectAs()
{
    saveProjectDialog_.setTitle(tr("書き込むプロジェクトファイルを指定してください"));
    saveProjectDialog_.setFileNameLabel(tr("ファイル名:"));
    saveProjectDialog_.setOkLabel(tr("セーブ"));
    saveProjectDialog_.clearFileName();
    saveProjectDialog_.setDefaultSuffix(QStringLiteral("trnprj"));
    saveProjectDialog_.setMode(FileDialog::Mode::SaveFile);
    const QStringList chosen = saveProjectDialog_.exec();
    if (chosen.isEmpty())
        return;
    setCurrentProjectPath(QFileInfo(chosen.first()).absoluteFilePath());
    saveProject();
}
