#pragma once
// The commands of trinketeer-cli. Each returns the exit status; a failure
// that stops it is thrown as TrinketeerError for main() to report.

#include "cli/CommandLine.h"

#include <QString>

enum ExitStatus { ExitCompleted = 0, ExitFailed = 1, ExitUsage = 2 };

// programFolder holds the default truck lists (Trucks.txt, UserTrucks.txt).
int runGenerate(const CliRequest& request, const QString& programFolder);
int runCheck(const CliRequest& request, const QString& programFolder);
int runPreview(const CliRequest& request, const QString& programFolder);
