// Linux: Steam and the native game keep their files below the home folder.
#include "gamedata/GameLocation.h"

#include <QDir>

QStringList steamFoldersForThisUser()
{
    return linuxSteamFolders(QDir::homePath());
}

QString modFolderForThisUser(Game game)
{
    return linuxModFolder(game, QDir::homePath());
}
