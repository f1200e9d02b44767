// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What trinketeer-cli reads from the installed game: the trucks command, and
// the game's trucks as the truck list of generate, check and preview.

#include "base/Game.h"
#include "cli/CommandLine.h"
#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"
#include "session/Session.h"

#include <QList>
#include <QStringList>

// trinketeer-cli trucks: one line per truck of the game (and the mods), by
// id. Throws TrinketeerError when there is no game or none of its archives
// could be read.
int runTrucks(const CliRequest& request);

// For a request that usesGame(): the game's trucks and their accessory
// types, for the session to put before the listed ones. Warnings about
// skipped archives are printed. Throws TrinketeerError as runTrucks does.
GameTruckSet gameTruckSet(const CliRequest& request, Game game);
