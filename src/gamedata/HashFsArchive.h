// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What HashFS v1 and v2 archives share: entries found by the CityHash of
// their path, folders whose listings may be split over several entries with
// the same hash, and files and listings read only when asked for.

#include "gamedata/Archive.h"
#include "gamedata/ArchiveFile.h"

#include <cstdint>
#include <vector>

class HashFsArchive : public Archive {
public:
    QString location() const override { return file_->location(); }
    bool isFolder(const QString& path) override;
    bool isFile(const QString& path) override;
    std::optional<FolderListing> list(const QString& folder) override;
    QByteArray read(const QString& file) override;

    // How many bytes of the archive have been read so far, headers included.
    quint64 bytesRead() const { return file_->bytesRead(); }

protected:
    explicit HashFsArchive(std::unique_ptr<ArchiveFile> file);

    struct Entry {
        std::uint64_t hash;
        std::uint32_t record; // the kind's own index of the entry
        bool folder;
    };
    // Takes the entries in any order; found later by hash.
    void setEntries(std::vector<Entry> entries);

    // The entry's bytes, inflated. Throws ArchiveFault.
    virtual QByteArray entryData(std::uint32_t record) = 0;
    // Adds the names of one listing entry's bytes. Throws ArchiveFault.
    virtual void addListing(const QByteArray& data, FolderListing& listing) const = 0;

    ArchiveFile& file() { return *file_; }

private:
    std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator>
    entriesOf(const QString& path) const;

    std::unique_ptr<ArchiveFile> file_;
    std::vector<Entry> entries_; // sorted by hash
};

// Adds one name from a listing, when it is one plain piece; a name with a
// slash, "." or ".." would point outside the folder it is listed in.
void addListedName(FolderListing& listing, const QString& name, bool folder);

// Checks what both versions' headers share after the version: the salt
// must be 0 and the hash method CITY. Throws ArchiveFault.
void checkHashFsHeader(const QByteArray& header);
