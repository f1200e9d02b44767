// SPDX-License-Identifier: GPL-3.0-or-later
// KeyValueFile on Windows: a failed writeBack, where Linux uses a file-size
// limit, comes from a settings file that another program holds open.
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <windows.h>

// Saves over a settings file while a second handle on it blocks the replacement, then checks that
// the error names the path and that the folder still holds just the old file with its old bytes.
// The store is filled before that handle opens, so the step that fails inside the try block is
// writeBack.
TEST(KeyValueFile, AFailedWriteBackLeavesTheOldFileExactlyAsItWas)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("settings.ini"));
    const QByteArray old = "\xEF\xBB\xBF[S]\r\nK=old\r\n\r\n";
    writeBytes(path, old);

    KeyValueFile store(path);
    store.writeText(QStringLiteral("S"), QStringLiteral("K"), QString(1000, u'x'));
    // FILE_SHARE_DELETE is left out of the share mode: Windows then refuses to delete, rename or
    // replace the file for as long as this handle is open.
    const HANDLE holder
        = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    try {
        store.writeBack();
        ADD_FAILURE() << "writeBack did not fail";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
    }
    ::CloseHandle(holder);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("settings.ini")})
        << "no temporary file may stay behind";
}
