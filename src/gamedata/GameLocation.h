// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the installed game and the user's mod folder are: the game in one of
// Steam's libraries, the mods in the folder the game reads them from. The
// parsing functions take the text and the folders as parameters, so tests
// give their own; the *ForThisUser functions ask the running system.

#include "base/Game.h"

#include <QString>
#include <QStringList>

#include <optional>

// "Euro Truck Simulator 2" or "American Truck Simulator": the name of the
// game's folder under steamapps/common, and of its folder of user files.
QString gameFolderName(Game game);

// The library folders that Steam's libraryfolders.vdf lists, in its order,
// with forward slashes. Both the current form ("0" { "path" "..." }) and the
// older one ("1" "D:\\Steam") are read; anything else is passed over.
QStringList steamLibraryFolders(const QString& libraryFoldersVdf);

// The game's folder in the first library that holds it (one with an .scs
// archive), looking in each Steam folder's own library and in those its
// steamapps/libraryfolders.vdf lists. Nothing when no library holds it.
std::optional<QString> findGameFolder(Game game, const QStringList& steamFolders);

// The Steam folders to look in on Linux, under the home folder:
// ~/.steam/steam, then ~/.local/share/Steam.
QStringList linuxSteamFolders(const QString& home);

// The game's mod folder: <documents>/<game>/mod on Windows,
// <home>/.local/share/<game>/mod on Linux (the native game's).
QString windowsModFolder(Game game, const QString& documents);
QString linuxModFolder(Game game, const QString& home);

// The same for the running system and user. steamFoldersForThisUser reads
// the registry on Windows (HKCU\Software\Valve\Steam\SteamPath).
QStringList steamFoldersForThisUser();
QString modFolderForThisUser(Game game);
// modFolderForThisUser when that folder is there, else empty.
QString defaultModFolder(Game game);
// findGameFolder over steamFoldersForThisUser().
std::optional<QString> findGameFolderForThisUser(Game game);

// "<ETS2> のフォルダが Steam のライブラリに見つかりません。": no game to read.
QString gameNotFoundText(Game game);
