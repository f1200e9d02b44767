// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A zip file (a mod renamed to .scs) read through libzip's central directory,
// as the game reads it. Folders are implied by the members' names, since
// zips often have no folder entries; members stored or deflated are read.
// Names written with backslashes (older Windows zip tools) are read with
// slashes.

#include "gamedata/Archive.h"
#include "gamedata/ArchiveFile.h"

#include <QHash>

typedef struct zip zip_t;
struct ZipSourceState;

class ZipArchive : public Archive {
public:
    // Reads the central directory. Throws TrinketeerError naming the archive
    // and why: damaged, or a member whose name is absolute or has a "..".
    // Throws WorkCancelled when cancelled while it goes through the names.
    explicit ZipArchive(std::unique_ptr<ArchiveFile> file, const Cancellation* cancellation = nullptr);
    ~ZipArchive() override;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    ArchiveKind kind() const override { return ArchiveKind::Zip; }
    QString location() const override { return file_->location(); }
    bool isFolder(const QString& path) override;
    bool isFile(const QString& path) override;
    std::optional<FolderListing> list(const QString& folder) override;
    QByteArray read(const QString& file) override;

private:
    void addMember(const QString& name, quint64 index);
    // Makes the folder and every one above it, each listed in its parent.
    void addFolder(const QString& path);
    QByteArray readMember(quint64 index);

    std::unique_ptr<ArchiveFile> file_;
    std::unique_ptr<ZipSourceState> source_;
    zip_t* zip_ = nullptr;
    QHash<QString, quint64> files_;         // game path -> member index (the first of a name)
    QHash<QString, FolderListing> folders_; // every folder, implied or listed, "" included
};
