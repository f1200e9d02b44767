// SPDX-License-Identifier: GPL-3.0-or-later
// The package's zip as other programs read it: files cut into pieces that
// are deflated on several cores, and the zip64 records of a large archive.
#include "mod/ZipPackage.h"

#include "ModTestSupport.h"
#include "gamedata/Archive.h"
#include "mod/PackageCompressor.h"
#include "mod/ZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

constexpr qsizetype MiB = 1024 * 1024;

// Text that deflates well but not to nothing.
QByteArray text(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int line = 0; bytes.size() < size; ++line)
        bytes += "vertex " + QByteArray::number(line * 7 % 1009) + ' ' + QByteArray::number(line % 97) + '\n';
    bytes.truncate(size);
    return bytes;
}

// What one pass of deflate at the package's level makes of the bytes.
qsizetype deflatedSize(const QByteArray& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
              static_cast<uLong>(bytes.size()), 6);
    return static_cast<qsizetype>(size) - 6; // without zlib's header and checksum
}

// Files of every kind: empty, one piece, a piece and a byte, several pieces,
// noise of several pieces.
struct SampleFile {
    const char* name;
    QByteArray bytes;
    int method;
};

std::vector<SampleFile> sampleFiles()
{
    return {
        {"empty.txt", {}, 0},
        {"one_piece.txt", text(MiB), 8},
        {"piece_and_a_byte.txt", text(MiB + 1), 8},
        {"five_pieces.pmg", text(5 * MiB - 17), 8},
        {"noise.dds", noise(3 * MiB + 5), 0},
    };
}

// The files written into in/ and packed into out.scs.
QString packSamples(const TempFolder& temp, const std::vector<SampleFile>& files, int threads = 0)
{
    QList<PackedFile> packed;
    for (const SampleFile& file : files) {
        const QString path = temp.file(QStringLiteral("in/") + QString::fromLatin1(file.name));
        if (!QFileInfo::exists(path))
            writeBytes(path, file.bytes);
        packed.append({QString::fromLatin1(file.name), path, file.bytes.size()});
    }
    const QString archive = temp.file(QStringLiteral("out%1.scs").arg(threads));
    EXPECT_TRUE(writeZipPackage(archive, packed, {}, threads));
    return archive;
}

// What zlib's two levels make of the bytes, raw deflate without header.
qsizetype deflatedAt(const QByteArray& bytes, int level)
{
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    const auto size = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    return size;
}

} // namespace

TEST(ZipPackage, FilesInPiecesJoinIntoStreamsEveryReaderTakes)
{
    TempFolder temp;
    const std::vector<SampleFile> files = sampleFiles();
    qsizetype expectedSize = 22; // the end record
    for (const SampleFile& file : files)
        expectedSize += 30 + 46 + 2 * qsizetype(strlen(file.name))
            + (file.method == 8 ? deflatedSize(file.bytes) : file.bytes.size());
    const QString archive = packSamples(temp, files);

    const QList<ZipMember> members = readZip(archive);
    ASSERT_EQ(members.size(), files.size());
    for (qsizetype i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_EQ(members[i].name, QString::fromLatin1(files[i].name));
        EXPECT_EQ(members[i].method, files[i].method);
        EXPECT_TRUE(members[i].bytes == files[i].bytes);
    }
    // The pieces cost next to nothing against one pass over each file.
    EXPECT_LE(QFileInfo(archive).size(), expectedSize + expectedSize / 100);
    EXPECT_GE(QFileInfo(archive).size(), expectedSize - expectedSize / 100);
}

TEST(ZipPackage, InfoZipTestsEveryMember)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Info-ZIP's unzip is not part of the Windows build";
#else
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed (Debian's package unzip), so Info-ZIP cannot test the archive";
    TempFolder temp;
    const QString archive = packSamples(temp, sampleFiles());
    QProcess process;
    process.start(unzip, {QStringLiteral("-tq"), archive});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
#endif
}

