// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestArchives.h"

#include "gamedata/ArchivePaths.h"
#include "gamedata/CityHash.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Builds archives in memory from a map of paths to contents: two HashFS versions and ZIP. For
// HashFS, itemsOf() turns the paths into folder listings followed by the files, with the listing's
// form supplied by each version. The builders append the data, note where each piece starts and
// write tables that point there. The hooks in the layouts can change these tables before they are
// joined on, and recordOf() finds a path's record for them. Numbers are little-endian, and the put
// functions overwrite existing bytes without making room.
void putU16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void putU64(QByteArray& bytes, qsizetype at, quint64 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

quint32 getU32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

namespace {

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, 0);
    putU16(bytes, 0, value);
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, 0);
    putU32(bytes, 0, value);
    return bytes;
}

QByteArray le64(quint64 value)
{
    QByteArray bytes(8, 0);
    putU64(bytes, 0, value);
    return bytes;
}

// Compresses in a single call. deflateBound() gives an output size that is large enough for this,
// so anything but Z_STREAM_END is an error, and the spare bytes are cut off afterwards. windowBits
// also picks the wrapping: 15 adds the zlib header and checksum, -15 gives the bare deflate data
// that ZIP needs.
QByteArray deflateBytes(const QByteArray& bytes, int windowBits)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), 0);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray zlibBytes(const QByteArray& bytes)
{
    return deflateBytes(bytes, 15);
}

// Every folder and the names it holds (sub-folders, files), from the paths.
struct Tree {
    std::map<QString, std::pair<QStringList, QStringList>> folders;
};

Tree treeOf(const TestArchiveFiles& files)
{
    Tree tree;
    // The root is entered first, so even an archive without files gets a listing for it.
    tree.folders[QString()];
    for (const auto& [path, file] : files) {
        // A folder already known has its folders above it known too; the
        // unknown ones are gathered before any is added.
        QStringList unknown;
        // For def/vehicle/a.sii this gathers def/vehicle and then def. Stopping at the first known
        // folder keeps its name from being listed twice in its parent.
        for (QString folder = gamePathParent(path); !folder.isEmpty() && !tree.folders.count(folder);
             folder = gamePathParent(folder))
            unknown.append(folder);
        for (const QString& folder : unknown) {
            tree.folders[folder];
            tree.folders[gamePathParent(folder)].first.append(gamePathName(folder));
        }
        tree.folders[gamePathParent(path)].second.append(gamePathName(path));
    }
    return tree;
}

// One entry to write: its path (hashed), data, and how.
struct Item {
    QString path;
    QByteArray data;
    bool compressed;
    bool folder;
};

// The listings and files in the order written; a split listing is two items
// with the same path, each with half the names.
std::vector<Item> itemsOf(const TestArchiveFiles& files, const HashFsLayout& layout,
                          const std::function<QByteArray(const QStringList&, const QStringList&)>& listing)
{
    std::vector<Item> items;
    for (const auto& [folder, names] : treeOf(files).folders) {
        // The folder loses its own listing only. Its parent's names still include it, and its
        // files are still written.
        if (layout.unlisted.contains(folder))
            continue;
        // Bytes given by the test replace the listing entirely and take precedence over a split.
        if (const auto raw = layout.listingBytes.find(folder); raw != layout.listingBytes.end()) {
            items.push_back({folder, raw->second, layout.compressListings, true});
        } else if (layout.split.contains(folder)) {
            // The names are dealt out in turn over folders and files together. Folders a, b and
            // files x, y, z give one listing with a, x, z and another with b, y.
            const QStringList all = names.first + names.second;
            QStringList firstFolders, firstFiles, restFolders, restFiles;
            for (qsizetype i = 0; i < all.size(); ++i) {
                const bool sub = i < names.first.size();
                QStringList& into = i % 2 == 0 ? (sub ? firstFolders : firstFiles) : (sub ? restFolders : restFiles);
                into.append(all[i]);
            }
            items.push_back({folder, listing(firstFolders, firstFiles), layout.compressListings, true});
            items.push_back({folder, listing(restFolders, restFiles), layout.compressListings, true});
        } else {
            items.push_back({folder, listing(names.first, names.second), layout.compressListings, true});
        }
    }
    for (const auto& [path, file] : files)
        items.push_back({path, file.bytes, file.compressed, false});
    return items;
}

quint64 hashOf(const QString& path)
{
    return cityHash64(path.toUtf8());
}

QByteArray headerStart(quint16 version, const HashFsLayout& layout)
{
    // The method's name is padded with spaces or cut to exactly four bytes, so the start is 4 + 2
    // + 2 + 4 = 12 bytes long and the fields after it have fixed places.
    QByteArray header = "SCS#" + le16(version) + le16(layout.salt) + layout.hashMethod.leftJustified(4, ' ', true);
    return header;
}

} // namespace

