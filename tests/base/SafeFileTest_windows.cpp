// ReplaceFile tests on Windows: file attributes where Linux has modes, and a
// target that another program holds open where Linux has an interrupted write.
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "support/TestFiles.h"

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

TEST(ReplaceFile, ThroughALinkTheFileItPointsToIsReplaced)
{
    GTEST_SKIP() << "Linux-only: QFile::link makes a shell shortcut (.lnk) on Windows, which the file system "
                    "does not follow, and symbolic links need a privilege that a user mostly lacks";
}
