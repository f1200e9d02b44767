// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: with the stand-in project, with the Tools menu open, and
// its question about unsaved changes.
#include "Scene.h"
#include "app/MainWindow.h"
#include "app/StartupEnvironment.h"
#include "storage/SettingsFile.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <memory>

std::unique_ptr<MainWindow> windowWithProject()
{
    StartupEnvironment environment;
    environment.programFolder = standIn().programFolder;
    environment.userFolders = UserFolders::forThisUser(); // the stand-in home
    auto window = std::make_unique<MainWindow>(environment);
    window->show();
    window->session().open(standIn().project);
    settle(300);
    return window;
}

std::unique_ptr<MainWindow> windowReadingTheGame(bool withMods)
{
    Settings settings = readSettings(standIn().programFolder);
    TruckSourceSetting source;
    source.source = TruckSource::Game;
    source.withMods = withMods;
    settings.trucks(Game::Ets2) = source;
    writeSettings(standIn().programFolder, settings);
    auto window = windowWithProject();
    // The trucks are read while the event loop runs; a picture taken earlier could miss them.
    waitUntil([&] { return !window->isReadingGameTrucks(); }, "the game's trucks");
    return window;
}

SCENE(main_window)
{
    const auto window = windowWithProject();
    return window->grab().toImage();
}

SCENE(tools_menu)
{
    const auto window = windowWithProject();
    auto* tools = childOf<QMenu>(window.get(), "toolsMenu");
    window->menuBar()->setActiveAction(tools->menuAction());
    settle(300);
    const QImage picture = grabWithMenus(window.get(), {tools});
    tools->close();
    return picture;
}

SCENE(unsaved_question)
{
    const auto window = windowWithProject();
    // The edit makes the project differ from its saved state, which is what brings up the
    // question.
    childOf<QLineEdit>(window.get(), "nameEdit")->setText(QStringLiteral("アヒルのお守り (改)"));
    return grabModal([&] { childOf<QAction>(window.get(), "newProjectAction")->trigger(); });
}

SCENE(mod_details)
{
    const auto window = windowWithProject();
    return grabModal([&] { childOf<QAction>(window.get(), "modDetailsAction")->trigger(); });
}
