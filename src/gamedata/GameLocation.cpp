// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/GameLocation.h"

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

} // namespace

QString gameFolderName(Game game)
{
    return game == Game::Ats ? QStringLiteral("American Truck Simulator") : QStringLiteral("Euro Truck Simulator 2");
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

std::optional<QString> findGameFolder(Game game, const QStringList& steamFolders)
{
    QStringList libraries;
    for (const QString& steam : steamFolders) {
        if (steam.isEmpty())
            continue;
        libraries.append(cleanFolder(steam));
        libraries.append(
            steamLibraryFolders(readText(QDir(steam).filePath(QStringLiteral("steamapps/libraryfolders.vdf")))));
    }
    libraries.removeDuplicates();
    for (const QString& library : libraries) {
        const QString folder = QDir(library).filePath(QStringLiteral("steamapps/common/") + gameFolderName(game));
        if (holdsArchives(folder))
            return folder;
    }
    return std::nullopt;
}

QStringList linuxSteamFolders(const QString& home)
{
    return {QDir(home).filePath(QStringLiteral(".steam/steam")),
            QDir(home).filePath(QStringLiteral(".local/share/Steam"))};
}

QString windowsModFolder(Game game, const QString& documents)
{
    return QDir(documents).filePath(gameFolderName(game) + QStringLiteral("/mod"));
}

QString linuxModFolder(Game game, const QString& home)
{
    return QDir(home).filePath(QStringLiteral(".local/share/") + gameFolderName(game) + QStringLiteral("/mod"));
}

QString defaultModFolder(Game game)
{
    // Only a folder that is there: the game makes it on its first start, and a
    // package copied into a folder of our making would never be seen.
    const QString folder = modFolderForThisUser(game);
    return QFileInfo(folder).isDir() ? folder : QString();
}

std::optional<QString> findGameFolderForThisUser(Game game)
{
    return findGameFolder(game, steamFoldersForThisUser());
}

QString gameNotFoundText(Game game)
{
    return QCoreApplication::translate(
               "GameLocation",
               "%1 のフォルダが Steam のライブラリに見つかりません。ゲームのフォルダを指定してください。")
        .arg(gameShortName(game));
}
