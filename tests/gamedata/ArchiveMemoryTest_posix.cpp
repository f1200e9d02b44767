// SPDX-License-Identifier: GPL-3.0-or-later
// An archive whose tables the machine cannot hold: the reader says so,
// naming the archive, instead of ending the program. The test lowers this
// process's address-space limit for the one call (POSIX: setrlimit).
#include "base/TrinketeerError.h"
#include "gamedata/Archive.h"
#include "gamedata/ArchivePaths.h"
#include "support/ErrorOf.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <zlib.h>

namespace {

// The bytes of the address space in use now.
quint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

// A HashFS v2 archive whose entry table inflates to 64 MiB (the most an
// archive may claim) from a few kilobytes of zeros.
QByteArray archiveWithAHugeTable()
{
    const quint32 count = 1u << 22;
    const QByteArray table(qsizetype(count) * 16, '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(table.size()));
    QByteArray packed(static_cast<qsizetype>(packedSize), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(table.constData()),
              static_cast<uLong>(table.size()), 9);
    packed.resize(static_cast<qsizetype>(packedSize));
    QByteArray bytes(49, '\0');
    bytes.replace(0, 4, "SCS#");
    putU16(bytes, 4, 2);
    bytes.replace(8, 4, "CITY");
    putU32(bytes, 12, count);
    putU32(bytes, 16, static_cast<quint32>(packed.size()));
    putU64(bytes, 28, 49);
    return bytes + packed;
}

} // namespace

TEST(ArchiveMemory, ATableTheMachineCannotHoldIsAnErrorNamingTheArchive)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("huge.scs"));
    writeBytes(path, archiveWithAHugeTable());
    const quint64 inUse = addressSpaceInUse();
    if (inUse == 0)
        GTEST_SKIP() << "no /proc/self/status";

    rlimit before{};
    getrlimit(RLIMIT_AS, &before);
    rlimit tight = before;
    tight.rlim_cur = inUse + 24 * 1024 * 1024; // room for the reading, not for the table
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    const QString message = errorOf([&] { openArchive(path); });
    setrlimit(RLIMIT_AS, &before);

    EXPECT_EQ(message, archiveOpenErrorText(path, outOfMemoryText()));
}
