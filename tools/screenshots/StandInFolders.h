// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fills the stand-in user's empty home (see Scene.h) from the stand-in games
// and the program's shipped truck lists. Throws when the home is not empty.

#include <QString>

void makeStandInFolders(const QString& sharedGameData, const QString& dataFolder);
