// SPDX-License-Identifier: GPL-3.0-or-later
// The Trucks dialog with the installed game, mods included, as the truck
// source of ETS2, in the folder that Steam's libraries give: the folders it
// read (the game, the mod folder, a Workshop item) and a warning about a
// Workshop item made for an older version.
#include "Scene.h"
#include "app/MainWindow.h"
#include "app/TrucksDialog.h"
#include "base/SafeFile.h"
#include "storage/SettingsFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    replaceFile(path, bytes);
}

// Two Workshop items of ETS2: one with a package for the stand-in game's
// version (1.53) that adds a truck, one made for 1.49 only.
void addWorkshopItems()
{
    const QString content = standIn().steamFolder + QStringLiteral("/steamapps/workshop/content/227300/");
    write(content + QStringLiteral("2890001234/versions.sii"),
          "SiiNunit\n{\npackage_version_info : .v153\n{\n\tpackage_name: \"v153\"\n"
          "\tcompatible_versions[]: \"1.53.*\"\n}\n}\n");
    const QString truck = content + QStringLiteral("2890001234/v153/def/vehicle/truck/kamaz.54901/");
    write(truck + QStringLiteral("data.sii"),
          "SiiNunit\n{\naccessory_truck_data : kamaz.54901.data\n{\n"
          "\tinfo[]: \"KAMAZ\"\n\tinfo[]: \"54901\"\n}\n}\n");
    write(truck + QStringLiteral("accessory/toyhang/default.sii"), "SiiNunit\n{\n}\n");
    write(content + QStringLiteral("2890005678/versions.sii"),
          "SiiNunit\n{\npackage_version_info : .old\n{\n\tpackage_name: \"old\"\n"
          "\tcompatible_versions[]: \"1.49.*\"\n}\n}\n");
    write(content + QStringLiteral("2890005678/old/manifest.sii"), "SiiNunit\n{\n}\n");
}

} // namespace

SCENE(trucks_dialog)
{
    Settings settings = readSettings(standIn().programFolder);
    TruckSourceSetting source;
    source.source = TruckSource::Game;
    source.withMods = true;
    settings.trucks(Game::Ets2) = source;
    writeSettings(standIn().programFolder, settings);
    if (!QFileInfo::exists(standIn().steamFolder + QStringLiteral("/steamapps/workshop")))
        addWorkshopItems();

    const auto window = windowWithProject();
    return grabModal([&] { childOf<QAction>(window.get(), "trucksAction")->trigger(); },
                     [](QWidget* box) {
                         auto* dialog = qobject_cast<TrucksDialog*>(box);
                         if (!dialog)
                             sceneFailed(QStringLiteral("the Trucks dialog did not open"));
                         waitUntil([dialog] { return !dialog->isReading(); }, "the game's trucks");
                         // The folder Steam's libraries give, as a user sees it after 「Steam から探す」.
                         childOf<QPushButton>(dialog, "findGameFolderButton")->click();
                         waitUntil([dialog] { return !dialog->isReading(); }, "the game's trucks in the found folder");
                         settle(200);
                     });
}
