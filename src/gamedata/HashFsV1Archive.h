#pragma once
// HashFS version 1: a 20-byte header and a table of 32-byte entries, each
// pointing at its data, which is zlib-compressed or stored; a folder's data
// is a text listing.

#include "gamedata/HashFsArchive.h"

class HashFsV1Archive : public HashFsArchive {
public:
    // Reads the header and the entry table. Throws TrinketeerError naming
    // the archive and why it cannot be read.
    explicit HashFsV1Archive(std::unique_ptr<ArchiveFile> file);

    ArchiveKind kind() const override { return ArchiveKind::HashFsV1; }

protected:
    QByteArray entryData(std::uint32_t record) override;
    void addListing(const QByteArray& data, FolderListing& listing) const override;

private:
    struct Record {
        quint64 offset;
        quint32 flags;
        quint32 size;
        quint32 storedSize;
    };
    std::vector<Record> records_;
};
