// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trucks of the installed game (and of the mods mounted with it): each
// truck's id, its name in the interface language, the accessory types it
// offers and where it comes from.

#include "base/Language.h"
#include "gamedata/GameMount.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct GameTruck {
    QString id;     // the folder name under def/vehicle/truck/
    QString brand;  // resolved; empty when unknown (binary or encrypted data.sii)
    QString series; // resolved; empty when unknown
    // The sub-folders of accessory/, in byte order, over the archives whose
    // folders the truck's model really has: for a game or DLC truck the
    // game's and the DLCs' archives only (a mod, the modder's own package
    // among them, may hold a folder for every truck); for a mod's truck
    // those and the mod archives that define it.
    QStringList accessoryTypes;
    ArchiveOrigin origin = ArchiveOrigin::Game;
    QString archive; // the first archive that holds its data.sii

    // "<brand> <series>", or whichever of the two is known; empty when neither.
    QString name() const;
};

struct GameTrucks {
    std::vector<GameTruck> trucks; // by id in byte order
    QStringList warnings;          // the mount's, then files that could not be read
};

// The trucks of the mount: every def/vehicle/truck/<id>/ that holds data.sii
// in some archive. Folders are looked up directly, never walked to from the
// root, since archives often leave listings out. The names are in namesIn's
// language; without one, no data.sii and no locale file is read. A file that
// cannot be read becomes a warning and the rest is read all the same.
// progress hears of each truck read; a cancellation is looked at between
// trucks (WorkCancelled).
using TruckProgress = std::function<void(int done, int total)>;
GameTrucks readGameTrucks(GameMount& mount, std::optional<Language> namesIn = std::nullopt,
                          const Cancellation* cancellation = nullptr, const TruckProgress& progress = {});
