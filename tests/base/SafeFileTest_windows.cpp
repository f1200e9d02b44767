// SPDX-License-Identifier: GPL-3.0-or-later
// ReplaceFile tests on Windows: file attributes where Linux has modes, and a
// target that another program holds open where Linux has an interrupted write.
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "support/TestFiles.h"
#include "support/UnderWine.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <windows.h>
// windows.h names a function ReplaceFile; the tests keep the Linux suite name.
#undef ReplaceFile

#include <string>

namespace {

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

DWORD attributesOf(const QString& path)
{
    return ::GetFileAttributesW(native(path).c_str());
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The error text up to the reason, as the user sees the path.
QString createErrorStart(const QString& path)
{
    return fileCreateErrorText(path, QString());
}

} // namespace

TEST(ReplaceFile, ANewFileIsWrittenAndAReplacedOneKeepsItsHiddenMark)
{
    TempFolder folder;
    const QString fresh = folder.file(QStringLiteral("new.sii"));
    replaceFile(fresh, "new");
    EXPECT_EQ(readBytes(fresh), QByteArray("new"));

    const QString hidden = folder.file(QStringLiteral("hidden.sii"));
    writeBytes(hidden, "old and longer");
    ASSERT_TRUE(::SetFileAttributesW(native(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
    replaceFile(hidden, "new", FileSync::Unsynced);
    EXPECT_EQ(readBytes(hidden), QByteArray("new"));
    EXPECT_TRUE(attributesOf(hidden) & FILE_ATTRIBUTE_HIDDEN);

    EXPECT_EQ(filesIn(folder.path()), (QStringList{QStringLiteral("hidden.sii"), QStringLiteral("new.sii")}))
        << "no temporary file may stay behind";
}

TEST(ReplaceFile, AReadOnlyFileIsRefusedNotReplaced)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("locked.sii"));
    writeBytes(path, "old");
    ASSERT_TRUE(::SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        replaceFile(path, "new");
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().startsWith(createErrorStart(path))) << e.message().toStdString();
        EXPECT_GT(e.message().size(), createErrorStart(path).size()) << "the system's reason is missing";
    }
    ::SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("locked.sii")});
}

// The Windows counterpart of the interrupted write: the new bytes are
// written and flushed, and then the replacement fails for real, because
// another program (an editor, the game) holds the target open.
TEST(ReplaceFile, ATargetHeldOpenByAnotherProgramStaysExactlyAsItWas)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.sii"));
    writeBytes(path, "old");
    const HANDLE holder = ::CreateFileW(native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    try {
        replaceFile(path, QByteArray(100000, 'x'));
        ADD_FAILURE() << "a file held open was replaced";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().startsWith(createErrorStart(path))) << e.message().toStdString();
        EXPECT_GT(e.message().size(), createErrorStart(path).size()) << "the system's reason is missing";
    }
    ::CloseHandle(holder);
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("duck.sii")}) << "no temporary file may stay behind";
}

namespace {

#ifndef SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
#define SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE 0x2
#endif

// A symbolic link (not a shell shortcut, which is what QFile::link makes on
// Windows). Without Developer Mode a user may lack the right to make one;
// the error is then ERROR_PRIVILEGE_NOT_HELD.
DWORD makeSymbolicLink(const QString& link, const QString& target)
{
    if (::CreateSymbolicLinkW(native(link).c_str(), native(target).c_str(),
                              SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return ERROR_SUCCESS;
    // Windows before 10 version 1703 does not know the flag.
    if (::GetLastError() == ERROR_INVALID_PARAMETER
        && ::CreateSymbolicLinkW(native(link).c_str(), native(target).c_str(), 0))
        return ERROR_SUCCESS;
    return ::GetLastError();
}

} // namespace

TEST(ReplaceFile, ThroughALinkTheFileItPointsToIsReplaced)
{
    if (runningUnderWine())
        GTEST_SKIP() << "needs a real Windows: Wine's CreateSymbolicLinkW reports success and makes no link";
    TempFolder folder;
    const QString real = folder.file(QStringLiteral("real.sii"));
    const QString link = folder.file(QStringLiteral("link.sii"));
    writeBytes(real, "old");
    const DWORD made = makeSymbolicLink(link, real);
    if (made == ERROR_PRIVILEGE_NOT_HELD)
        GTEST_SKIP() << "this user may not make symbolic links (turn on Developer Mode to run this test)";
    ASSERT_EQ(made, static_cast<DWORD>(ERROR_SUCCESS)) << "CreateSymbolicLinkW failed";

    replaceFile(link, "new");
    EXPECT_TRUE(attributesOf(link) & FILE_ATTRIBUTE_REPARSE_POINT) << "the link stays a link";
    EXPECT_EQ(readBytes(real), QByteArray("new"));

    // A link that points nowhere is replaced by the file itself.
    const QString dangling = folder.file(QStringLiteral("dangling.sii"));
    ASSERT_EQ(makeSymbolicLink(dangling, folder.file(QStringLiteral("nowhere"))), static_cast<DWORD>(ERROR_SUCCESS));
    replaceFile(dangling, "new");
    EXPECT_FALSE(attributesOf(dangling) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(readBytes(dangling), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("nowhere"))));
    EXPECT_EQ(filesIn(folder.path()),
              (QStringList{QStringLiteral("dangling.sii"), QStringLiteral("link.sii"), QStringLiteral("real.sii")}))
        << "no temporary file may stay behind";
}
