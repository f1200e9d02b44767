// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks before packing: what would make the package wrong or useless
// (refusals: nothing is packed) and what the mod maker should know first
// (warnings: the window asks, the command line prints them and packs).

#include "definition/Accessory.h"
#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"
#include "definition/ModDetails.h"
#include "mod/GameReferences.h"
#include "mod/ModRootFiles.h"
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

// The findings for the project's accessories (the first one's values name
// the base folder and stand in for the mod's display name) and the files
// that packing would take (contents of the base folder, root the manifest's
// files). Refusals: no display name, a manifest value that cannot stand in
// an SII string (both only when packing writes its own manifest), a picture
// that cannot be read, no definition file of any accessory, a file name the
// archive cannot carry, a path the definitions name that the package leaves
// out. Warnings: an unknown category, more than two, names with upper-case
// letters or spaces, an existing mod_icon.jpg of the wrong size when no
// picture is set, a path the definitions name that neither the package nor
// the game (inGame) holds, a file a kept manifest names that is not there;
// with several accessories, one that has no definition file yet; a
// definition file of a truck the accessory is set not to go on. The fields
// are the [Mod] keys of the project, the definition's fields, RootFolder
// for what concerns the files, or Trucks.
ModFindings checkMod(const QList<Accessory>& accessories, const ModDetails& mod, const PackageContents& contents,
                     const ModRootFiles& root = ownRootFiles(), const GameFileLookup& inGame = {});
// The same for a project of one accessory with these values on every truck.
ModFindings checkMod(const AccessoryDefinition& def, const ModDetails& mod, const PackageContents& contents,
                     const ModRootFiles& root = ownRootFiles(), const GameFileLookup& inGame = {});
