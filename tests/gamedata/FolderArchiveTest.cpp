/*
 * Checks that a FolderArchive answers only for names inside its folder, with a file placed just
 * beside that folder as the bait, and that its constructor refuses a folder that does not exist.
 */
#include "ArchiveTestSupport.h"

#include "base/TrinketeerError.h"
#include "gamedata/FolderArchive.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FolderArchive, NeverReadsOutsideItsFolder)
{
    TempFolder temp;
    writeBytes(temp.file(u"secret.txt"_s), "secret");
    writeBytes(temp.file(u"mod/def/a.sii"_s), "a");
    const QString mod = temp.file(u"mod"_s);
    FolderArchive archive(mod);
    // Pieces that Windows would read as a device or a stream are refused
    // everywhere, so that a mod behaves alike on both systems.
    for (const QString& path : {u"../secret.txt"_s, u"def/../../secret.txt"_s, u"con"_s, u"def/nul.sii"_s,
                                u"def/COM1"_s, u"def/a.sii:stream"_s, u"def/a.sii."_s}) {
        EXPECT_FALSE(archive.isFile(path)) << path.toStdString();
        // The reason given is an invalid path, not a missing file, although "../secret.txt" leads
        // to a file that is there.
        EXPECT_EQ(errorOf([&] { archive.read(path); }), readErrorText(mod, path, u"パスが無効です。"_s));
    }
    EXPECT_FALSE(archive.isFolder(u".."_s));
    EXPECT_EQ(archive.list(u".."_s), std::nullopt);
    // An ordinary path still works, so the refusals do not come from an archive that reads
    // nothing.
    EXPECT_EQ(archive.read(u"def/a.sii"_s), "a");
}

TEST(FolderArchive, RefusesAFolderThatIsNotThere)
{
    TempFolder temp;
    const QString missing = temp.file(u"missing"_s);
    EXPECT_EQ(errorOf([&] { FolderArchive archive(missing); }), openErrorText(missing, u"フォルダがありません。"_s));
}
