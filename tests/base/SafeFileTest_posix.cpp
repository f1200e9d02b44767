// SPDX-License-Identifier: GPL-3.0-or-later
// ReplaceFile tests that need POSIX calls: modes, links, giving up root.
#include "base/MakeFolders.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "support/TestFiles.h"
#include "support/WithoutRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks what replacing a file keeps: its mode, the link that leads to it, and a refusal to touch
// a read-only file. Both ways of writing are covered, replaceFile in one call and PendingFile with
// a commit. The helpers read modes, the umask and the files in a folder, so that the expected mode
// follows the environment and leftovers show up. The read-only case runs in a child without root,
// which reports by its exit status.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    // 0 marks a file that cannot be read about; it matches none of the modes expected below.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Drops the file type bits and keeps the permissions with the set-id and sticky bits.
    return info.st_mode & 07777;
}

// The umask can be read only by setting it, so it is 0 for a moment and then put back. This holds
// for the whole process, so no other thread should make files meanwhile.
mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System);
}

} // namespace

TEST(ReplaceFile, ANewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn)
{
    TempFolder folder;
    const QString fresh = folder.file(QStringLiteral("new.sii"));
    replaceFile(fresh, "new");
    EXPECT_EQ(readBytes(fresh), QByteArray("new"));
    // With a umask of 022 this is 0644; a temporary file's private mode must not remain.
    EXPECT_EQ(modeOf(fresh), 0666 & ~currentUmask());

    const QString kept = folder.file(QStringLiteral("kept.sii"));
    writeBytes(kept, "old and longer");
    // 0604 differs from the 0644 that a umask of 022 would give a new file, so a mode that was not
    // carried over is noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0604), 0);
    replaceFile(kept, "new", FileSync::Unsynced);
    EXPECT_EQ(readBytes(kept), QByteArray("new"));
    EXPECT_EQ(modeOf(kept), 0604u);

    EXPECT_EQ(filesIn(folder.path()), (QStringList{QStringLiteral("kept.sii"), QStringLiteral("new.sii")}))
        << "no temporary file may stay behind";
}

TEST(ReplaceFile, ThroughALinkTheFileItPointsToIsReplaced)
{
    TempFolder folder;
    const QString real = folder.file(QStringLiteral("real.sii"));
    const QString link = folder.file(QStringLiteral("link.sii"));
    writeBytes(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    replaceFile(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(real), QByteArray("new"));

    // A link that points nowhere is replaced by the file itself.
    const QString dangling = folder.file(QStringLiteral("dangling.sii"));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("nowhere")), dangling));
    replaceFile(dangling, "new");
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(readBytes(dangling), QByteArray("new"));
    // Replacing the dangling link must not create the file it names.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("nowhere"))));
}

TEST(ReplaceFile, AReadOnlyFileIsRefusedNotReplaced)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("locked.sii"));
    writeBytes(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Renaming over a file needs write permission on the folder, not on the file. With the folder
    // open to the child, the refusal can come only from the file's own 0444.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);

    const int status = runWithoutRoot([&] {
        try {
            replaceFile(path, "new");
        } catch (const TrinketeerError& e) {
            return e.message().startsWith(fileCreateErrorText(path, QString())) ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0) << "1: replaced, 2: the message lacks the path, 3: could not give up root";
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("locked.sii")});
}

TEST(PendingFile, AReplacedFileKeepsItsModeAndALinkItsTarget)
{
    TempFolder folder;
    const QString real = folder.file(QStringLiteral("real.scs"));
    writeBytes(real, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = folder.file(QStringLiteral("link.scs"));
    ASSERT_TRUE(QFile::link(real, link));

    // Given the link, the pending file must take the mode of the file behind it and replace that
    // one, or the link would turn into a plain file.
    PendingFile pending(link);
    writeBytes(pending.path(), "new");
    pending.commit();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(real), QByteArray("new"));
    EXPECT_EQ(modeOf(real), mode_t(0640));

    const QString fresh = folder.file(QStringLiteral("fresh.scs"));
    PendingFile created(fresh);
    // Nothing was written, so this commits an empty file; its mode must still be the usual one.
    created.commit();
    EXPECT_EQ(modeOf(fresh), mode_t(0666 & ~currentUmask()));
}
