// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliGame.h"

#include "base/Characters.h"
#include "base/Language.h"
#include "base/TrinketeerError.h"
#include "cli/Console.h"
#include "gamedata/GameLocation.h"
#include "session/GameTruckSource.h"

namespace {

// A mod's name may hold anything; a tab or a line break in it would break the
// line into fields and lines that are not there.
QString oneField(QString text)
{
    // Each control character becomes one space rather than vanishing, so the words around it stay
    // apart.
    for (QChar& c : text) {
        if (isControlCharacter(c))
            c = u' ';
    }
    return text;
}

// Only options that were given replace anything; the caller must have filled in the saved values
// before.
void applyFolderOptions(const CliRequest& request, TruckSourceSetting& setting)
{
    if (!request.gameFolder.isEmpty())
        setting.gameFolder = request.gameFolder;
    // Naming a mod folder also turns the mods on, even where the saved choice had them off.
    if (!request.modFolder.isEmpty()) {
        setting.withMods = true;
        setting.modFolder = request.modFolder;
    }
}

// The warnings first, then the failure, which says how to name the folder.
const GameTruckSource& reported(const GameTruckSource& source)
{
    for (const QString& warning : source.warnings)
        printMessage(QStringLiteral("warning: ") + warning);
    if (!source.error.isEmpty()) {
        // The failure is recognised by its text, so whoever reports a missing game must use
        // gameNotFoundText for the hint to appear.
        if (source.error == gameNotFoundText(source.request.game))
            throw TrinketeerError(source.error + QStringLiteral(" (--game-folder DIR)"));
        throw TrinketeerError(source.error);
    }
    // The same object comes back, not a copy, so the caller must keep it alive while using the
    // trucks.
    return source;
}

} // namespace

TruckSourceSetting runTruckSource(const CliRequest& request, const std::optional<TruckSourceSetting>& saved)
{
    // Without options that ask for the game, the saved choice stands as it is.
    if (!request.usesGame())
        return saved.value_or(TruckSourceSetting());
    // A saved choice of another source does not lend its other values to the game; of that one
    // only the mod folder is carried over below.
    TruckSourceSetting setting = saved && saved->source == TruckSource::Game ? *saved : TruckSourceSetting();
    // The game's one mod folder holds whatever the source.
    if (saved)
        setting.modFolder = saved->modFolder;
    setting.source = TruckSource::Game;
    applyFolderOptions(request, setting);
    return setting;
}

// This command reads the game whatever source was saved, so unlike runTruckSource it takes over
// all the saved values and changes only the source.
TruckSourceSetting trucksCommandSource(const CliRequest& request, const std::optional<TruckSourceSetting>& saved)
{
    TruckSourceSetting setting;
    if (saved) {
        setting = *saved;
    } else {
        // With nothing saved, mods are read unless a game folder is named; a mod folder named as
        // well turns them on again.
        setting.withMods = request.gameFolder.isEmpty();
    }
    setting.source = TruckSource::Game;
    applyFolderOptions(request, setting);
    return setting;
}

void readSessionGameTrucks(Session& session)
{
    if (!session.readsTheGame())
        return;
    session.readGameTrucks();
    // Called for its warnings and its exception; the result is not needed.
    reported(*session.gameTruckSource());
}

int runTrucks(const CliRequest& request, const CliEnvironment& environment)
{
    // There is no project here to take the game from, hence a fixed default.
    const Game game = request.game.value_or(Game::Ets2);
    const Settings settings = readSettings(environment.programFolder());
    GameTruckRequest reading;
    reading.game = game;
    reading.setting = trucksCommandSource(request, settings.trucks(game));
    reading.user = environment.user;
    if (request.names)
        reading.namesIn = currentLanguage();
    const GameTruckSource source = readGameTruckSource(reading);
    for (const GameTruck& truck : reported(source).trucks) {
        QString line = truck.id;
        // The id comes first, then the name, then the types, so with only types asked for they
        // move up to the second field.
        if (request.names)
            line += u'\t' + oneField(truck.name());
        if (request.types)
            line += u'\t' + truck.accessoryTypes.join(u',');
        printLine(line);
    }
    return ExitCompleted;
}
