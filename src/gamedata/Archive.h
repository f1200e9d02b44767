// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One game archive, whatever its kind (a HashFS file, a zip, a plain folder),
// seen through the questions the program asks of it: is this a folder or a
// file, what does a folder hold, what are a file's bytes.

#include "base/Cancellation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

enum class ArchiveKind { Folder, HashFsV1, HashFsV2, Zip };

// What one folder holds: names relative to it, sorted by byte order (UTF-8),
// without duplicates.
struct FolderListing {
    QStringList folders;
    QStringList files;

    bool operator==(const FolderListing&) const = default;
};

class Archive {
public:
    virtual ~Archive() = default;

    virtual ArchiveKind kind() const = 0;
    // The file or folder read, as given to openArchive.
    virtual QString location() const = 0;

    // Paths are game paths: relative, '/'-separated, no leading slash; "" is
    // the root. A path with a "." or ".." piece or a backslash names nothing.
    virtual bool isFolder(const QString& path) = 0;
    virtual bool isFile(const QString& path) = 0;
    // Merged over split and repeated entries; nullopt when there is no such
    // folder or the archive holds no listing for it (HashFS archives often
    // leave listings out, so a missing listing says nothing about the files).
    // Throws TrinketeerError when a listing is there but cannot be read.
    virtual std::optional<FolderListing> list(const QString& folder) = 0;
    // The file's bytes, inflated. Throws TrinketeerError naming the archive,
    // the path and the reason.
    virtual QByteArray read(const QString& file) = 0;
};

// Tells the kind by the first bytes (SCS# with version 1 or 2, PK\x03\x04 for
// a zip), or a folder. Reads headers and tables only. Throws TrinketeerError
// naming the file and why: missing, unknown kind, truncated, damaged or
// oversized table, non-zero salt, unsupported hash method, not enough memory.
// Throws WorkCancelled when cancelled while it reads a long table.
std::unique_ptr<Archive> openArchive(const QString& path, const Cancellation* cancellation = nullptr);
