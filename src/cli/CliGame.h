// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What trinketeer-cli reads from the installed game: the trucks command, and
// the game's trucks as the truck list of generate, check and preview.

#include "base/Game.h"
#include "cli/CommandLine.h"
#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"

#include <QList>
#include <QStringList>

// trinketeer-cli trucks: one line per truck of the game (and the mods), by
// id. Throws TrinketeerError when there is no game or none of its archives
// could be read.
int runTrucks(const CliRequest& request);

// The trucks of a run with the game as their source, and what the game
// says about them.
struct GameRunTrucks {
    QStringList trucks;      // the game's, by id, then the listed ones the game does not have
    QList<Finding> findings; // checkTypeInGame's, when it finds anything
};

// For a request that usesGame(): the game's trucks followed by listed (from
// --trucks files, or else the user's list). Warnings about skipped archives
// are printed. Throws TrinketeerError as runTrucks does.
GameRunTrucks gameRunTrucks(const CliRequest& request, Game game, const AccessoryDefinition& def,
                            const QStringList& listed);
