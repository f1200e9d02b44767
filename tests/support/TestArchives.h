#pragma once
// Writes small archives of every kind (HashFS v1, v2, zip) from a map of game
// paths to bytes, for the readers' tests. The layouts have switches and
// hooks for the awkward and the broken variants: listings left out or split
// over two entries, stored or compressed data, tables edited before writing.

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <map>

struct TestArchiveFile {
    QByteArray bytes;
    bool compressed = true;
};
using TestArchiveFiles = std::map<QString, TestArchiveFile>;

struct HashFsLayout {
    QSet<QString> unlisted; // folders written without a listing ("" is the root)
    QSet<QString> split;    // folders whose listing is split over two entries with one hash
    bool compressListings = true;
    quint16 salt = 0;
    QByteArray hashMethod = "CITY";
    // The listing bytes of a folder, instead of those made from the files.
    std::map<QString, QByteArray> listingBytes;
    // Called on the entry table (v1: as written; v2: inflated) and, for v2,
    // on the inflated metadata table, before they are written.
    std::function<void(QByteArray& entries, QByteArray& metadata)> editTables;
};

QByteArray hashFsV1Bytes(const TestArchiveFiles& files, const HashFsLayout& layout = {});
QByteArray hashFsV2Bytes(const TestArchiveFiles& files, const HashFsLayout& layout = {});

// The first record of the path in an entry table (v1: 32 bytes, v2: 16), or
// nullptr; for editTables.
char* recordOf(QByteArray& entries, qsizetype recordSize, const QString& path);

struct ZipLayout {
    bool folderEntries = false; // a "name/" member for every folder, as some packers write
    // Called on each central directory record (46 bytes and the name) of a
    // member before it is written.
    std::function<void(QByteArray& central, const QString& name)> editCentral;
};

// Members in the map's order; a name is written as given (so "../x" can be).
QByteArray zipBytes(const TestArchiveFiles& files, const ZipLayout& layout = {});

// Little-endian numbers into a byte array, for the edits.
void putU16(QByteArray& bytes, qsizetype at, quint16 value);
void putU32(QByteArray& bytes, qsizetype at, quint32 value);
void putU64(QByteArray& bytes, qsizetype at, quint64 value);
quint32 getU32(const QByteArray& bytes, qsizetype at);
