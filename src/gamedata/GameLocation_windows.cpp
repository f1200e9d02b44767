// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: Steam names its folder in the registry; the game keeps the user's
// mods in the Documents folder.
#include "gamedata/GameLocation.h"

#include <QStandardPaths>

#include <windows.h>

namespace {

// HKCU\Software\Valve\Steam\SteamPath, or empty.
QString registrySteamPath()
{
    wchar_t buffer[MAX_PATH * 2];
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", RRF_RT_REG_SZ, nullptr, buffer, &size)
        != ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(buffer);
}

} // namespace

UserFolders UserFolders::forThisUser()
{
    UserFolders user;
    user.home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    user.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    user.registeredSteam = registrySteamPath();
    return user;
}

QStringList steamFolders(const UserFolders& user)
{
    return windowsSteamFolders(user.registeredSteam);
}

QStringList modFolderCandidates(Game game, const UserFolders& user)
{
    return {windowsModFolder(game, user.documents)};
}
