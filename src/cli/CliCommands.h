#pragma once
// The commands of trinketeer-cli. Each returns the exit status; a failure
// that stops it is thrown as TrinketeerError for main() to report.

#include "base/Game.h"
#include "cli/CommandLine.h"

#include <QStringList>

#include <functional>

enum ExitStatus { ExitCompleted = 0, ExitFailed = 1, ExitUsage = 2 };

// The files read, in order, when the request names none, for the game of the
// run: the program's list, then the user's own, always last. A missing one
// reads as empty.
using DefaultTruckLists = std::function<QStringList(Game)>;

int runGenerate(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
int runCheck(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
int runPreview(const CliRequest& request, const DefaultTruckLists& defaultTruckLists);
// archive ls: one name a line, sub-folders with a trailing '/', in byte order.
int runArchiveList(const CliRequest& request);
// archive cat: the file's bytes, exactly, to standard output.
int runArchiveRead(const CliRequest& request);
