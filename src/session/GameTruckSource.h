// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installed game as the source of the trucks: the game folder chosen or
// found through Steam, with or without the mods (the mod folder chosen or the
// game's own, and the game's Steam Workshop items), mounted and read. One
// function for the window, which runs it on a worker thread, and for
// trinketeer-cli, which calls it directly.

#include "base/Cancellation.h"
#include "base/Game.h"
#include "base/Language.h"
#include "gamedata/GameLocation.h"
#include "gamedata/GameMount.h"
#include "gamedata/GameTrucks.h"
#include "storage/SettingsFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What to read: the game, its setting (the source itself is not looked at),
// where the user's folders are, and the language of the trucks' names (none:
// no names are read).
struct GameTruckRequest {
    Game game = Game::Ets2;
    TruckSourceSetting setting;
    UserFolders user;
    std::optional<Language> namesIn;

    bool operator==(const GameTruckRequest&) const = default;
};

// One folder the reading took archives from.
struct FolderRead {
    enum class Kind { Game, ModFolder, Workshop };
    Kind kind = Kind::Game;
    QString path;

    bool operator==(const FolderRead&) const = default;
};

struct GameTruckSource {
    GameTruckRequest request;
    QString gameFolder;
    QString gameVersion;                 // from version.sii; empty when unknown
    std::vector<FolderRead> folders;     // the game's first, then the mod folder, then each Workshop item
    std::vector<ArchiveSource> archives; // what was mounted, in mount order
    std::vector<GameTruck> trucks;       // by id in byte order
    QStringList warnings;                // folders not found, archives and files left out
    // Set when nothing could be read (no game found, no archive readable);
    // the fields above are then empty.
    QString error;
    bool cancelled = false;

    bool isRead() const { return error.isEmpty() && !cancelled; }
    // The game and the mods mounted again, as the reading mounted them: for
    // a caller that looks for files in them later. Throws TrinketeerError as
    // the mount does.
    GameMount mount() const;
};

// Called from the reading's own thread: how far it is, in steps that grow
// once the number of trucks is known.
using ReadingProgress = std::function<void(int done, int total)>;

// Never throws: a failure is in error, a cancellation in cancelled.
GameTruckSource readGameTruckSource(const GameTruckRequest& request, const Cancellation* cancellation = nullptr,
                                    const ReadingProgress& progress = {});

// "with mods" and no mod folder found: the warning that names where it was looked for.
QString noModFolderText(Game game, const QStringList& lookedIn);
