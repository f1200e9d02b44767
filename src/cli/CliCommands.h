// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of trinketeer-cli. Each returns the exit status; a failure
// that stops it is thrown as TrinketeerError for main() to report.

#include "base/Game.h"
#include "cli/CommandLine.h"
#include "gamedata/GameLocation.h"

#include <QStringList>

#include <functional>

enum ExitStatus { ExitCompleted = 0, ExitFailed = 1, ExitUsage = 2 };

// Where the commands find what the window also uses.
struct CliEnvironment {
    // The files read, in order, when the request names none, for the game of
    // the run: the program's list, then the user's own, always last. A
    // missing one reads as empty.
    std::function<QStringList(Game)> defaultTruckLists;
    // The folder of the settings file in use (Trinketeer.ini), whose [Trucks]
    // choice the commands follow as the window does.
    std::function<QString()> programFolder;
    // Where the game, its mod folder and its Workshop items are looked for.
    UserFolders user;
};

int runGenerate(const CliRequest& request, const CliEnvironment& environment);
int runCheck(const CliRequest& request, const CliEnvironment& environment);
int runPreview(const CliRequest& request, const CliEnvironment& environment);
int runPack(const CliRequest& request, const CliEnvironment& environment);
// archive ls: one name a line, sub-folders with a trailing '/', in byte order.
int runArchiveList(const CliRequest& request);
// archive cat: the file's bytes, exactly, to standard output.
int runArchiveRead(const CliRequest& request);
