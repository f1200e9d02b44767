/*
 * Checks how a FolderArchive treats symbolic links: those leading out of the folder are as good as
 * absent, while one that stays inside reads like a file. It relies on QFile::link making symbolic
 * links, which it does on Unix but not on Windows.
 */
#include "ArchiveTestSupport.h"

#include "base/TrinketeerError.h"
#include "gamedata/FolderArchive.h"
#include "support/Printers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FolderArchive, FollowsNoLinkOutOfItsFolder)
{
    TempFolder temp;
    writeBytes(temp.file(u"outside/secret.txt"_s), "secret");
    writeBytes(temp.file(u"mod/def/a.sii"_s), "a");
    const QString mod = temp.file(u"mod"_s);
    // One link to a folder and one to a file, both with targets beside mod.
    ASSERT_TRUE(QFile::link(temp.file(u"outside"_s), temp.file(u"mod/def/out"_s)));
    ASSERT_TRUE(QFile::link(temp.file(u"outside/secret.txt"_s), temp.file(u"mod/def/secret.txt"_s)));
    // A link that stays inside is an ordinary name.
    ASSERT_TRUE(QFile::link(temp.file(u"mod/def/a.sii"_s), temp.file(u"mod/def/b.sii"_s)));

    FolderArchive archive(mod);
    EXPECT_FALSE(archive.isFolder(u"def/out"_s));
    EXPECT_FALSE(archive.isFile(u"def/out/secret.txt"_s));
    EXPECT_FALSE(archive.isFile(u"def/secret.txt"_s));
    EXPECT_EQ(archive.list(u"def/out"_s), std::nullopt);
    // Neither out nor secret.txt is listed, so a listing offers no name that read would then
    // refuse.
    EXPECT_EQ(archive.list(u"def"_s), (FolderListing{{}, {u"a.sii"_s, u"b.sii"_s}}));
    EXPECT_EQ(errorOf([&] { archive.read(u"def/secret.txt"_s); }),
              readErrorText(mod, u"def/secret.txt"_s, u"パスが無効です。"_s));
    EXPECT_EQ(archive.read(u"def/b.sii"_s), "a");
}