// Relies on the hash being the first eight bytes of a record, which holds for both HashFS
// versions. The pointer leads into the caller's array and is good until that is resized. For a
// split listing it is the first of the two records, and null means that no record has the hash.
char* recordOf(QByteArray& entries, qsizetype recordSize, const QString& path)
{
    const quint64 hash = hashOf(path);
    for (qsizetype at = 0; at + recordSize <= entries.size(); at += recordSize) {
        if (qFromLittleEndian<quint64>(entries.constData() + at) == hash)
            return entries.data() + at;
    }
    return nullptr;
}

QByteArray hashFsV1Bytes(const TestArchiveFiles& files, const HashFsLayout& layout)
{
    // A listing is text with one name a line and a star before folders: folder a and file x give
    // "*a" and "x".
    const auto listing = [](const QStringList& folders, const QStringList& names) {
        QByteArray text;
        for (const QString& folder : folders)
            text += '*' + folder.toUtf8() + '\n';
        for (const QString& name : names)
            text += name.toUtf8() + '\n';
        return text;
    };
    // The eight zero bytes hold places for the number of records at 12 and the table's offset at
    // 16. Both are known only after the data, which therefore starts at 20.
    QByteArray archive = headerStart(1, layout) + QByteArray(8, 0);
    QByteArray table;
    for (const Item& item : itemsOf(files, layout, listing)) {
        const QByteArray stored = item.compressed ? zlibBytes(item.data) : item.data;
        // A compressed listing has both bits set and gives 3.
        const quint32 flags = (item.folder ? 0x1 : 0) | (item.compressed ? 0x2 : 0);
        // The offset is the archive's size before the data is added. The checksum is taken over
        // the unpacked data, and the fields add up to 8 + 8 + 4 * 4 = 32 bytes a record.
        table += le64(hashOf(item.path)) + le64(static_cast<quint64>(archive.size())) + le32(flags)
            + le32(static_cast<quint32>(
                crc32(0, reinterpret_cast<const Bytef*>(item.data.constData()), static_cast<uInt>(item.data.size()))))
            + le32(static_cast<quint32>(item.data.size())) + le32(static_cast<quint32>(stored.size()));
        archive += stored;
    }
    // The count is fixed before the hook runs, so records that the hook adds or removes do not
    // change the header.
    putU32(archive, 12, static_cast<quint32>(table.size() / 32));
    putU32(archive, 16, static_cast<quint32>(archive.size()));
    // This version has no metadata table; the hook gets an empty array in its place, which is
    // dropped.
    QByteArray unused;
    if (layout.editTables)
        layout.editTables(table, unused);
    return archive + table;
}

