// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/FolderArchive.h"

#include "base/TrinketeerError.h"
#include "base/WindowsNames.h"
#include "gamedata/ArchivePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Every piece must also be a name that Windows opens as a plain file: a mod
// made here has to work there, and on Windows "con" or "a:b" would reach a
// device or a stream instead of a file in the folder.
static bool isPortableName(QStringView piece)
{
    if (piece.contains(u':') || !windowsCanName(piece))
        return false;
    // Reading must not open the console either.
    const QStringView stem = piece.first(piece.indexOf(u'.') < 0 ? piece.size() : piece.indexOf(u'.')).trimmed();
    // The stem ends at the first dot and is trimmed, so "CONIN$ .txt" is refused as well as
    // "conin$".
    return stem.compare(u"conin$", Qt::CaseInsensitive) != 0 && stem.compare(u"conout$", Qt::CaseInsensitive) != 0;
}

FolderArchive::FolderArchive(const QString& folder)
    : location_(folder)
{
    // canonicalFilePath gives an empty string for a missing folder, so this check has to come
    // before root_ is set. location_ keeps the folder as it was given, for the messages.
    const QFileInfo info(folder);
    if (!info.isDir())
        throw TrinketeerError(
            archiveOpenErrorText(folder, QCoreApplication::translate("Archive", "フォルダがありません。")));
    root_ = info.canonicalFilePath();
    // A root of "/" keeps its slash, which is why insideRoot and diskPath look for one before
    // adding their own.
    while (root_.size() > 1 && root_.endsWith(u'/'))
        root_.chop(1);
}

bool FolderArchive::insideRoot(const QString& canonical) const
{
    if (canonical == root_)
        return true;
    // The slash ends the comparison at a whole name: with the root "/mods/a", "/mods/ab/x" must
    // not count as inside.
    const QString prefix = root_.endsWith(u'/') ? root_ : root_ + u'/';
    return canonical.startsWith(prefix);
}

std::optional<QString> FolderArchive::diskPath(const QString& path) const
{
    const std::optional<QString> checked = checkedGamePath(path);
    if (!checked)
        return std::nullopt;
    // The root has no pieces to check; only names below it have to be portable.
    if (checked->isEmpty())
        return root_;
    for (const QStringView piece : QStringView(*checked).split(u'/')) {
        if (!isPortableName(piece))
            return std::nullopt;
    }
    const QString joined = (root_.endsWith(u'/') ? root_ : root_ + u'/') + *checked;
    // Resolves links in every piece, so a linked folder halfway down the path is caught too. The
    // result is empty when nothing is there; the path is then returned all the same, and the
    // caller's isDir and isFile tests report it as missing, not as invalid.
    const QString canonical = QFileInfo(joined).canonicalFilePath();
    if (!canonical.isEmpty() && !insideRoot(canonical))
        return std::nullopt;
    return joined;
}

bool FolderArchive::isFolder(const QString& path)
{
    const std::optional<QString> disk = diskPath(path);
    // QFileInfo follows links, so a link to a folder inside the root counts as a folder.
    return disk && QFileInfo(*disk).isDir();
}

bool FolderArchive::isFile(const QString& path)
{
    const std::optional<QString> disk = diskPath(path);
    return disk && QFileInfo(*disk).isFile();
}

std::optional<FolderListing> FolderArchive::list(const QString& folder)
{
    const std::optional<QString> disk = diskPath(folder);
    if (!disk || !QFileInfo(*disk).isDir())
        return std::nullopt;
    FolderListing listing;
    // Without the Hidden flag, names such as ".x" would be missing here although isFile and read
    // accept them.
    const QFileInfoList entries
        = QDir(*disk).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A dangling link has an empty canonical path, which insideRoot rejects, so it is left out
        // like a link that leads outside.
        if (entry.isSymLink() && !insideRoot(entry.canonicalFilePath()))
            continue;
        if (entry.isDir())
            listing.folders.append(entry.fileName());
        else if (entry.isFile())
            listing.files.append(entry.fileName());
    }
    // entryInfoList sorts by QDir's own rule, which is not the UTF-8 order of listings.
    sortListing(listing);
    return listing;
}

QByteArray FolderArchive::read(const QString& file)
{
    const std::optional<QString> disk = diskPath(file);
    if (!disk)
        throw TrinketeerError(archiveReadErrorText(location_, file, invalidPathText()));
    const QFileInfo info(*disk);
    // Tested before isFile, so that a folder gets its own reason and not "no such file".
    if (info.isDir())
        throw TrinketeerError(archiveReadErrorText(location_, file, isFolderText()));
    if (!info.isFile())
        throw TrinketeerError(archiveReadErrorText(location_, file, noSuchFileText()));
    QFile input(*disk);
    if (!input.open(QIODevice::ReadOnly))
        throw TrinketeerError(archiveReadErrorText(location_, file, input.errorString()));
    QByteArray bytes = input.readAll();
    // readAll returns what it got before a failure, and only error() shows that the rest is
    // missing; without this test a partial file would pass as whole.
    if (input.error() != QFileDevice::NoError)
        throw TrinketeerError(archiveReadErrorText(location_, file, input.errorString()));
    return bytes;
}
