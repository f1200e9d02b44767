#pragma once
// The commands of trinketeer-cli. Each returns the exit status; a failure
// that stops it is thrown as TrinketeerError for main() to report.

#include "cli/CommandLine.h"

#include <QStringList>

enum ExitStatus { ExitCompleted = 0, ExitFailed = 1, ExitUsage = 2 };

// defaultTruckLists: the files read, in order, when the request names none;
// a missing one reads as empty.
int runGenerate(const CliRequest& request, const QStringList& defaultTruckLists);
int runCheck(const CliRequest& request, const QStringList& defaultTruckLists);
int runPreview(const CliRequest& request, const QStringList& defaultTruckLists);
int runPack(const CliRequest& request);
// archive ls: one name a line, sub-folders with a trailing '/', in byte order.
int runArchiveList(const CliRequest& request);
// archive cat: the file's bytes, exactly, to standard output.
int runArchiveRead(const CliRequest& request);
