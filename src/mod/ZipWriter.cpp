// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ZipWriter.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

// Fields writes low byte first, so this one reaches the file as 50 4B 03 04, the letters PK and
// two numbers.
constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr quint32 CentralHeaderSignature = 0x02014b50;
constexpr quint32 EndSignature = 0x06054b50;
constexpr quint32 Zip64EndSignature = 0x06064b50;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr quint16 Zip64ExtraId = 0x0001;

constexpr quint16 Version20 = 20; // deflate, plain members
constexpr quint16 Version45 = 45; // zip64
// Made on Unix, so that unzip gives the files ordinary permissions.
constexpr quint16 MadeByUnix = 3 << 8;
// Octal: a regular file that its owner may write and everyone may read. finish() shifts it into
// the upper half of the external attributes, where Unix modes belong.
constexpr quint32 RegularFileMode = 0100644;
// General purpose flag 11: the name is UTF-8.
constexpr quint16 Utf8NameFlag = 1 << 11;

// In a classic header field this value means that the real number is in the zip64 field. The tests
// against it are therefore >=: a size of exactly 4294967295 already needs zip64.
constexpr quint32 Max32 = std::numeric_limits<quint32>::max();
constexpr quint16 Max16 = std::numeric_limits<quint16>::max();
// A member this large gets the zip64 sizes in its local header from the start:
// deflate may make incompressible parts a little larger, and the local header
// is written before the compressed size is known.
constexpr qint64 LocalZip64Size = 0xF0000000LL;

// Little-endian fields, appended in order.
class Fields {
public:
    Fields& u16(quint16 value) { return put(value); }
    Fields& u32(quint32 value) { return put(value); }
    Fields& u64(quint64 value) { return put(value); }
    Fields& bytes(const QByteArray& value)
    {
        bytes_ += value;
        return *this;
    }
    const QByteArray& data() const { return bytes_; }

private:
    template <typename T>
    Fields& put(T value)
    {
        // Converting through a byte array makes the output the same on hosts of either byte order.
        char little[sizeof(T)];
        qToLittleEndian(value, little);
        bytes_.append(little, sizeof(T));
        return *this;
    }
    QByteArray bytes_;
};

// Keeps a number that fits and turns a larger one into the zip64 marker: 5 GiB becomes 0xFFFFFFFF.
// The caller must then put the real value in a zip64 field.
quint32 clamped32(qint64 value)
{
    return value >= Max32 ? Max32 : static_cast<quint32>(value);
}