TEST(ZipPackage, OneThreadAndManyWriteTheSameBytes)
{
    TempFolder temp;
    std::vector<SampleFile> files = sampleFiles();
    files.push_back({"noise_then_zeros.pmg", noise(2 * MiB + 3) + QByteArray(3 * MiB, '\0'), 8});
    const QString one = packSamples(temp, files, 1);
    const QString many = packSamples(temp, files, 4);
    const QByteArray oneBytes = readBytes(one);
    EXPECT_GT(oneBytes.size(), 3 * MiB);
    EXPECT_TRUE(oneBytes == readBytes(many));
}

TEST(ZipPackage, TheDeflateChoiceFollowsItsRule)
{
    // An uncompressed texture with grain, text, noise, and what is too small
    // to gain: the choice is whatever the rule makes of the sizes zlib gives
    // here, measured by the test itself.
    QByteArray grain(256 * 1024, Qt::Uninitialized);
    quint32 seed = 1;
    for (qsizetype i = 0; i < grain.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        grain[i] = static_cast<char>(((i % 1024) / 4 + i / 4096 + ((seed >> 16) & 7)) & 0xff);
    }
    const struct {
        const char* label;
        QByteArray sample;
    } cases[] = {
        {"too small to gain", "SiiNunit\r\n{\r\n}\r\n"},
        {"a picture or sound, compressed already", noise(64 * 1024)},
        {"text", text(64 * 1024)},
        {"a texture with grain", grain},
        {"half noise, half zeros", noise(32 * 1024) + QByteArray(32 * 1024, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const qsizetype fast = deflatedAt(c.sample, 1);
        const qsizetype thorough = deflatedAt(c.sample, 6);
        const DeflateChoice expected = double(fast) >= double(c.sample.size()) * 0.97 ? DeflateChoice::Store
            : fast <= thorough                                                        ? DeflateChoice::Fast
                                                                                      : DeflateChoice::Thorough;
        EXPECT_EQ(chooseDeflate(c.sample), expected) << "level 1: " << fast << ", level 6: " << thorough;
    }
    // Nothing at all, and noise, are the same with any deflate.
    EXPECT_EQ(chooseDeflate({}), DeflateChoice::Store);
    EXPECT_EQ(chooseDeflate(noise(64 * 1024)), DeflateChoice::Store);
}

TEST(ZipPackage, NoMemberIsLargerThanZipMakesIt)
{
    TempFolder temp;
    // 200 bytes saved at most, against the 240 that 3 MiB cost as stored blocks.
    QByteArray noiseWithAFewZeros = noise(4 * MiB);
    noiseWithAFewZeros.replace(3 * MiB + 1000, 200, QByteArray(200, '\0'));
    const std::vector<SampleFile> files{
        // The start decides nothing: noise first, then zeros, deflates.
        {"noise_then_zeros.pmg", noise(3 * MiB) + QByteArray(3 * MiB, '\0'), 8},
        {"zeros_then_noise.pmg", QByteArray(3 * MiB, '\0') + noise(3 * MiB), 8},
        {"noise.ogg", noise(4 * MiB), 0},
        // A saving smaller than the stored blocks would cost is not taken.
        {"noise_with_a_few_zeros.dds", noiseWithAFewZeros, 0},
        {"text.sii", text(3 * MiB), 8},
    };
    const QString archive = packSamples(temp, files);
    const QList<ZipMember> members = readZip(archive);
    ASSERT_EQ(members.size(), files.size());

    // Info-ZIP's own sizes where it is installed.
    QList<ZipMember> zipped;
#ifndef Q_OS_WIN
    if (const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip")); !zip.isEmpty()) {
        QProcess process;
        process.setWorkingDirectory(temp.file(QStringLiteral("in")));
        QStringList arguments{QStringLiteral("-q6X"), temp.file(QStringLiteral("zip.zip"))};
        for (const SampleFile& file : files)
            arguments.append(QString::fromLatin1(file.name));
        process.start(zip, arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        zipped = readZip(temp.file(QStringLiteral("zip.zip")));
    }
#endif
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        const ZipMember& member = members[qsizetype(i)];
        EXPECT_TRUE(member.bytes == files[i].bytes);
        EXPECT_EQ(member.method, files[i].method);
        EXPECT_LE(member.compressedSize, files[i].bytes.size());
        // Each piece after the first starts its deflate blocks afresh: a
        // few hundred bytes a mebibyte at most.
        const qint64 pieces = (files[i].bytes.size() + MiB - 1) / MiB;
        EXPECT_LE(member.compressedSize, deflatedAt(files[i].bytes, 6) + 256 * (pieces - 1));
        if (!zipped.isEmpty()) {
            EXPECT_LE(member.compressedSize, zipped[qsizetype(i)].compressedSize + 256 * (pieces - 1));
        }
    }
}

TEST(ZipPackage, MoreMembersThanTheClassicRecordsCountGetZip64Ones)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("many.scs"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ZipWriter zip(file, path);
    constexpr int Count = 70000;
    const QDateTime now = QDateTime::currentDateTime();
    const auto crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>("x"), 1));
    for (int i = 0; i < Count; ++i)
        zip.addMember(QStringLiteral("def/f%1.sii").arg(i), ZipMethod::Stored, 1, now, crc, "x");
    zip.finish();
    file.close();

#ifdef Q_OS_WIN
    const QList<ZipMember> members = readZip(path);
    ASSERT_EQ(members.size(), Count);
    EXPECT_EQ(members.last().bytes, QByteArray("x"));
#else
    // Python's reader, told only to count and to read the last member: the
    // whole of readZip takes long for this many.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                                 "print(len(z.infolist()), z.read(z.infolist()[-1]).decode())"),
                  path});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray::number(Count) + " x")
        << python.readAllStandardError().toStdString();
