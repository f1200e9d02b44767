// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of trinketeer-cli. Each returns the exit status; a failure
// that stops it is thrown as TrinketeerError for main() to report.

#include "base/Game.h"
#include "cli/CommandLine.h"
#include "definition/Finding.h"
#include "gamedata/GameLocation.h"
#include "session/Session.h"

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

// The project, the truck source and the truck lists as the window's session
// holds them. The lists named with --trucks must exist; without them the
// window's lists of the game are read, a missing one as empty, and nothing
// is created. The source is the settings file's choice for the game, or the
// game as the options say; with the game as the source, its trucks come
// first and only the user's own list (or the --trucks files) joins them.
// Pack without --generate reads neither the lists nor the game's trucks.
Session openSession(const CliRequest& request, const CliEnvironment& environment);
// generate's run on an open session, with its lines and exit status.
int generateFiles(Session& session, const CliRequest& request);
// "warning: TEXT"
QString warningLine(const Finding& finding);
// The warning that the project file could not keep the record of what the
// command wrote (Session::recordError), when it could not.
void warnOfRecordError(const Session& session);

int runGenerate(const CliRequest& request, const CliEnvironment& environment);
int runCheck(const CliRequest& request, const CliEnvironment& environment);
int runPreview(const CliRequest& request, const CliEnvironment& environment);
// The session of a cabin command: the game of --game-folder, else the
// session's, else the one Steam's libraries hold. Throws TrinketeerError
// when the accessory does not sit in a cabin.
Session openCabinSession(const CliRequest& request, const CliEnvironment& environment);
// CliCabinPicture.cpp: cabin --png, the picture of one truck's cabin.
int runCabinPicture(const CliRequest& request, const CliEnvironment& environment);
// accessories: one line an accessory, its values separated by tabs.
int runAccessories(const CliRequest& request);
// CliImport.cpp: import, a mod into a new project file.
int runImport(const CliRequest& request, const CliEnvironment& environment);
// CliPack.cpp
int runPack(const CliRequest& request, const CliEnvironment& environment);
// archive ls: one name a line, sub-folders with a trailing '/', in byte order.
int runArchiveList(const CliRequest& request);
// archive cat: the file's bytes, exactly, to standard output.
int runArchiveRead(const CliRequest& request);
// CliCabin.cpp. archive model: what a model holds, a line each.
int runArchiveModel(const CliRequest& request);
// cabin: each truck's cabins and the accessory's places in them; the
// findings as warnings on standard error (exit 1 when there are any).
int runCabin(const CliRequest& request, const CliEnvironment& environment);