bool isAscii(const QByteArray& name)
{
    // Where char is signed, a UTF-8 byte such as 0xE3 is negative and would pass as below 0x80
    // without the cast.
    return std::all_of(name.cbegin(), name.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// MS-DOS date and time in local time, as zip keeps them: from 1980 to 2107,
// to two seconds.
void dosDateTime(const QDateTime& modified, quint16& date, quint16& time)
{
    // A file without a valid time gets the current one, so its member still has a legal date.
    const QDateTime local = modified.isValid() ? modified.toLocalTime() : QDateTime::currentDateTime();
    QDate d = local.date();
    QTime t = local.time();
    if (d.year() < 1980) {
        d = QDate(1980, 1, 1);
        t = QTime(0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        t = QTime(23, 59, 58);
    }
    // Seven bits of years since 1980, four of month, five of day: 2024-03-15 gives 44 << 9 | 3 <<
    // 5 | 15 = 22639.
    date = static_cast<quint16>(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    // Seconds are halved to fit five bits, so 13:45:31 is kept as 13:45:30.
    time = static_cast<quint16>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

} // namespace

ZipWriter::ZipWriter(QIODevice& device, QString target)
    : device_(device)
    , target_(std::move(target))
    , position_(device.pos())
{
}

void ZipWriter::fail() const
{
    throw TrinketeerError(fileCreateErrorText(target_, device_.errorString()));
}

// Small writes collect in held_. One that no longer fits first sends out what is held, which keeps
// the order: with 200 KiB held, 100 KiB more flushes the 200 and is held itself, while 300 KiB
// more goes straight to the device after them.
void ZipWriter::write(const QByteArray& bytes)
{
    constexpr qsizetype Gathered = 256 * 1024;
    if (held_.size() + bytes.size() <= Gathered) {
        held_ += bytes;
    } else {
        flush();
        if (bytes.size() < Gathered)
            held_ = bytes;
        else if (!writeFully(device_, bytes))
            fail();
    }
    // Counts held bytes too, so position_ is the logical end of the archive and may be ahead of
    // the device's own position.
    position_ += bytes.size();
}

void ZipWriter::flush()
{
    if (!held_.isEmpty() && !writeFully(device_, held_))
        fail();
    held_.clear();
}

// Patches bytes already passed, then returns to position_. The flush must come first: the header
// to patch may still be in held_, and the held bytes belong at the device's present position, not
// at offset.
void ZipWriter::writeAt(qint64 offset, const QByteArray& bytes)
{
    flush();
    if (!device_.seek(offset) || !writeFully(device_, bytes) || !device_.seek(position_))
        fail();
}

void ZipWriter::writeLocalHeader(const Member& member)
{
    // The local zip64 field carries both sizes, 16 bytes, the uncompressed one first. endMember()
    // rewrites them in the same order.
    Fields extra;
    if (member.localZip64)
        extra.u16(Zip64ExtraId)
            .u16(16)
            .u64(static_cast<quint64>(member.size))
            .u64(static_cast<quint64>(member.compressedSize));
    // The part before the name is 30 bytes long. restartMember() and endMember() patch it at fixed
    // distances (method at 8, CRC at 14), so changing a field here means changing those numbers as
    // well.
    Fields header;
    header.u32(LocalHeaderSignature)
        .u16(member.localZip64 ? Version45 : Version20)
        .u16(isAscii(member.name) ? 0 : Utf8NameFlag)
        .u16(static_cast<quint16>(member.method))
        .u16(member.time)
        .u16(member.date)
        .u32(member.crc)
        .u32(member.localZip64 ? Max32 : static_cast<quint32>(member.compressedSize))
        .u32(member.localZip64 ? Max32 : static_cast<quint32>(member.size))
        .u16(static_cast<quint16>(member.name.size()))
        .u16(static_cast<quint16>(extra.data().size()))
        .bytes(member.name)
        .bytes(extra.data());
    write(header.data());
}

// Everything is known beforehand, so the header is final when written and nothing is patched
// later.
void ZipWriter::addMember(const QString& name, ZipMethod method, qint64 size, const QDateTime& modified, quint32 crc,
                          const QByteArray& data)
{
    Member member;
    member.name = name.toUtf8();
    member.method = method;
    member.size = size;
    member.compressedSize = data.size();
    member.crc = crc;
    member.offset = position_;
    // Both sizes are exact here, so the true limit decides, not the lower LocalZip64Size that
    // beginMember() needs.
    member.localZip64 = size >= Max32 || data.size() >= Max32;
    dosDateTime(modified, member.date, member.time);
    writeLocalHeader(member);
    members_.push_back(std::move(member));
    write(data);
}

void ZipWriter::beginMember(const QString& name, ZipMethod method, qint64 size, const QDateTime& modified)
{
    Member member;
    member.name = name.toUtf8();
    member.method = method;
    member.size = size;
    member.offset = position_;
    // Decided once, since a header cannot grow after data follows it. The threshold leaves
    // 268435455 bytes below the 32-bit limit for data that deflate makes larger.
    member.localZip64 = size >= LocalZip64Size;
    dosDateTime(modified, member.date, member.time);
    // CRC and compressed size are put right once the data is written.
    writeLocalHeader(member);
    // Taken after the header is written: restartMember() comes back to this place.
    member.dataOffset = position_;
    members_.push_back(std::move(member));
}

// Keeps the header's place and length and changes only its method. The device is not truncated, so
// old data beyond the end of the new stays until later writes cover it.
void ZipWriter::restartMember(ZipMethod method)
{
    Member& member = members_.back();
    member.method = method;
    member.compressedSize = 0;
    // The method sits 8 bytes into the local header.
    Fields field;
    field.u16(static_cast<quint16>(method));
    // Set before writeAt(), whose final seek goes to position_ and so leaves the device where the
    // new data begins. Bytes still held are flushed at the old place first and then written over.
    position_ = member.dataOffset;
    writeAt(member.offset + 8, field.data());
}

void ZipWriter::writeData(const QByteArray& data)
{
    // The only count of the member's compressed bytes; endMember() and finish() take the size from
    // it.
    members_.back().compressedSize += data.size();
    write(data);
}

void ZipWriter::endMember(quint32 crc)
{
    Member& member = members_.back();
    member.crc = crc;
    // Without a zip64 field in the local header there is no room for a size this large, so the
    // archive fails instead of recording a cut-off number.
    if (!member.localZip64 && (member.compressedSize >= Max32 || member.size >= Max32))
        throw TrinketeerError(fileCreateErrorText(
            target_, QStringLiteral("%1: %2 bytes").arg(QString::fromUtf8(member.name)).arg(member.compressedSize)));

    // The CRC sits 14 bytes into the local header; the sizes follow it, or
    // sit in the zip64 field after the name.
    Fields sizes;
    sizes.u32(crc);
    if (!member.localZip64)
        sizes.u32(static_cast<quint32>(member.compressedSize)).u32(static_cast<quint32>(member.size));
    // Writes 12 bytes for a plain member but only the CRC for a zip64 one, whose 32-bit sizes have
    // held the marker since beginMember().
    writeAt(member.offset + 14, sizes.data());
    if (member.localZip64) {
        Fields zip64;
        zip64.u64(static_cast<quint64>(member.size)).u64(static_cast<quint64>(member.compressedSize));
        // Skips the fixed header, the name and the field's id and length: with a name of 7 bytes
        // the sizes begin 41 bytes after the member's offset.
        writeAt(member.offset + 30 + member.name.size() + 4, zip64.data());
    }
}

// Writes one directory entry per member, in the order they were added, then the end records that
// say where the directory is.
void ZipWriter::finish()
{
    const qint64 directoryStart = position_;
    for (const Member& member : members_) {
        // Only the numbers that do not fit go into the zip64 field, in this order.
        Fields zip64;
        // A 5 GiB file deflated to 3 GiB near the start of the archive gets a field of 8 bytes
        // with its size alone; the other two numbers stay in the classic fields.
        if (member.size >= Max32)
            zip64.u64(static_cast<quint64>(member.size));
        if (member.compressedSize >= Max32)
            zip64.u64(static_cast<quint64>(member.compressedSize));
        if (member.offset >= Max32)
            zip64.u64(static_cast<quint64>(member.offset));
        Fields extra;
        if (!zip64.data().isEmpty())
            extra.u16(Zip64ExtraId).u16(static_cast<quint16>(zip64.data().size())).bytes(zip64.data());
        // A local zip64 field asks for version 4.5 even when this entry needs none.
        const quint16 needed = extra.data().isEmpty() && !member.localZip64 ? Version20 : Version45;
        Fields header;
        header.u32(CentralHeaderSignature)
            .u16(MadeByUnix | Version45)
            .u16(needed)
            .u16(isAscii(member.name) ? 0 : Utf8NameFlag)
            .u16(static_cast<quint16>(member.method))
            .u16(member.time)
            .u16(member.date)
            .u32(member.crc)
            .u32(clamped32(member.compressedSize))
            .u32(clamped32(member.size))
            .u16(static_cast<quint16>(member.name.size()))
            .u16(static_cast<quint16>(extra.data().size()))
            .u16(0) // comment
            .u16(0) // disk
            .u16(0) // internal attributes
            .u32(RegularFileMode << 16)
            .u32(clamped32(member.offset))
            .bytes(member.name)
            .bytes(extra.data());
        write(header.data());
    }
    // Measured before the end records are written, as they are not part of the directory.
    const qint64 directorySize = position_ - directoryStart;
    const auto count = static_cast<quint64>(members_.size());
    const bool zip64 = count >= Max16 || directoryStart >= Max32 || directorySize >= Max32;
    if (zip64) {
        // The locator after the zip64 end record must point back to this place.
        const qint64 recordStart = position_;
        Fields record;
        record.u32(Zip64EndSignature)
            .u64(44) // the record's size after this field
            .u16(MadeByUnix | Version45)
            .u16(Version45)
            .u32(0) // this disk
            .u32(0) // the directory's disk
            .u64(count)
            .u64(count)
            .u64(static_cast<quint64>(directorySize))
            .u64(static_cast<quint64>(directoryStart))
            .u32(Zip64LocatorSignature)
            .u32(0)
            .u64(static_cast<quint64>(recordStart))
            .u32(1); // disks
        write(record.data());
    }
    // Written in either case, since readers look for it first. With 70,000 members its counts are
    // 65535, which sends them to the zip64 record.
    Fields end;
    end.u32(EndSignature)
        .u16(0)
        .u16(0)
        .u16(count >= Max16 ? Max16 : static_cast<quint16>(count))
        .u16(count >= Max16 ? Max16 : static_cast<quint16>(count))
        .u32(clamped32(directorySize))
        .u32(clamped32(directoryStart))
        .u16(0); // comment
    write(end.data());
    // The last records may still be in held_, and without this they would never reach the device.
    flush();
}
