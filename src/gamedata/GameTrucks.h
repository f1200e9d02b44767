#pragma once
// The trucks of the installed game (and of the mods mounted with it): each
// truck's id, its name in the interface language, the accessory types it
// offers and where it comes from.

#include "base/Language.h"
#include "gamedata/GameMount.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct GameTruck {
    QString id;                 // the folder name under def/vehicle/truck/
    QString brand;              // resolved; empty when unknown (binary or encrypted data.sii)
    QString series;             // resolved; empty when unknown
    QStringList accessoryTypes; // sub-folders of accessory/ over all archives, in byte order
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
GameTrucks readGameTrucks(GameMount& mount, std::optional<Language> namesIn = std::nullopt);
