// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: Steam and the native game keep their files below the home folder;
// a game run through Proton keeps them in its prefix in a Steam library.
#include "gamedata/GameLocation.h"

#include <QDir>

UserFolders UserFolders::forThisUser()
{
    UserFolders user;
    user.home = QDir::homePath();
    return user;
}

QStringList steamFolders(const UserFolders& user)
{
    return linuxSteamFolders(user.home);
}

QStringList modFolderCandidates(Game game, const UserFolders& user)
{
    return linuxModFolders(game, user.home, steamLibraries(steamFolders(user)));
}
