// SPDX-License-Identifier: GPL-3.0-or-later
#include "TruckListLines.h"

#include "base/ProgramFolder.h"
#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"
#include "trucks/TruckListFile.h"
#include "trucks/TruckListSplitter.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// Checks the way of a truck list from bytes to entries, then how lists are loaded, shipped and
// installed. The table feeds the same bytes to splitTruckList directly and to readTruckList
// through a file, and both have to give the same entries. The loading tests show that
// loadTruckList appends to the caller's list and copes with a missing file or a folder, where
// readTruckList throws. The last tests compare the lists in the source tree with fixed names and
// follow both games' lists into a user's folder.
TEST_P(TruckListLines, FromBytesAndFromAFile)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitTruckList(c.bytes), c.entries);

    TempFolder temp;
    const QString path = temp.file(QStringLiteral("Trucks.txt"));
    writeBytes(path, c.bytes);
    EXPECT_EQ(readTruckList(path), c.entries);
}

// Cases of bytes that read the same in every narrow encoding; those that
// depend on it are in TruckListFileTest_posix.cpp (UTF-8) and
// TruckListFileTest_windows.cpp (code page 932).
INSTANTIATE_TEST_SUITE_P(
    Table, TruckListLines,
    ::testing::Values(
        SplitCase{"empty file", "", {}}, SplitCase{"CR LF", "daf.xf\r\nman.tgx\r\n", {"daf.xf", "man.tgx"}},
        SplitCase{"LF", "daf.xf\nman.tgx\n", {"daf.xf", "man.tgx"}},
        SplitCase{"CR", "daf.xf\rman.tgx\r", {"daf.xf", "man.tgx"}},
        SplitCase{"mixed breaks", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        SplitCase{"a CR CR b", "a\r\rb", {"a", "", "b"}}, SplitCase{"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        SplitCase{"a single break", "\r\n", {""}}, SplitCase{"one line without a break", "a", {"a"}},
        SplitCase{"empty lines between breaks", "a\n\n\nb\n", {"a", "", "", "b"}},
        SplitCase{"blanks and tabs stay", " daf.xf \t\r\n", {" daf.xf \t"}},
        SplitCase{"duplicates stay", "a\na\n", {"a", "a"}},
        SplitCase{"CR LF split across the buffer", padTo(1023) + "\r\nb", {QString(padTo(1023)), "b"}},
        SplitCase{"CR at the buffer end, CR next", padTo(1023) + "\r\rb", {QString(padTo(1023)), "", "b"}},
        SplitCase{"CR as the last byte of a full buffer", padTo(1023) + "\r", {QString(padTo(1023))}},
        SplitCase{"LF opening the second buffer", padTo(1024) + "\nb", {QString(padTo(1024)), "b"}},
        SplitCase{"a line longer than the buffer", padTo(3000) + "\r\nb", {QString(padTo(3000)), "b"}},
        // A list saved as UTF-8 with a mark reads the same in every code page.
        SplitCase{"UTF-8 byte-order mark skipped",
                  "\xEF\xBB\xBF"
                  "daf.xf\r\nb",
                  {"daf.xf", "b"}},
        SplitCase{"UTF-8 byte-order mark alone", "\xEF\xBB\xBF", {}},
        SplitCase{"UTF-8 byte-order mark before an empty line", "\xEF\xBB\xBF\r\na", {"", "a"}}),
    ByLabel());

TEST(TruckListLoading, MissingFilesAreCreatedEmpty)
{
    TempFolder temp;
    QStringList list;
    // The folder ends in a slash here and has none in the tests below; loadTruckList has to accept
    // both.
    loadTruckList(temp.path() + u'/', QStringLiteral("Trucks.txt"), list);
    loadTruckList(temp.path() + u'/', QStringLiteral("UserTrucks.txt"), list);

    EXPECT_TRUE(list.isEmpty());
    for (const char* name : {"Trucks.txt", "UserTrucks.txt"}) {
        const QFileInfo info(temp.file(QLatin1String(name)));
        EXPECT_TRUE(info.isFile()) << name;
        // The size is checked as well as the existence, because a created file holding even one
        // line break would load as an empty entry.
        EXPECT_EQ(info.size(), 0) << name;
    }
}

TEST(TruckListLoading, BothFilesAppendInOrderWithDuplicates)
{
    TempFolder temp;
    writeBytes(temp.file(QStringLiteral("Trucks.txt")), "x\r\ny\r\n");
    writeBytes(temp.file(QStringLiteral("UserTrucks.txt")), "y\nz");
    // An entry from before the calls shows that loading adds to the list and does not replace it.
    QStringList list{QStringLiteral("already")};

    loadTruckList(temp.path(), QStringLiteral("Trucks.txt"), list);
    loadTruckList(temp.path(), QStringLiteral("UserTrucks.txt"), list);

    // The first file adds x and y, the second y and z, and the y they share stays twice. The extra
    // parentheses keep the macro from taking the commas in the braces as separate arguments.
    EXPECT_EQ(list, (QStringList{"already", "x", "y", "y", "z"}));
}

TEST(TruckListLoading, AFolderInTheWayIsIgnored)
{
    TempFolder temp;
    // The name is taken by a folder, so the file can be neither read nor created. Loading has to
    // give up quietly and leave both the list and the folder as they were.
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("UserTrucks.txt")));
    QStringList list{QStringLiteral("x")};

    loadTruckList(temp.path(), QStringLiteral("UserTrucks.txt"), list);

    EXPECT_EQ(list, QStringList{QStringLiteral("x")});
    EXPECT_TRUE(QFileInfo(temp.file(QStringLiteral("UserTrucks.txt"))).isDir());
}

