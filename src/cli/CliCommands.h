// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of trinketeer-cli. Each returns the exit status; a failure
// that stops it is thrown as TrinketeerError for main() to report.

#include "base/Game.h"
#include "cli/CommandLine.h"
#include "definition/Finding.h"
#include "session/Session.h"

#include <QStringList>

#include <functional>

enum ExitStatus { ExitCompleted = 0, ExitFailed = 1, ExitUsage = 2 };

// The files read, in order, when the request names none, for the game of the
// run: the program's list, then the user's own, always last. A missing one
// reads as empty.
using DefaultTruckLists = std::function<QStringList(Game)>;

// The project and the truck lists as the window's session holds them. The
// lists named with --trucks must exist; without them the window's lists of
// the game are read, a missing one as empty, and nothing is created. With the
// game as the source, its trucks come first and only the user's own list
// joins them. Without defaultTruckLists no list is read (pack).
Session openSession(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
// generate's run on an open session, with its lines and exit status.
int generateFiles(Session& session, const CliRequest& request);
// "warning: TEXT"
QString warningLine(const Finding& finding);

int runGenerate(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
int runCheck(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
int runPreview(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
// CliPack.cpp
int runPack(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
// archive ls: one name a line, sub-folders with a trailing '/', in byte order.
int runArchiveList(const CliRequest& request);
// archive cat: the file's bytes, exactly, to standard output.
int runArchiveRead(const CliRequest& request);
