// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks before packing: what would make the package wrong or useless
// (refusals: nothing is packed) and what the mod maker should know first
// (warnings: the window asks, the command line prints them and packs).

#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"
#include "definition/ModDetails.h"
#include "mod/PackageContents.h"

#include <QList>

struct ModFindings {
    QList<Finding> refusals;
    QList<Finding> warnings;

    bool operator==(const ModFindings&) const = default;
};

// At most this many findings name a file whose name the game may not find;
// one more says how many were left unnamed.
inline constexpr qsizetype MaxNameFindings = 20;

// The findings for these values and the files that packing would take
// (contents of the base folder). Refusals: no display name, a manifest value
// that cannot stand in an SII string, a picture that cannot be read, no
// definition file of the accessory, a file name the archive cannot carry.
// Warnings: an unknown category, more than two, names with upper-case
// letters or spaces, an existing mod_icon.jpg of the wrong size when no
// picture is set. The fields are the [Mod] keys of the project, or
// RootFolder for what concerns the files.
ModFindings checkMod(const AccessoryDefinition& def, const ModDetails& mod, const PackageContents& contents);

// Whether the files hold a definition file of this accessory for any truck.
bool hasDefinitionFiles(const AccessoryDefinition& def, const PackageContents& contents);
