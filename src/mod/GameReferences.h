// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game paths that the accessories' definition files name (the interior
// and exterior models and their UK twins, the collision model, the physics
// sub-unit's models, the include file, the icon's material and the texture
// object and texture that it names) and whether the package or the game holds
// each one: a path the package leaves out is refused, one that neither holds
// is a warning.

#include "definition/Finding.h"
#include "gamedata/GameMount.h"
#include "mod/PackageContents.h"
#include "mod/PackedDefinitions.h"

#include <QList>
#include <QString>

#include <functional>

// Whether the installed game holds a file (a game path without the leading
// slash). Empty: there is no game to look in.
using GameFileLookup = std::function<bool(const QString& path)>;

// The game's own archives and its DLCs' (not the mods'), which every player
// has. The mount must outlive the lookup.
GameFileLookup gameFileLookup(GameMount& mount);

struct ReferenceFindings {
    QList<Finding> refusals; // in the base folder, but left out of the package
    QList<Finding> warnings; // neither in the package nor in the game
};

// Each path is named once, with the field it comes from and the trucks whose
// file names it. Fields: MenuModel, MenuUKModel, ExteriorModel,
// ExteriorUKModel, Coll, Physics.phys_model, Physics.phys_model_coll,
// IncludeFile, MenuIcon.
ReferenceFindings checkReferences(const QList<PackedDefinition>& definitions, const PackageContents& contents,
                                  const GameFileLookup& inGame);