#endif
    // libzip, under our own archive reader.
    EXPECT_EQ(openArchive(path)->list(QStringLiteral("def"))->files.size(), Count);
}

namespace {

// A device that only counts what is written, keeping the small writes (the
// headers and records) and dropping the large ones (the data): an archive
// past 4 GiB without writing 4 GiB.
class CountingDevice : public QIODevice {
public:
    static constexpr qint64 Kept = 512 * 1024;

    bool isSequential() const override { return false; }
    qint64 size() const override { return end_; }

    // size bytes at offset, all of them from one kept write.
    QByteArray at(qint64 offset, qint64 size) const
    {
        auto it = kept_.upper_bound(offset);
        if (it == kept_.begin())
            return {};
        --it;
        if (offset + size > it->first + it->second.size())
            return {};
        return it->second.mid(offset - it->first, size);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 offset = pos();
        if (size <= Kept) {
            // Put right within an earlier write, or kept on its own.
            auto it = kept_.upper_bound(offset);
            if (it != kept_.begin() && offset + size <= std::prev(it)->first + std::prev(it)->second.size()) {
                --it;
                it->second.replace(offset - it->first, size, QByteArray(data, size));
            } else {
                kept_[offset] = QByteArray(data, size);
            }
        }
        end_ = std::max(end_, offset + size);
        return size;
    }

private:
    std::map<qint64, QByteArray> kept_;
    qint64 end_ = 0;
};

quint64 little(const QByteArray& bytes, qsizetype offset, int size)
{
    if (offset + size > bytes.size()) {
        ADD_FAILURE() << "no " << size << " bytes at " << offset << " of " << bytes.size();
        return 0;
    }
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[offset + i]);
    return value;
}

} // namespace

