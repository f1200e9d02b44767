// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SafeFile.h"
#include "base/MakeFolders.h"
#include "base/TrinketeerError.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Checks that folders are made level by level and that a file is replaced through a second file
// beside it. PendingFile makes that second file in its constructor, lets the caller fill it by
// path, and moves it over the target in commit; destroyed without a commit, it leaves the target
// as it was. Failures arrive as TrinketeerError, whose message starts with the path that is in the
// way.
TEST(MakeFolders, MakesEveryMissingLevelAndLeavesExistingOnes)
{
    TempFolder folder;
    const QString deep = folder.file(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang"));
    makeFolders(deep);
    EXPECT_TRUE(QFileInfo(deep).isDir());
    writeBytes(deep + QStringLiteral("/duck.sii"), "kept");
    makeFolders(deep);
    EXPECT_EQ(readBytes(deep + QStringLiteral("/duck.sii")), QByteArray("kept"));

    // Adjacent separators count as one, as they do to the system.
    makeFolders(folder.file(QStringLiteral("a//b")));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("a/b"))).isDir());
}

TEST(MakeFolders, AFileInTheWayIsNamedWithTheReason)
{
    TempFolder folder;
    // The file blocks first a level in the middle, then the last one; the message must name that
    // level and not the whole path asked for.
    for (const char* blocker : {"def/vehicle", "def/vehicle/truck/daf.xf/accessory/toyhang"}) {
        const QString path = folder.file(QString::fromUtf8(blocker));
        // The first round's file at def/vehicle would block the deeper path of the second. This
        // removes the folder itself too, so it is made again.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeBytes(path, "a file");
        try {
            makeFolders(folder.file(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang")));
            ADD_FAILURE() << "made folders through the file " << blocker;
        } catch (const TrinketeerError& e) {
            const QString named = folderCreateErrorText(path, QString());
            EXPECT_TRUE(e.message().startsWith(named)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), named.size()) << "the system's reason is missing";
        }
    }
}

TEST(PendingFile, ReplacesTheTargetOnlyWhenCommitted)
{
    TempFolder folder;
    const QString target = folder.file(QStringLiteral("duck.scs"));
    writeBytes(target, "old");
    {
        PendingFile dropped(target);
        EXPECT_EQ(QFileInfo(dropped.path()).path(), folder.path()); // beside the target, for the rename
        writeBytes(dropped.path(), "half");
    }
    // The block's end destroyed the uncommitted file: the target keeps its bytes and nothing stays
    // beside it.
    EXPECT_EQ(readBytes(target), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("duck.scs")});

    {
        PendingFile pending(target);
        EXPECT_EQ(readBytes(pending.path()), QByteArray());
        // A writer that makes a file of its own and renames it over path().
        const QString own = folder.file(QStringLiteral("writer.part"));
        writeBytes(own, "new");
        // QFile::rename does not overwrite, so the pending file has to go first. After that path()
        // names a different file, and commit must take the one found there and not one it opened
        // earlier.
        ASSERT_TRUE(QFile::remove(pending.path()));
        ASSERT_TRUE(QFile::rename(own, pending.path()));
        pending.commit();
    }
    EXPECT_EQ(readBytes(target), QByteArray("new"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("duck.scs")});

    // A new target is made the same way.
    const QString fresh = folder.file(QStringLiteral("fresh.scs"));
    PendingFile pending(fresh);
    writeBytes(pending.path(), "fresh");
    pending.commit();
    // Checked while pending still exists: commit alone puts the file in place, not the destructor.
    EXPECT_EQ(readBytes(fresh), QByteArray("fresh"));
}

TEST(PendingFile, AFolderInTheWayIsRefusedBeforeAnythingIsMade)
{
    TempFolder folder;
    const QString target = folder.file(QStringLiteral("duck.scs"));
    QDir().mkpath(target);
    try {
        // The constructor must throw; an error at commit would come after the caller had written
        // everything.
        PendingFile pending(target);
        ADD_FAILURE() << "made a file to replace a folder";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().startsWith(fileCreateErrorText(target, QString()))) << e.message().toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("duck.scs")});
}
