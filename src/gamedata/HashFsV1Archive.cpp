// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/HashFsV1Archive.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"

#include <QtEndian>

namespace {

constexpr quint64 headerSize = 20;
constexpr quint64 entrySize = 32;
constexpr quint32 folderFlag = 0x1;
constexpr quint32 compressedFlag = 0x2;
constexpr quint32 encryptedFlag = 0x8;

} // namespace

HashFsV1Archive::HashFsV1Archive(std::unique_ptr<ArchiveFile> archiveFile)
    : HashFsArchive(std::move(archiveFile))
{
    try {
        const QByteArray header = file().readAt(0, headerSize, truncatedText());
        checkHashFsHeader(header);
        const quint64 count = qFromLittleEndian<quint32>(header.constData() + 12);
        const quint64 tableOffset = qFromLittleEndian<quint32>(header.constData() + 16);
        // readAt refuses a table that leaves the file, which bounds the count too.
        const QByteArray table = file().readAt(tableOffset, count * entrySize, damagedTableText());
        std::vector<Entry> entries;
        entries.reserve(count);
        records_.reserve(count);
        for (quint64 i = 0; i < count; ++i) {
            const char* at = table.constData() + i * entrySize;
            const quint32 flags = qFromLittleEndian<quint32>(at + 16);
            records_.push_back({qFromLittleEndian<quint64>(at + 8), flags, qFromLittleEndian<quint32>(at + 24),
                                qFromLittleEndian<quint32>(at + 28)});
            entries.push_back(
                {qFromLittleEndian<quint64>(at), static_cast<std::uint32_t>(i), (flags & folderFlag) != 0});
        }
        setEntries(std::move(entries));
    } catch (const ArchiveFault& fault) {
        throw TrinketeerError(archiveOpenErrorText(location(), fault.reason));
    }
}

QByteArray HashFsV1Archive::entryData(std::uint32_t index)
{
    const Record& record = records_[index];
    if (record.flags & encryptedFlag)
        throw ArchiveFault{encryptedText()};
    if (!(record.flags & compressedFlag)) {
        // Stored data: the size is what counts; the stored size of such
        // entries is not relied upon (unconfirmed whether every packer
        // fills it in).
        return file().readAt(record.offset, record.size, damagedDataText());
    }
    const QByteArray compressed = file().readAt(record.offset, record.storedSize, damagedDataText());
    return inflateExactly(compressed, record.size, damagedDataText());
}

void HashFsV1Archive::addListing(const QByteArray& data, FolderListing& listing) const
{
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArrayView line(data.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('*'))
            addListedName(listing, QString::fromUtf8(line.sliced(1)), true);
        else
            addListedName(listing, QString::fromUtf8(line), false);
    }
}
