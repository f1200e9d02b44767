// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every test program starts here: the user's folders are pointed at a
// temporary folder of the run, so nothing a test does, or forgets to give a
// folder to, reaches the real user's home, settings, game or mod folders.

#include <QString>

// Called first in main(), before Qt starts: HOME and the XDG_* folders (on
// Windows also USERPROFILE, APPDATA and LOCALAPPDATA) name sub-folders of a
// temporary folder that lives until the program ends. Programs the tests
// start inherit them.
void isolateUserFolders();

// The temporary home of the run (empty before isolateUserFolders()).
QString isolatedHome();
