// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/GameLocation.h"

#include "gamedata/ArchivePaths.h"
#include "gamedata/Vdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isNumber(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// Backslashes are separators on every system: the list is written by a
// Windows Steam even when a Linux program reads it (a shared drive, Proton),
// and a Linux Steam never writes one into a library path.
QString cleanFolder(QString path)
{
    return QDir::cleanPath(path.replace(u'\\', u'/'));
}

// Where Flatpak's and Snap's Steam keep their home, below the user's.
const QString FlatpakHome = QStringLiteral(".var/app/com.valvesoftware.Steam");
const QString SnapHome = QStringLiteral("snap/steam/common");

bool holdsArchives(const QString& folder)
{
    return !QDir(folder).entryList({QStringLiteral("*.scs")}, QDir::Files).isEmpty();
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A library list is a few hundred bytes; a huge file is no library list.
    return QString::fromUtf8(file.read(1 << 20));
}

// Where a library keeps its games: <library>/steamapps/common/<game>.
const QString GamesFolder = QStringLiteral("steamapps/common");

} // namespace

QString gameFolderName(Game game)
{
    return game == Game::Ats ? QStringLiteral("American Truck Simulator") : QStringLiteral("Euro Truck Simulator 2");
}

QString steamAppId(Game game)
{
    return game == Game::Ats ? QStringLiteral("270880") : QStringLiteral("227300");
}

QStringList steamLibraryFolders(const QString& libraryFoldersVdf)
{
    QStringList folders;
    for (const VdfNode& top : readVdf(libraryFoldersVdf)) {
        if (!top.isBlock || top.key.compare(QLatin1String("libraryfolders"), Qt::CaseInsensitive) != 0)
            continue;
        for (const VdfNode& entry : top.children) {
            if (!isNumber(entry.key))
                continue; // contentstatsid, TimeNextStatsReport and the like
            QString path = entry.value;
            if (entry.isBlock) {
                const VdfNode* pathNode = entry.child(QStringLiteral("path"));
                path = pathNode && !pathNode->isBlock ? pathNode->value : QString();
            }
            if (!path.trimmed().isEmpty() && !folders.contains(cleanFolder(path)))
                folders.append(cleanFolder(path));
        }
    }
    return folders;
}

QStringList linuxSteamFolders(const QString& home)
{
    const QDir folder(home);
    return {folder.filePath(QStringLiteral(".steam/steam")), folder.filePath(QStringLiteral(".local/share/Steam")),
            folder.filePath(FlatpakHome + QStringLiteral("/.local/share/Steam")),
            folder.filePath(SnapHome + QStringLiteral("/.local/share/Steam"))};
}

QStringList windowsSteamFolders(const QString& registered, const QString& fallback)
{
    QStringList folders;
    if (!registered.isEmpty())
        folders.append(cleanFolder(registered));
    if (!fallback.isEmpty() && !folders.contains(cleanFolder(fallback)))
        folders.append(cleanFolder(fallback));
    return folders;
}

QStringList steamLibraries(const QStringList& steamFolders)
{
    QStringList libraries;
    for (const QString& steam : steamFolders) {
        if (steam.isEmpty())
            continue;
        libraries.append(cleanFolder(steam));
        libraries.append(
            steamLibraryFolders(readText(QDir(steam).filePath(QStringLiteral("steamapps/libraryfolders.vdf")))));
    }
    // ~/.steam/steam is usually a link to ~/.local/share/Steam: one library.
    QStringList unique;
    QStringList seen;
    for (const QString& library : libraries) {
        const QString canonical = QFileInfo(library).canonicalFilePath();
        const QString key = canonical.isEmpty() ? library : canonical;
        if (!seen.contains(key)) {
            seen.append(key);
            unique.append(library);
        }
    }
    return unique;
}

std::optional<QString> findGameFolder(Game game, const QStringList& steamFolders)
{
    for (const QString& library : steamLibraries(steamFolders)) {
        const QString folder = QDir(library).filePath(GamesFolder + u'/' + gameFolderName(game));
        if (holdsArchives(folder))
            return folder;
    }
    return std::nullopt;
}

QString steamLibraryOf(const QString& gameFolder)
{
    QDir folder(QDir::cleanPath(QDir::fromNativeSeparators(gameFolder)));
    // The pieces of GamesFolder, from the game's folder upwards.
    const QStringList pieces = GamesFolder.split(u'/');
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece) {
        if (!folder.cdUp() || folder.dirName().compare(*piece, Qt::CaseInsensitive) != 0)
            return {};
    }
    return folder.cdUp() ? folder.path() : QString();
}

std::optional<QString> findGameFolder(Game game, const UserFolders& user)
{
    return findGameFolder(game, steamFolders(user));
}

QStringList linuxModFolders(Game game, const QString& home, const QStringList& libraries)
{
    const QString userFiles = QStringLiteral("/.local/share/") + gameFolderName(game) + QStringLiteral("/mod");
    const QDir folder(home);
    // The native game keeps its files below the home it is started with,
    // which Flatpak's and Snap's Steam move into their own folders.
    QStringList folders{folder.filePath(userFiles.mid(1)), folder.filePath(FlatpakHome + userFiles),
                        folder.filePath(SnapHome + userFiles)};
    // The Windows game under Proton keeps them in its prefix's documents.
    for (const QString& library : libraries) {
        const QString prefixUser = QDir(library).filePath(QStringLiteral("steamapps/compatdata/") + steamAppId(game)
                                                          + QStringLiteral("/pfx/drive_c/users/steamuser/"));
        for (const QString& documents : {QStringLiteral("Documents"), QStringLiteral("My Documents")})
            folders.append(prefixUser + documents + u'/' + gameFolderName(game) + QStringLiteral("/mod"));
    }
    return folders;
}

QString windowsModFolder(Game game, const QString& documents)
{
    return QDir(documents).filePath(gameFolderName(game) + QStringLiteral("/mod"));
}

QString defaultModFolder(Game game, const UserFolders& user)
{
    for (const QString& folder : modFolderCandidates(game, user)) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return {};
}

QStringList workshopItemFolders(Game game, const QStringList& libraries)
{
    QStringList items;
    for (const QString& library : libraries) {
        const QDir content(QDir(library).filePath(QStringLiteral("steamapps/workshop/content/") + steamAppId(game)));
        QStringList names = content.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        sortNames(names);
        for (const QString& name : names)
            items.append(content.filePath(name));
    }
    return items;
}

QString gameNotFoundText(Game game)
{
    return QCoreApplication::translate(
               "GameLocation",
               "%1 のフォルダが Steam のライブラリに見つかりません。ゲームのフォルダを指定してください。")
        .arg(gameShortName(game));
}