TEST(ZipWriter, AMemberAndOffsetsPast4GiBGoIntoZip64Fields)
{
    constexpr qint64 GiB = 1024LL * 1024 * 1024;
    constexpr qint64 BigSize = 5 * GiB + 123;
    CountingDevice device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ZipWriter zip(device, QStringLiteral("big.scs"));
    const QDateTime now = QDateTime::currentDateTime();
    zip.beginMember(QStringLiteral("big.pmg"), ZipMethod::Stored, BigSize, now);
    const QByteArray chunk(MiB, 'z');
    for (qint64 written = 0; written < BigSize; written += chunk.size())
        zip.writeData(written + chunk.size() <= BigSize ? chunk : chunk.left(BigSize - written));
    zip.endMember(0x12345678);
    const auto crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>("x"), 1));
    zip.addMember(QStringLiteral("after.sii"), ZipMethod::Stored, 1, now, crc, "x");
    zip.finish();

    // The end record: the directory's place does not fit, so it points on.
    const qint64 end = device.size();
    ASSERT_GT(end, BigSize);
    const QByteArray endRecord = device.at(end - 22, 22);
    ASSERT_EQ(little(endRecord, 0, 4), 0x06054b50u);
    EXPECT_EQ(little(endRecord, 10, 2), 2u);
    EXPECT_EQ(little(endRecord, 16, 4), 0xFFFFFFFFu);
    const QByteArray locator = device.at(end - 42, 20);
    ASSERT_EQ(little(locator, 0, 4), 0x07064b50u);
    const auto recordStart = static_cast<qint64>(little(locator, 8, 8));
    const QByteArray record = device.at(recordStart, 56);
    ASSERT_EQ(little(record, 0, 4), 0x06064b50u);
    EXPECT_EQ(little(record, 32, 8), 2u);
    const auto directoryStart = static_cast<qint64>(little(record, 48, 8));
    const auto directorySize = static_cast<qint64>(little(record, 40, 8));
    EXPECT_GT(directoryStart, BigSize);
    EXPECT_EQ(directoryStart + directorySize, recordStart);

    // The central directory: the big member's sizes, the next one's offset,
    // each in its zip64 field.
    const QByteArray first = device.at(directoryStart, 46 + 7 + 20);
    ASSERT_EQ(little(first, 0, 4), 0x02014b50u);
    EXPECT_EQ(little(first, 16, 4), 0x12345678u);
    EXPECT_EQ(little(first, 20, 4), 0xFFFFFFFFu);
    EXPECT_EQ(little(first, 24, 4), 0xFFFFFFFFu);
    EXPECT_EQ(first.mid(46, 7), QByteArray("big.pmg"));
    EXPECT_EQ(little(first, 53, 2), 1u);
    EXPECT_EQ(little(first, 57, 8), quint64(BigSize));
    EXPECT_EQ(little(first, 65, 8), quint64(BigSize));
    const QByteArray second = device.at(directoryStart + first.size(), 46 + 9 + 12);
    ASSERT_EQ(little(second, 0, 4), 0x02014b50u);
    EXPECT_EQ(little(second, 42, 4), 0xFFFFFFFFu);
    EXPECT_EQ(second.mid(46, 9), QByteArray("after.sii"));
    const auto secondOffset = static_cast<qint64>(little(second, 59, 8));
    EXPECT_GT(secondOffset, BigSize);

    // The local headers: the big one's CRC and sizes put right at the end,
    // the next one where the directory says, its byte after it.
    const QByteArray local = device.at(0, 30 + 7 + 20);
    EXPECT_EQ(little(local, 14, 4), 0x12345678u);
    EXPECT_EQ(little(local, 41, 8), quint64(BigSize));
    EXPECT_EQ(little(local, 49, 8), quint64(BigSize));
    const QByteArray after = device.at(secondOffset, 30 + 9);
    ASSERT_EQ(little(after, 0, 4), 0x04034b50u);
    EXPECT_EQ(after.mid(30), QByteArray("after.sii"));
    EXPECT_EQ(device.at(secondOffset + after.size(), 1), QByteArray("x"));
}
