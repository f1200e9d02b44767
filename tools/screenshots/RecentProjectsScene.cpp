// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu with the recent projects (one of them gone, so greyed), and
// the warning a project of a newer version opens with.
#include "Scene.h"
#include "app/MainWindow.h"
#include "app/StartupEnvironment.h"
#include "base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {

std::unique_ptr<MainWindow> shownWindow()
{
    StartupEnvironment environment;
    environment.programFolder = standIn().programFolder;
    auto window = std::make_unique<MainWindow>(environment);
    window->show();
    return window;
}

} // namespace

SCENE(recent_projects)
{
    const auto window = shownWindow();
    Session& session = window->session();
    // Projects worked on before, in the stand-in's Documents: one of them
    // since moved away.
    const QString documents = QFileInfo(standIn().project).absolutePath();
    session.open(standIn().project);
    for (const char* name : {"flag_set.trnprj", "old/curtains.trnprj", "lightbar.trnprj"}) {
        const QString path = QDir(documents).filePath(QString::fromLatin1(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        session.saveTo(path);
    }
    QFile::remove(QDir(documents).filePath(QStringLiteral("old/curtains.trnprj")));
    session.open(standIn().project);
    settle(300);

    QMenu* file = childOf<QMenu>(window.get(), "fileMenu");
    QMenu* recent = childOf<QMenu>(window.get(), "recentProjectsMenu");
    window->menuBar()->setActiveAction(file->menuAction());
    settle(300);
    // popup() wants a screen position: the top right corner of the submenu's entry, mapped from
    // the File menu. That menu has to be open and laid out first, hence the settle() before.
    recent->popup(file->mapToGlobal(file->actionGeometry(recent->menuAction()).topRight()));
    settle(300);
    const QImage picture = grabWithMenus(window.get(), {file, recent});
    recent->close();
    file->close();
    for (const char* name : {"flag_set.trnprj", "lightbar.trnprj"})
        QFile::remove(QDir(documents).filePath(QString::fromLatin1(name)));
    return picture;
}

SCENE(newer_project)
{
    const auto window = shownWindow();
    const QString path
        = QDir(QFileInfo(standIn().project).absolutePath()).filePath(QStringLiteral("from_friend.trnprj"));
    QByteArray bytes = readWholeFile(standIn().project);
    // The new digits go in front of the old ones: MenuPrice=12500 would become MenuPrice=2512500.
    replaceFile(path, bytes.replace("Revision=2", "Revision=3").replace("MenuPrice=", "MenuPrice=25"));
    const QImage picture = grabModal([&] { window->guarded([&] { window->session().open(path); }); });
    QFile::remove(path);
    return picture;
}
