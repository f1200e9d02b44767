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

} // namespace

TEST(ZipPackage, FilesInPiecesJoinIntoStreamsEveryReaderTakes)
{
    TempFolder temp;
    struct File {
        const char* name;
        QByteArray bytes;
        int method;
    };
    const File files[] = {
        {"empty.txt", {}, 0},
        {"one_piece.txt", text(MiB), 8},
        {"piece_and_a_byte.txt", text(MiB + 1), 8},
        {"five_pieces.pmg", text(5 * MiB - 17), 8},
        {"noise.dds", noise(3 * MiB + 5), 0},
    };
    QList<PackedFile> packed;
    qsizetype expectedSize = 22; // the end record
    for (const File& file : files) {
        const QString path = temp.file(QStringLiteral("in/") + QString::fromLatin1(file.name));
        writeBytes(path, file.bytes);
        packed.append({QString::fromLatin1(file.name), path, file.bytes.size()});
        expectedSize += 30 + 46 + 2 * qsizetype(strlen(file.name))
            + (file.method == 8 ? deflatedSize(file.bytes) : file.bytes.size());
    }
    const QString archive = temp.file(QStringLiteral("out.scs"));
    ASSERT_TRUE(writeZipPackage(archive, packed, {}));

    const QList<ZipMember> members = readZip(archive);
    ASSERT_EQ(members.size(), std::size(files));
    for (qsizetype i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_EQ(members[i].name, QString::fromLatin1(files[i].name));
        EXPECT_EQ(members[i].method, files[i].method);
        EXPECT_TRUE(members[i].bytes == files[i].bytes);
    }
    // The pieces cost next to nothing against one pass over each file.
    EXPECT_LE(QFileInfo(archive).size(), expectedSize + expectedSize / 100);
    EXPECT_GE(QFileInfo(archive).size(), expectedSize - expectedSize / 100);

#ifndef Q_OS_WIN
    // Info-ZIP's own test of every member, a third reader.
    if (const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip")); !unzip.isEmpty()) {
        QProcess process;
        process.start(unzip, {QStringLiteral("-tq"), archive});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
#endif
}

TEST(ZipPackage, EachKindOfFileIsPackedTheWayThatPaysOff)
{
    // An uncompressed texture with grain: zlib's quickest level deflates it
    // smaller than its usual one, in a fraction of the time.
    QByteArray grain(256 * 1024, Qt::Uninitialized);
    quint32 seed = 1;
    for (qsizetype i = 0; i < grain.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        grain[i] = static_cast<char>(((i % 1024) / 4 + i / 4096 + ((seed >> 16) & 7)) & 0xff);
    }
    const struct {
        const char* label;
        QByteArray sample;
        DeflateChoice choice;
    } cases[] = {
        {"nothing", {}, DeflateChoice::Store},
        {"too small to gain", "SiiNunit\r\n{\r\n}\r\n", DeflateChoice::Store},
        {"a picture or sound, compressed already", noise(64 * 1024), DeflateChoice::Store},
        {"text", text(64 * 1024), DeflateChoice::Thorough},
        {"a texture with grain", grain, DeflateChoice::Fast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(chooseDeflate(c.sample), c.choice);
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