TEST(ReadTruckList, UnreadablePathNamesPathAndReason)
{
    TempFolder temp;
    // Two ways to fail: a path where nothing exists, and a folder, which exists but cannot be read
    // as a list.
    for (const QString& path : {temp.file(QStringLiteral("missing.txt")), temp.path()}) {
        try {
            readTruckList(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const TrinketeerError& error) {
            // The message shows the path with the system's own separators, so the expected text
            // has to be converted the same way or it would not match on Windows.
            const QString start = QStringLiteral("ファイル \"%1\" を開けません。").arg(QDir::toNativeSeparators(path));
            EXPECT_TRUE(error.message().startsWith(start)) << error.message().toStdString();
            // The fixed text alone is not enough. The reason's wording depends on the system, so
            // only its presence is checked.
            EXPECT_GT(error.message().size(), start.size()) << "the reason is missing";
        }
    }
}

TEST(ShippedTruckList, HoldsTheKnownTrucksInOrder)
{
    // The order counts as well as the names, since the two lists are compared position by
    // position.
    const QStringList expected
        = QStringLiteral(
              "daf.2021 daf.xd daf.xf daf.xf_euro6 iveco.hiway iveco.stralis iveco.sway man.tgx man.tgx_2020 "
              "man.tgx_euro6 mercedes.actros mercedes.actros2014 renault.etech_t renault.magnum renault.premium "
              "renault.t scania.r scania.r_2016 scania.s_2016 scania.s_2024e scania.streamline volvo.fh16 "
              "volvo.fh16_2012 volvo.fh_2021 volvo.fh_2024")
              .split(u' ');
    const QString path = QStringLiteral(TRINKETEER_SOURCE_FOLDER "/data/Trucks.txt");
    EXPECT_EQ(readTruckList(path), expected);
    // The entries alone cannot show this, because LF breaks and a last line without a break read
    // the same. With 25 trucks there have to be 25 CR LF pairs; a missing final one would give 24.
    EXPECT_EQ(readBytes(path).count("\r\n"), expected.size()) << "CR LF after every line";
}

TEST(ShippedTruckList, HoldsTheKnownAtsTrucksInOrder)
{
    const QStringList expected
        = QStringLiteral(
              "freightliner.cascadia2019 intnational.9900i intnational.lonestar intnational.lt kenworth.t680 "
              "kenworth.t680_2022 kenworth.w900 mack.anthem mack.pinnacle peterbilt.389 peterbilt.579 "
              "volvo.vnl volvo.vnl2018 volvo.vnl2025 volvo.vnr_e westernstar.49x westernstar.57x "
              "westernstar.5700xe")
              .split(u' ');
    // The file name comes from truckListNames, so the test also fails when the shipped file and
    // the name used by the program drift apart.
    const QString path = QStringLiteral(TRINKETEER_SOURCE_FOLDER "/data/") + truckListNames(Game::Ats).list;
    EXPECT_EQ(readTruckList(path), expected);
    // The same rule as for the other game's list, here with 18 entries and 18 pairs.
    EXPECT_EQ(readBytes(path).count("\r\n"), expected.size()) << "CR LF after every line";
}

// The program's folder seeds each game's shipped list under the name that
// the game's lists go by.
TEST(ShippedTruckList, EachGamesListSeedsAnInstalledCopysUserFolder)
{
    TempFolder root;
    ProgramLocations locations;
    locations.executableFolder = root.file(QStringLiteral("bin"));
    locations.userFolder = root.file(QStringLiteral("config/trinketeer"));
    // Only one list is named here, but the lists of both games are written into its folder below
    // and both are expected in the user's folder.
    locations.installedTruckList = root.file(QStringLiteral("share/trinketeer/Trucks.txt"));
    // Only the executable's folder is made here. The user's folder is not, so the lists read from
    // it below have to come from prepareProgramFolder.
    QDir().mkpath(locations.executableFolder);
    // Each list holds its own game's code in place of trucks, so a copy that mixed up the two
    // games would show in the bytes.
    for (const Game game : {Game::Ets2, Game::Ats})
        writeBytes(root.file(QStringLiteral("share/trinketeer/") + truckListNames(game).list), gameCode(game).toUtf8());

    // An assertion that stops the test, since the checks below read from the folder that this call
    // fills.
    ASSERT_EQ(prepareProgramFolder(locations), locations.userFolder);
    for (const Game game : {Game::Ets2, Game::Ats}) {
        const TruckListNames names = truckListNames(game);
        EXPECT_EQ(readBytes(QDir(locations.userFolder).filePath(names.list)), gameCode(game).toUtf8());
        // The shipped list comes before the user's own, and both paths lie in the user's folder,
        // not beside the installed list.
        EXPECT_EQ(defaultTruckListFiles(locations, names.list, names.userList),
                  (QStringList{QDir(locations.userFolder).filePath(names.list),
                               QDir(locations.userFolder).filePath(names.userList)}));
    }
}
