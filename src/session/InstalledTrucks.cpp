// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/InstalledTrucks.h"

#include "base/TrinketeerError.h"
#include "gamedata/GameLocation.h"
#include "gamedata/GameMount.h"

// Reads the trucks of an installed game as a source setting asks, and cuts a truck list down to
// ids and accessory types. readInstalledTrucks() settles the folders, mounts them and then reads;
// a TrinketeerError from any of these steps becomes text in the result. truckSet() hands the
// stored trucks to truckSetOf().
GameTruckSet truckSetOf(const std::vector<GameTruck>& trucks)
{
    GameTruckSet set;
    for (const GameTruck& truck : trucks) {
        set.ids.append(truck.id);
        set.types.insert(truck.id, truck.accessoryTypes);
    }
    return set;
}

GameTruckSet InstalledTrucks::truckSet() const
{
    return truckSetOf(trucks);
}

InstalledTrucks readInstalledTrucks(Game game, const TruckSourceSetting& setting, Language namesIn)
{
    InstalledTrucks result;
    result.game = game;
    try {
        QString gameFolder = setting.gameFolder;
        if (gameFolder.isEmpty()) {
            // An empty setting means searching; finding nothing is thrown, so it leaves by the
            // same way as a failed mount.
            const std::optional<QString> found = findGameFolderForThisUser(game);
            if (!found)
                throw TrinketeerError(gameNotFoundText(game));
            gameFolder = *found;
        }
        QString modFolder;
        if (setting.withMods) {
            // The game's own mod folder may well not exist yet; a chosen one
            // that is gone is the mount's to report.
            modFolder = setting.modFolder.isEmpty() ? defaultModFolder(game) : setting.modFolder;
        }
        GameMount mount = mountGame(gameFolder, modFolder);
        GameTrucks trucks = readGameTrucks(mount, namesIn);
        result.gameFolder = gameFolder;
        result.modFolder = modFolder;
        result.trucks = std::move(trucks.trucks);
        result.warnings = std::move(trucks.warnings);
    } catch (const TrinketeerError& error) {
        // A result with an error holds no trucks or folders. The reset also puts game back to
        // Ets2, so the requested one is set again.
        result = InstalledTrucks();
        result.game = game;
        result.error = error.message();
    }
    return result;
}
