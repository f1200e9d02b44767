// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliGame.h"

#include "base/Characters.h"
#include "base/Language.h"
#include "base/TrinketeerError.h"
#include "cli/CliCommands.h"
#include "cli/Console.h"
#include "gamedata/GameLocation.h"
#include "gamedata/GameMount.h"
#include "gamedata/GameTrucks.h"
#include "session/InstalledTrucks.h"

namespace {

// The game of the request, mounted: the folder given, else the one Steam's
// libraries hold; the mods given, else (when the game was looked up and
// lookUpMods says so) the game's own mod folder when there is one.
GameMount mountRequestedGame(const CliRequest& request, Game game, bool lookUpMods)
{
    QString gameFolder = request.gameFolder;
    QString modFolder = request.modFolder;
    if (gameFolder.isEmpty()) {
        const std::optional<QString> found = findGameFolderForThisUser(game);
        if (!found)
            throw TrinketeerError(gameNotFoundText(game) + QStringLiteral(" (--game-folder DIR)"));
        gameFolder = *found;
        if (modFolder.isEmpty() && lookUpMods)
            modFolder = defaultModFolder(game);
    }
    return mountGame(gameFolder, modFolder);
}

// The mount's warnings come first among the trucks' own.
GameTrucks readTrucks(GameMount& mount, std::optional<Language> namesIn)
{
    GameTrucks trucks = readGameTrucks(mount, namesIn);
    for (const QString& warning : trucks.warnings)
        printMessage(QStringLiteral("warning: ") + warning);
    return trucks;
}

// A mod's name may hold anything; a tab or a line break in it would break the
// line into fields and lines that are not there.
QString oneField(QString text)
{
    for (QChar& c : text) {
        if (isControlCharacter(c))
            c = u' ';
    }
    return text;
}

} // namespace

int runTrucks(const CliRequest& request)
{
    GameMount mount = mountRequestedGame(request, request.game.value_or(Game::Ets2), true);
    const std::optional<Language> namesIn = request.names ? std::optional(currentLanguage()) : std::nullopt;
    for (const GameTruck& truck : readTrucks(mount, namesIn).trucks) {
        QString line = truck.id;
        if (request.names)
            line += u'\t' + oneField(truck.name());
        if (request.types)
            line += u'\t' + truck.accessoryTypes.join(u',');
        printLine(line);
    }
    return ExitCompleted;
}

GameTruckSet gameTruckSet(const CliRequest& request, Game game)
{
    GameMount mount = mountRequestedGame(request, game, false);
    return truckSetOf(readTrucks(mount, {}).trucks);
}
