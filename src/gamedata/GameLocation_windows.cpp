// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: Steam names its folder in the registry; the game keeps the user's
// mods in the Documents folder.
#include "gamedata/GameLocation.h"

#include <QDir>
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
    // Where Steam installs itself when the registry says nothing.
    const QString programFiles = qEnvironmentVariable("ProgramFiles(x86)", QStringLiteral("C:/Program Files (x86)"));
    user.fallbackSteam = QDir::fromNativeSeparators(programFiles) + QStringLiteral("/Steam");
    return user;
}

QStringList steamFolders(const UserFolders& user)
{
    return windowsSteamFolders(user.registeredSteam, user.fallbackSteam);
}

QStringList modFolderCandidates(Game game, const UserFolders& user)
{
    return {windowsModFolder(game, user.documents)};
}
