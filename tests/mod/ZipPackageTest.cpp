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