QByteArray hashFsV2Bytes(const TestArchiveFiles& files, const HashFsLayout& layout)
{
    // The listing is a count, one length byte for each name, and the names without separators. A
    // folder's slash is part of its length: folder ab and file x give the count 2, the lengths 3
    // and 1, and the text "/abx". A length has to fit in one byte.
    const auto listing = [](const QStringList& folders, const QStringList& names) {
        QByteArray lengths, text;
        for (const QString& folder : folders) {
            lengths += static_cast<char>(folder.toUtf8().size() + 1);
            text += '/' + folder.toUtf8();
        }
        for (const QString& name : names) {
            lengths += static_cast<char>(name.toUtf8().size());
            text += name.toUtf8();
        }
        return le32(static_cast<quint32>(lengths.size())) + lengths + text;
    };
    const std::vector<Item> items = itemsOf(files, layout, listing);

    // Data from offset 64 on, each piece starting on a 16-byte block.
    QByteArray archive(64, 0);
    struct Record {
        quint64 hash;
        quint32 metadataIndex;
        bool folder;
    };
    std::vector<Record> records;
    QByteArray metadata;
    for (const Item& item : items) {
        const QByteArray stored = item.compressed ? zlibBytes(item.data) : item.data;
        // The index counts 32-bit words, not bytes. Each item adds five words, so the second item
        // has index 5 and its descriptor points at word 6.
        const quint32 index = static_cast<quint32>(metadata.size() / 4);
        // One chunk descriptor, then its four data words right after it.
        metadata += le32((quint32(item.folder ? 0x81 : 0x80) << 24) | (index + 1));
        metadata += le32((item.compressed ? 0x10000000u : 0u) | static_cast<quint32>(stored.size()));
        metadata += le32(static_cast<quint32>(item.data.size()));
        metadata += le32(0);
        // The position is counted in blocks of 16 bytes, so the first item, at offset 64, has 4.
        // The padding below keeps this division exact.
        metadata += le32(static_cast<quint32>(archive.size() / 16));
        records.push_back({hashOf(item.path), index, item.folder});
        archive += stored;
        // The outer remainder turns a full block of padding into none: a size of 70 gets 10 zero
        // bytes, a size of 80 gets none.
        archive += QByteArray((16 - archive.size() % 16) % 16, 0);
    }
    // The entries go into the table in hash order. The two halves of a split listing share a hash,
    // and the stable sort keeps them in the order they were written.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.hash < b.hash; });
    QByteArray entries;
    // An entry is 8 + 4 + 2 + 2 = 16 bytes, the record size that recordOf() needs for this table.
    for (const Record& record : records)
        entries += le64(record.hash) + le32(record.metadataIndex) + le16(1) + le16(record.folder ? 1 : 0);
    if (layout.editTables)
        layout.editTables(entries, metadata);

    // The tables are packed after the hook has run, so the packed sizes and the metadata's length
    // in the header match the edited tables. The number of entries still comes from the records
    // before the edit.
    const QByteArray packedEntries = zlibBytes(entries);
    const QByteArray packedMetadata = zlibBytes(metadata);
    const quint64 entriesOffset = static_cast<quint64>(archive.size());
    archive += packedEntries;
    const quint64 metadataOffset = static_cast<quint64>(archive.size());
    archive += packedMetadata;

    QByteArray header = headerStart(2, layout);
    header += le32(static_cast<quint32>(records.size())) + le32(static_cast<quint32>(packedEntries.size()))
        + le32(static_cast<quint32>(metadata.size() / 4)) + le32(static_cast<quint32>(packedMetadata.size()))
        + le64(entriesOffset) + le64(metadataOffset) + le32(0x80) + QByteArray(1, 0);
    // The header takes 12 + 16 + 16 + 4 + 1 = 49 of the 64 bytes kept free at the start. It
    // replaces as many bytes as it has, so nothing moves and the offsets already stored remain
    // right.
    archive.replace(0, header.size(), header);
    return archive;
}

QByteArray zipBytes(const TestArchiveFiles& files, const ZipLayout& layout)
{
    struct Member {
        QString name;
        QByteArray data;
        bool compressed;
    };
    std::vector<Member> members;
    if (layout.folderEntries) {
        for (const auto& [folder, names] : treeOf(files).folders) {
            // The root has no name to write and is left out. The others end in a slash, which is
            // how ZIP marks a folder.
            if (!folder.isEmpty())
                members.push_back({folder + u'/', {}, false});
        }
    }
    for (const auto& [path, file] : files)
        members.push_back({path, file.bytes, file.compressed});

    QByteArray archive, central;
    for (const Member& member : members) {
        const QByteArray name = member.name.toUtf8();
        // ZIP stores bare deflate data, so the negative window size leaves out the zlib wrapping.
        // The checksum below covers the unpacked data.
        const QByteArray stored = member.compressed ? deflateBytes(member.data, -15) : member.data;
        const quint32 crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(member.data.constData()), static_cast<uInt>(member.data.size())));
        const quint16 method = member.compressed ? 8 : 0;
        // Version 2.0, the UTF-8 name flag, a fixed time (1 January 2024).
        const QByteArray common = le16(20) + le16(0x0800) + le16(method) + le16(0) + le16(0x5821) + le32(crc)
            + le32(static_cast<quint32>(stored.size())) + le32(static_cast<quint32>(member.data.size()))
            + le16(static_cast<quint16>(name.size())) + le16(0);
        // Taken before the local header is added, because the central record has to point at that
        // header and not at the data.
        const quint32 localOffset = static_cast<quint32>(archive.size());
        archive += le32(0x04034b50) + common + name + stored;
        // Both headers share the same common fields, so they agree until the hook changes the
        // central record. The local header is already in the archive by then and stays as it was.
        QByteArray record
            = le32(0x02014b50) + le16(20) + common + le16(0) + le16(0) + le16(0) + le32(0) + le32(localOffset) + name;
        if (layout.editCentral)
            layout.editCentral(record, member.name);
        central += record;
    }
    const quint32 centralOffset = static_cast<quint32>(archive.size());
    archive += central;
    // The end record repeats the member count for this disk and for the whole archive. Both are
    // 16-bit fields, and the final zero is the length of an empty comment.
    archive += le32(0x06054b50) + le16(0) + le16(0) + le16(static_cast<quint16>(members.size()))
        + le16(static_cast<quint16>(members.size())) + le32(static_cast<quint32>(central.size())) + le32(centralOffset)
        + le16(0);
    return archive;
}
