// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window needs to know about where it runs. main() builds it
// for the installed program; tests build their own around a temporary folder.

#include <QString>

struct StartupEnvironment {
    QString programFolder; // the settings file and the truck lists live here:
                           // the executable's folder, or the user's folder for
                           // an installed copy (base/ProgramFolder.h)
    QString truckListUrl;  // empty: no update request at start
    QString caFile;        // empty: the system's trusted roots
    int connectTimeoutSeconds = 15;
    int stallTimeoutSeconds = 30;
    // The whole refresh at start, both requests together, ends by then.
    int refreshDeadlineSeconds = 30;

    // The program's folder, made ready, and the truck-list server the build
    // names. Throws TrinketeerError when the user's folder cannot be made ready.
    static StartupEnvironment forThisProgram();
};
