// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/HashFsV2Archive.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {

constexpr quint64 headerSize = 49;
constexpr quint64 entrySize = 16;
constexpr quint16 folderFlag = 0x1;
constexpr quint32 plainChunk = 0x80;
constexpr quint32 listingChunk = 0x81;
constexpr quint32 zlibCompression = 0x1;

// Caps on the two tables, which are inflated whole at open and held while
// the archive is mounted. Without them a file of half a megabyte could claim
// 512 MiB for each (deflate packs 1032 bytes into one).
// - Entries: 16 bytes each. The largest game archives hold a few hundred
//   thousand files; 4 Mi entries (a 64 MiB table) is ten times that and more.
// - Metadata words: a chunk descriptor addresses its data with 24 bits, so
//   no word past 2^24 can hold a file's sizes and offset. A real table, a
//   few words per entry, stays far below that 64 MiB.
constexpr quint64 maxEntries = quint64(1) << 22;
constexpr quint64 maxMetadataWords = quint64(1) << 24;

QString tableTooLargeText(quint64 claimed, quint64 cap, const char* what)
{
    return QCoreApplication::translate("Archive", "%1が大きすぎます (%2 個、上限は %3 個)。")
        .arg(QCoreApplication::translate("Archive", what))
        .arg(claimed)
        .arg(cap);
}

} // namespace

HashFsV2Archive::HashFsV2Archive(std::unique_ptr<ArchiveFile> archiveFile)
    : HashFsArchive(std::move(archiveFile))
{
    try {
        const QByteArray header = file().readAt(0, headerSize, truncatedText());
        checkHashFsHeader(header);
        const char* h = header.constData();
        const quint64 count = qFromLittleEndian<quint32>(h + 12);
        const quint64 entriesStored = qFromLittleEndian<quint32>(h + 16);
        const quint64 metadataWords = qFromLittleEndian<quint32>(h + 20);
        const quint64 metadataStored = qFromLittleEndian<quint32>(h + 24);
        const quint64 entriesOffset = qFromLittleEndian<quint64>(h + 28);
        const quint64 metadataOffset = qFromLittleEndian<quint64>(h + 36);
        if (count > maxEntries)
            throw ArchiveFault{tableTooLargeText(count, maxEntries, QT_TRANSLATE_NOOP("Archive", "エントリ表"))};
        if (metadataWords > maxMetadataWords)
            throw ArchiveFault{
                tableTooLargeText(metadataWords, maxMetadataWords, QT_TRANSLATE_NOOP("Archive", "メタデータ表"))};

        const QByteArray entryTable = inflateExactly(file().readAt(entriesOffset, entriesStored, damagedTableText()),
                                                     count * entrySize, damagedTableText());
        metadata_ = inflateExactly(file().readAt(metadataOffset, metadataStored, damagedTableText()), metadataWords * 4,
                                   damagedTableText());

        std::vector<Entry> entries;
        entries.reserve(count);
        records_.reserve(count);
        for (quint64 i = 0; i < count; ++i) {
            const char* at = entryTable.constData() + i * entrySize;
            records_.push_back({qFromLittleEndian<quint32>(at + 8), qFromLittleEndian<quint16>(at + 12)});
            const bool folder = (qFromLittleEndian<quint16>(at + 14) & folderFlag) != 0;
            entries.push_back({qFromLittleEndian<quint64>(at), static_cast<std::uint32_t>(i), folder});
        }
        setEntries(std::move(entries));
    } catch (const ArchiveFault& fault) {
        throw TrinketeerError(archiveOpenErrorText(location(), fault.reason));
    }
}

quint32 HashFsV2Archive::metadataWord(quint64 index) const
{
    return qFromLittleEndian<quint32>(metadata_.constData() + index * 4);
}

QByteArray HashFsV2Archive::entryData(std::uint32_t index)
{
    const Record& record = records_[index];
    const quint64 words = static_cast<quint64>(metadata_.size()) / 4;
    if (quint64(record.metadataIndex) + record.metadataCount > words)
        throw ArchiveFault{damagedTableText()};
    for (quint64 i = record.metadataIndex; i < quint64(record.metadataIndex) + record.metadataCount; ++i) {
        const quint32 chunk = metadataWord(i);
        const quint32 type = chunk >> 24;
        if (type != plainChunk && type != listingChunk)
            continue;
        const quint64 at = chunk & 0xFFFFFF;
        if (at + 4 > words)
            throw ArchiveFault{damagedTableText()};
        // Sizes are 24 bits plus, in the low nibble of the top byte, bits
        // 24 to 27; the high nibble of the first word is the compression.
        const quint32 first = metadataWord(at);
        const quint64 storedSize = first & 0x0FFFFFFF;
        const quint64 size = metadataWord(at + 1) & 0x0FFFFFFF;
        const quint64 offset = quint64(metadataWord(at + 3)) * 16;
        const quint32 compression = first >> 28;
        if (compression == 0)
            return file().readAt(offset, size, damagedDataText());
        if (compression != zlibCompression)
            throw ArchiveFault{
                QCoreApplication::translate("Archive", "この圧縮形式 (%1) には対応していません。").arg(compression)};
        return inflateExactly(file().readAt(offset, storedSize, damagedDataText()), size, damagedDataText());
    }
    throw ArchiveFault{
        QCoreApplication::translate("Archive", "この種類のデータ (テクスチャなど) には対応していません。")};
}

void HashFsV2Archive::addListing(const QByteArray& data, FolderListing& listing) const
{
    if (data.size() < 4)
        throw ArchiveFault{damagedDataText()};
    const quint64 count = qFromLittleEndian<quint32>(data.constData());
    if (count > static_cast<quint64>(data.size()) - 4)
        throw ArchiveFault{damagedDataText()};
    const auto* lengths = reinterpret_cast<const unsigned char*>(data.constData() + 4);
    qsizetype at = 4 + static_cast<qsizetype>(count);
    for (quint64 i = 0; i < count; ++i) {
        const qsizetype length = lengths[i];
        if (length > data.size() - at)
            throw ArchiveFault{damagedDataText()};
        const QByteArrayView name(data.constData() + at, length);
        at += length;
        if (name.startsWith('/'))
            addListedName(listing, QString::fromUtf8(name.sliced(1)), true);
        else
            addListedName(listing, QString::fromUtf8(name), false);
    }
}
