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
