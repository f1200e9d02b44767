// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the installed game, the user's mod folder and the game's Steam
// Workshop items are. Every lookup takes the user's folders (UserFolders) as
// an input, so a test gives temporary ones and never reaches the real user's
// files; only UserFolders::forThisUser() asks the running system.

#include "base/Game.h"

#include <QString>
#include <QStringList>

#include <optional>

// The places of this user that the lookups start from.
struct UserFolders {
    QString home;            // Linux: Steam's folders and the native game's files are below it
    QString documents;       // Windows: the game keeps its mod folder below it
    QString registeredSteam; // Windows: HKCU\Software\Valve\Steam\SteamPath; empty when none
    // Windows: where Steam installs itself, looked in when the registry says
    // nothing (the running user's: <Program Files (x86)>\Steam); empty for
    // a user made of temporary folders, who has none.
    QString fallbackSteam;

    bool operator==(const UserFolders&) const = default;

    // The running user's (GameLocation_posix.cpp, GameLocation_windows.cpp).
    static UserFolders forThisUser();
};

// "Euro Truck Simulator 2" or "American Truck Simulator": the name of the
// game's folder under steamapps/common, and of its folder of user files.
QString gameFolderName(Game game);
// Steam's app id: 227300 (ETS2), 270880 (ATS).
QString steamAppId(Game game);

// The library folders that Steam's libraryfolders.vdf lists, in its order,
// with forward slashes. Both the current form ("0" { "path" "..." }) and the
// older one ("1" "D:\\Steam") are read; anything else is passed over.
QStringList steamLibraryFolders(const QString& libraryFoldersVdf);

// The Steam folders to look in on Linux, under the home folder: ~/.steam/steam,
// ~/.local/share/Steam, Flatpak's ~/.var/app/com.valvesoftware.Steam/.local/share/Steam
// and Snap's ~/snap/steam/common/.local/share/Steam.
QStringList linuxSteamFolders(const QString& home);
// On Windows: the registered one, then where Steam installs itself (when
// given).
QStringList windowsSteamFolders(const QString& registered, const QString& fallback);
// The running system's rule over these folders.
QStringList steamFolders(const UserFolders& user);

// Every library of these Steam folders: each folder itself, then those its
// steamapps/libraryfolders.vdf lists; each once, cleaned.
QStringList steamLibraries(const QStringList& steamFolders);

// The game's folder in the first library that holds it (one with an .scs
// archive). Nothing when no library holds it.
std::optional<QString> findGameFolder(Game game, const QStringList& steamFolders);
std::optional<QString> findGameFolder(Game game, const UserFolders& user);
// The library that holds a game folder <library>/steamapps/common/<game>
// (in any case), or empty for a folder elsewhere.
QString steamLibraryOf(const QString& gameFolder);

// The places the game keeps the user's mod folder, in the order they are
// tried. Linux: the native game's <home>/.local/share/<game>/mod, the same
// below Flatpak's and Snap's home for Steam, then each library's Proton
// prefix, steamapps/compatdata/<appid>/pfx/drive_c/users/steamuser/Documents/<game>/mod
// (and "My Documents", as older prefixes name it). Windows: <documents>/<game>/mod.
QStringList linuxModFolders(Game game, const QString& home, const QStringList& libraries);
QString windowsModFolder(Game game, const QString& documents);
// The running system's rule, over the libraries of the user's Steam folders.
QStringList modFolderCandidates(Game game, const UserFolders& user);
// The first of the candidates that is there, else empty: the game makes its
// mod folder on its first start, and a package copied into a folder of our
// making would never be seen.
QString defaultModFolder(Game game, const UserFolders& user);

// The game's Steam Workshop items: each sub-folder of
// <library>/steamapps/workshop/content/<appid>/ over all libraries, by library
// and then by name.
QStringList workshopItemFolders(Game game, const QStringList& libraries);

// "<ETS2> のフォルダが Steam のライブラリに見つかりません。": no game to read.
QString gameNotFoundText(Game game);
