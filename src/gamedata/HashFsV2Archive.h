#pragma once
// HashFS version 2: a 49-byte header, a zlib-compressed entry table sorted by
// hash and a zlib-compressed metadata table whose chunk descriptors say where
// each entry's data lies and what kind it is. Plain files and folder
// listings are read; textures and other kinds are refused.

#include "gamedata/HashFsArchive.h"

class HashFsV2Archive : public HashFsArchive {
public:
    // Reads the header and both tables. Throws TrinketeerError naming the
    // archive and why it cannot be read.
    explicit HashFsV2Archive(std::unique_ptr<ArchiveFile> file);

    ArchiveKind kind() const override { return ArchiveKind::HashFsV2; }

protected:
    QByteArray entryData(std::uint32_t record) override;
    void addListing(const QByteArray& data, FolderListing& listing) const override;

private:
    quint32 metadataWord(quint64 index) const;

    struct Record {
        quint32 metadataIndex;
        quint16 metadataCount;
    };
    std::vector<Record> records_;
    QByteArray metadata_; // little-endian 32-bit words
};
