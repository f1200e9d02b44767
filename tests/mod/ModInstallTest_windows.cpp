// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the running game holds its mods' packages open: an install over
// one fails, says so, and leaves it as it was.
#include "mod/ModInstall.h"

#include "base/TrinketeerError.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <windows.h>

TEST(ModInstall, APackageTheGameHoldsOpenIsNotReplacedAndTheMessageSaysWhy)
{
    TempFolder temp;
    const QString package = temp.file(QStringLiteral("duck.scs"));
    writeBytes(package, "the new package");
    const QString modFolder = temp.file(QStringLiteral("mod"));
    QDir().mkpath(modFolder);
    const QString installed = modFolder + QStringLiteral("/duck.scs");
    writeBytes(installed, "the package the game reads");
    // As a game holds an archive it reads: others may read and write, not delete.
    const HANDLE game
        = ::CreateFileW(QDir::toNativeSeparators(installed).toStdWString().c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE);
    QString message;
    try {
        installPackage(package, modFolder, [](const QString&) { return true; });
        ADD_FAILURE() << "a package held open was replaced";
    } catch (const TrinketeerError& error) {
        message = error.message();
    }
    ::CloseHandle(game);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(installed))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ほかのプログラムがこのファイルを開いています")))
        << message.toStdString();
    EXPECT_EQ(readBytes(installed), QByteArray("the package the game reads"));
    EXPECT_EQ(QDir(modFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("duck.scs")});
}
