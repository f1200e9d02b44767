// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An existing mod brought into a project: its accessory definitions grouped
// into accessories (by file name and slot), the value most trucks share as
// the accessory's and the rest as values per truck, its names through its
// own locale files, its manifest's details, and the definition files read
// as the project's record. Nothing of the mod is changed; a packed mod is
// unpacked into a folder of the user's choice first.

#include "base/Game.h"
#include "mod/ImportReport.h"
#include "storage/ProjectFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct ImportRequest {
    QString mod;  // a mod folder, a zip .scs or a HashFS .scs
    QString into; // a packed mod: the folder to unpack it into (new or empty)
    std::optional<Game> game;
    // The trucks each game's lists know: the game whose trucks the mod's
    // truck folders match is the project's when none is given.
    std::function<QStringList(Game)> knownTrucks;
};

struct ImportResult {
    Project project;
    ImportReport report;
};

// Throws TrinketeerError: no such mod, a packed mod without a folder to
// unpack into (or a folder with one), a target that is not empty, an
// archive that cannot be read or unpacked, a mod without any accessory.
ImportResult importMod(const ImportRequest& request);
