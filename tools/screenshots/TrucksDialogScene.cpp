// SPDX-License-Identifier: GPL-3.0-or-later
// The Trucks dialog with the installed game, mods included, as the truck
// source of ETS2.
#include "Scene.h"
#include "app/MainWindow.h"
#include "app/StartupEnvironment.h"
#include "app/TrucksDialog.h"
#include "storage/SettingsFile.h"

#include <QAction>
#include <QTableWidget>

#include <memory>

SCENE(trucks_dialog)
{
    Settings settings = readSettings(standIn().programFolder);
    TruckSourceSetting source;
    source.source = TruckSource::Game;
    source.withMods = true;
    settings.trucks(Game::Ets2) = source;
    writeSettings(standIn().programFolder, settings);

    StartupEnvironment environment;
    environment.programFolder = standIn().programFolder;
    MainWindow window(environment);
    window.show();
    window.session().open(standIn().project);
    settle(300);
    return grabModal([&] { window.findChild<QAction*>(QStringLiteral("trucksAction"))->trigger(); },
                     [](QWidget* box) {
                         auto* dialog = qobject_cast<TrucksDialog*>(box);
                         if (!dialog)
                             sceneFailed(QStringLiteral("the Trucks dialog did not open"));
                         waitUntil([dialog] { return !dialog->isReading(); }, "the game's trucks");
                     });
}
