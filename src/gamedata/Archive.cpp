// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/Archive.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"
#include "gamedata/FolderArchive.h"
#include "gamedata/HashFsV1Archive.h"
#include "gamedata/HashFsV2Archive.h"
#include "gamedata/ZipArchive.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {

// Picks the reader for a path: a folder is recognised by the file system, anything else by its
// first six bytes. The opened ArchiveFile is handed on to the HashFS or zip reader, which then
// owns it, so the file is opened only once. An ArchiveFault from reading those bytes carries a
// bare reason and is turned here into an error that names the path.
std::unique_ptr<Archive> openArchiveOfKind(const QString& path, const Cancellation* cancellation)
{
    const QFileInfo info(path);
    if (info.isDir())
        return std::make_unique<FolderArchive>(path);
    if (!info.exists())
        throw TrinketeerError(
            archiveOpenErrorText(path, QCoreApplication::translate("Archive", "ファイルがありません。")));
    auto file = std::make_unique<ArchiveFile>(path);
    QByteArray start;
    try {
        // Asking for no more than the file holds keeps a tiny file from failing as truncated. An
        // empty file gives no bytes and ends at the unknown-kind error below.
        start = file->readAt(0, std::min<quint64>(file->size(), 6), truncatedText());
    } catch (const ArchiveFault& fault) {
        throw TrinketeerError(archiveOpenErrorText(path, fault.reason));
    }
    if (start.startsWith("SCS#")) {
        // The version takes bytes 4 and 5, so a file that ends after 4 or 5 bytes has the
        // signature but no whole version to read.
        if (start.size() < 6)
            throw TrinketeerError(archiveOpenErrorText(path, truncatedText()));
        // The low byte comes first on any machine: 02 00 is version 2.
        const auto version = qFromLittleEndian<quint16>(start.constData() + 4);
        if (version == 1)
            return std::make_unique<HashFsV1Archive>(std::move(file));
        if (version == 2)
            return std::make_unique<HashFsV2Archive>(std::move(file));
        throw TrinketeerError(archiveOpenErrorText(
            path,
            QCoreApplication::translate("Archive", "HashFS のバージョン %1 には対応していません。").arg(version)));
    }
    if (start.startsWith(QByteArrayView("PK\x03\x04", 4)))
        return std::make_unique<ZipArchive>(std::move(file), cancellation);
    throw TrinketeerError(archiveOpenErrorText(
        path, QCoreApplication::translate("Archive", "HashFS アーカイブでも zip でもありません。")));
}

} // namespace

std::unique_ptr<Archive> openArchive(const QString& path, const Cancellation* cancellation)
{
    try {
        return openArchiveOfKind(path, cancellation);
    } catch (const std::bad_alloc&) {
        // The tables are capped far below what a machine holds, but several
        // readings at once on a small machine may still run out.
        throw TrinketeerError(archiveOpenErrorText(path, outOfMemoryText()));
    }
}
