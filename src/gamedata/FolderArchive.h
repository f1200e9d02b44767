#pragma once
// A plain folder read as an archive, such as an unpacked mod. Nothing outside
// the folder is ever reached: a path with a ".." piece, or one that resolves
// (through a link) to a place outside, names nothing.

#include "gamedata/Archive.h"

class FolderArchive : public Archive {
public:
    // Throws TrinketeerError when the folder does not exist.
    explicit FolderArchive(const QString& folder);

    ArchiveKind kind() const override { return ArchiveKind::Folder; }
    QString location() const override { return location_; }
    bool isFolder(const QString& path) override;
    bool isFile(const QString& path) override;
    std::optional<FolderListing> list(const QString& folder) override;
    QByteArray read(const QString& file) override;

private:
    // The place on disk of a game path inside the folder (which need not
    // exist), or nullopt when the path is refused or leads outside.
    std::optional<QString> diskPath(const QString& path) const;
    bool insideRoot(const QString& canonical) const;

    QString location_;
    QString root_; // canonical, without a trailing slash
};
