// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What trinketeer-cli reads from the installed game: the trucks command, and
// the truck source of generate, check and preview, decided as the window
// decides it (the [Trucks] choice of the settings file in use), the options
// overriding it.

#include "cli/CliCommands.h"
#include "cli/CommandLine.h"
#include "session/Session.h"
#include "storage/SettingsFile.h"

// The source of a run's trucks: the saved choice, or with --game-folder or
// --mod-folder the installed game, each option replacing its part of the
// choice (--mod-folder also turns the mods on).
TruckSourceSetting runTruckSource(const CliRequest& request, const std::optional<TruckSourceSetting>& saved);

// The folders trucks reads: the saved ones, whatever the saved source; with
// nothing saved, the game and its mod folder looked up (no mods when the
// game's folder is given). The options override them as for a run.
TruckSourceSetting trucksCommandSource(const CliRequest& request, const std::optional<TruckSourceSetting>& saved);

// Reads the game for the session when its source is the game: the warnings
// are printed, a reading that failed is thrown as TrinketeerError.
void readSessionGameTrucks(Session& session);

// trinketeer-cli trucks: one line per truck of the game (and the mods), by
// id. Throws TrinketeerError when there is no game or none of its archives
// could be read.
int runTrucks(const CliRequest& request, const CliEnvironment& environment);
