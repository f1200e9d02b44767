// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window needs to know about where it runs. main() builds it
// for the installed program; tests build their own around a temporary folder.

#include "gamedata/GameLocation.h"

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
    // Where the game, its mod folder and its Workshop items are looked for;
    // none until set (tests give temporary folders).
    UserFolders userFolders;

    // The program's folder, made ready, the truck-list server the build
    // names and the user's folders. Throws TrinketeerError when the user's folder cannot be made ready.
    static StartupEnvironment forThisProgram();
};
