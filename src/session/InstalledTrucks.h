// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trucks of the installed game, read as the truck source setting says:
// the game folder given or found through Steam, with the mod folder given or
// the game's own. Plain functions on their own objects, so the window can
// read in a worker while it stays responsive.

#include "base/Game.h"
#include "base/Language.h"
#include "gamedata/GameTrucks.h"
#include "session/Session.h"
#include "storage/SettingsFile.h"

#include <QString>
#include <QStringList>

#include <optional>

struct InstalledTrucks {
    Game game = Game::Ets2;
    QString gameFolder; // the folder that was read
    QString modFolder;  // empty when no mods were read
    std::vector<GameTruck> trucks;
    QStringList warnings; // archives and files that were left out
    // Set when nothing could be read (no game found, no archive readable);
    // the other fields are then empty.
    QString error;

    // The ids and accessory types, for the session.
    GameTruckSet truckSet() const;
};

// The ids and accessory types of trucks read from a game, for the session.
GameTruckSet truckSetOf(const std::vector<GameTruck>& trucks);

// Never throws: a failure is in error. namesIn: the language of the names.
InstalledTrucks readInstalledTrucks(Game game, const TruckSourceSetting& setting, Language namesIn);
