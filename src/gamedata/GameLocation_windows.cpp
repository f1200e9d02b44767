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

QStringList steamFoldersForThisUser()
{
    QStringList folders;
    if (const QString registered = registrySteamPath(); !registered.isEmpty())
        folders.append(registered);
    // Where Steam installs itself when the registry says nothing.
    folders.append(QStringLiteral("C:/Program Files (x86)/Steam"));
    return folders;
}

QString modFolderForThisUser(Game game)
{
    return windowsModFolder(game, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
