// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Archives of each kind written into a temporary folder from one map of
// files, and the exact error texts the readers give.

#include "base/TrinketeerError.h"
#include "gamedata/Archive.h"
#include "support/ErrorOf.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>

#include <ostream>

// Serves both the failure messages, through PrintTo, and the names of the parameterized tests.
inline const char* kindName(ArchiveKind kind)
{
    // There is no default case, so a compiler can warn when a new kind is missing here; the "?"
    // below is for a value outside the enumeration.
    switch (kind) {
    case ArchiveKind::Folder:
        return "folder";
    case ArchiveKind::HashFsV1:
        return "HashFS v1";
    case ArchiveKind::HashFsV2:
        return "HashFS v2";
    case ArchiveKind::Zip:
        return "zip";
    }
    return "?";
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
inline void PrintTo(ArchiveKind kind, std::ostream* os)
{
    *os << kindName(kind);
}

inline void PrintTo(const FolderListing& listing, std::ostream* os)
{
    *os << "{folders [" << listing.folders.join(u' ').toStdString() << "] files ["
        << listing.files.join(u' ').toStdString() << "]}";
}

// The archive's bytes (or, for a folder, its files) under `name` in temp.
inline QString writeArchive(const TempFolder& temp, const QString& name, ArchiveKind kind,
                            const TestArchiveFiles& files, const HashFsLayout& layout = {})
{
    const QString path = temp.file(name);
    // Only the HashFS kinds make use of layout; for a folder or a zip it has no effect.
    switch (kind) {
    case ArchiveKind::Folder:
        // Made first, so that the folder is there even when files is empty.
        QDir().mkpath(path);
        for (const auto& [file, content] : files)
            writeBytes(path + u'/' + file, content.bytes);
        break;
    case ArchiveKind::HashFsV1:
        writeBytes(path, hashFsV1Bytes(files, layout));
        break;
    case ArchiveKind::HashFsV2:
        writeBytes(path, hashFsV2Bytes(files, layout));
        break;
    case ArchiveKind::Zip:
        writeBytes(path, zipBytes(files));
        break;
    }
    return path;
}

inline QString openErrorText(const QString& archive, const QString& reason)
{
    // Both arguments go into one arg() call, which replaces them in a single pass: a "%2" inside a
    // path is left alone.
    return QStringLiteral("アーカイブ \"%1\" を開けません。%2").arg(QDir::toNativeSeparators(archive), reason);
}

inline QString readErrorText(const QString& archive, const QString& path, const QString& reason)
{
    // Only the archive's own path gets the system's separators; the path inside it is quoted as
    // the caller gave it.
    return QStringLiteral("アーカイブ \"%1\" の \"%2\" を読み込めません。%3")
        .arg(QDir::toNativeSeparators(archive), path, reason);
}
