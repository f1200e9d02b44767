// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installed game a pack looks in for the paths the definitions name:
// which one is decided from the session's settings on the caller's thread,
// then it is found (through Steam's libraries when no folder is known) and
// mounted wherever the caller likes: the window on a worker thread,
// trinketeer-cli where it stands.

#include "base/Cancellation.h"
#include "base/Game.h"
#include "gamedata/GameLocation.h"
#include "gamedata/GameMount.h"

#include <QString>

#include <memory>
#include <optional>

struct PackGameRequest {
    QString folder;              // the game folder, when known
    std::optional<Game> lookFor; // else the game to look for in Steam's libraries
    UserFolders user;

    // No game to look in: packing relies on the mod's own files alone.
    bool isNone() const { return folder.isEmpty() && !lookFor; }
    bool operator==(const PackGameRequest&) const = default;
};

struct PackGame {
    QString folder; // the game folder; empty when there is none to look in
    // The game alone, without mods: its files are there for every player.
    // Shared, so that a lookup into it stays valid wherever the result goes.
    std::shared_ptr<GameMount> mount;
    QString error; // why the folder could not be mounted (it names the folder)
    bool cancelled = false;
};

// The folder of the request: the one given, else the one Steam's libraries
// hold, else empty. Reads Steam's files, which may not answer at once.
QString packGameFolder(const PackGameRequest& request);

// Finds and mounts the game of the request. Never throws: a failure is in
// error, a cancellation (between archives) in cancelled. progress counts
// the archives opened, from 0 of 0 before the folder is known.
PackGame mountPackGame(const PackGameRequest& request, const Cancellation* cancellation = nullptr,
                       const MountProgress& progress = {});
