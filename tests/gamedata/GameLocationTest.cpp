// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/GameLocation.h"
#include "gamedata/Vdf.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

// A VDF text and the library folders expected from it, in order. The label names the case in the
// test's name and in failure messages.
struct VdfCase {
    const char* label;
    const char* text;
    QStringList folders;
};

void PrintTo(const VdfCase& c, std::ostream* os)
{
    *os << c.label;
}

class LibraryFolders : public ::testing::TestWithParam<VdfCase> {};

TEST_P(LibraryFolders, AreReadFromTheVdfText)
{
    EXPECT_EQ(steamLibraryFolders(QString::fromUtf8(GetParam().text)), GetParam().folders);
}

// In the older form the numbered keys hold the path directly, and other keys such as
// TimeNextStatsReport give no folder; backslashes come out as slashes. In the hand-written case
// "/a/b/../lib" is tidied to "/a/lib", which the second entry repeats, so it is listed once, and
// the entry without a path is skipped. The text that is cut off keeps its finished entry, and a
// list under another root key than libraryfolders gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, LibraryFolders,
    ::testing::Values(
        VdfCase{"today's form",
                "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/m/.local/share/Steam\"\n"
                "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"227300\"\t\t\"1234\"\n\t\t}\n\t}\n"
                "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n\t}\n}\n",
                {QStringLiteral("/home/m/.local/share/Steam"), QStringLiteral("/mnt/games/SteamLibrary")}},
        VdfCase{"the older form, with Windows paths and escapes",
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1690000000\"\n"
                "\t\"ContentStatsID\"\t\t\"-123\"\n\t\"1\"\t\t\"D:\\\\SteamLibrary\"\n"
                "\t\"2\"\t\t\"E:\\\\Games\\\\Steam \\\"2\\\"\"\n}\n",
                {QStringLiteral("D:/SteamLibrary"), QStringLiteral("E:/Games/Steam \"2\"")}},
        VdfCase{"comments, conditions, unquoted words, key case, repeats",
                "// written by hand\nlibraryfolders { [$WIN32]\n 0 { PATH /a/b/../lib } \"1\" { \"path\" \"/a/lib\" }\n"
                "\"2\" { \"label\" \"no path\" }\n}\n",
                {QStringLiteral("/a/lib")}},
        VdfCase{"cut off in the middle",
                "\"libraryfolders\"\n{\n\"0\"\n{\n\"path\" \"/x\"\n}\n\"1\"\n{\n\"pa",
                {QStringLiteral("/x")}},
        VdfCase{"not a library list", "\"config\" { \"0\" { \"path\" \"/nope\" } }", {}},
        VdfCase{"nothing at all", "", {}}, VdfCase{"braces only", "{{{{}}}}}}}}{{{{\"", {}}),
    ByLabel());

TEST(Vdf, DeepNestingDoesNotExhaustTheStack)
{
    // 100,000 blocks, each opened inside the one before and none of them closed. A reader that
    // called itself for each level would run out of stack here, and so could the release of its
    // result at the end of the test.
    const QString deep = QStringLiteral("\"a\" {").repeated(100000);
    const std::vector<VdfNode> nodes = readVdf(deep);
    // Stops before nodes[0] is touched if the count is wrong. Only the outermost block is at the
    // top level.
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(nodes[0].isBlock);
}

namespace {

// A library folder holding the game (with an archive) or only an empty folder for it.
void makeLibrary(const QString& library, Game game, bool withArchive)
{
    // The folder is made in both cases; base.scs alone marks the difference between a game that is
    // installed and one that left an empty folder.
    const QString folder = library + QStringLiteral("/steamapps/common/") + gameFolderName(game);
    QDir().mkpath(folder);
    if (withArchive)
        writeBytes(folder + QStringLiteral("/base.scs"), "SCS#");
}

} // namespace

TEST(GameLocation, FindsTheGameInTheFirstLibraryThatHoldsIt)
{
    TempFolder home;
    // The order of this list matters below: an earlier Steam folder wins over a later one.
    const QStringList steam = linuxSteamFolders(home.path());
    ASSERT_EQ(steam,
              (QStringList{home.file(QStringLiteral(".steam/steam")), home.file(QStringLiteral(".local/share/Steam")),
                           home.file(QStringLiteral(".var/app/com.valvesoftware.Steam/.local/share/Steam")),
                           home.file(QStringLiteral("snap/steam/common/.local/share/Steam"))}));
    const QString second = home.file(QStringLiteral("second library"));
    const QString third = home.file(QStringLiteral("third"));
    makeLibrary(steam[1], Game::Ets2, false); // an uninstalled game leaves its folder behind
    makeLibrary(second, Game::Ets2, true);
    makeLibrary(third, Game::Ets2, true);
    makeLibrary(third, Game::Ats, true);
    // The list lies in the second Steam folder and names that folder itself as well as the two
    // other libraries, second before third.
    writeBytes(
        steam[1] + QStringLiteral("/steamapps/libraryfolders.vdf"),
        QStringLiteral(
            "\"libraryfolders\" { \"0\" { \"path\" \"%1\" } \"1\" { \"path\" \"%2\" } \"2\" { \"path\" \"%3\" } }")
            .arg(steam[1], second, third)
            .toUtf8());

    // steam[0] does not exist yet and steam[1] has only the empty folder, so the search goes on to
    // the listed libraries. Both hold this game, and second is listed first.
    EXPECT_EQ(findGameFolder(Game::Ets2, steam), second + QStringLiteral("/steamapps/common/Euro Truck Simulator 2"));
    // The search is made for each game separately: second has no folder for this one, so third is
    // the answer.
    EXPECT_EQ(findGameFolder(Game::Ats, steam), third + QStringLiteral("/steamapps/common/American Truck Simulator"));
    EXPECT_EQ(findGameFolder(Game::Ats, QStringList{steam[0]}), std::nullopt) << "~/.steam/steam does not exist here";

    // The Steam folder is a library of its own, also without a list.
    makeLibrary(steam[0], Game::Ats, true);
    // The answer moves from third to steam[0], which now exists and comes before the libraries
    // listed in steam[1].
    EXPECT_EQ(findGameFolder(Game::Ats, steam),
              QDir::cleanPath(steam[0] + QStringLiteral("/steamapps/common/American Truck Simulator")));

    // And back: the library a game folder is in, or none for one elsewhere.
    EXPECT_EQ(steamLibraryOf(*findGameFolder(Game::Ets2, steam)), second);
    // The folder names steamapps and common are recognised in other letter case too, and the
    // library is returned as it is spelled.
    const QString upper = home.file(QStringLiteral("Upper/SteamApps/Common/Euro Truck Simulator 2"));
    QDir().mkpath(upper);
    EXPECT_EQ(steamLibraryOf(upper), home.file(QStringLiteral("Upper")));
    // A library's own folder, or its steamapps folder, is not a game folder, so there is no
    // library to give back and the result is empty.
    EXPECT_EQ(steamLibraryOf(home.file(QStringLiteral("second library"))), QString());
    EXPECT_EQ(steamLibraryOf(home.file(QStringLiteral("third/steamapps"))), QString());
}

TEST(GameLocation, FlatpaksAndSnapsSteamAreLookedInToo)
{
    for (const char* steamFolder :
         {".var/app/com.valvesoftware.Steam/.local/share/Steam", "snap/steam/common/.local/share/Steam"}) {
        SCOPED_TRACE(steamFolder);
        // A new home for each round, so the one Steam folder made in it is the only place the game
        // can be found.
        TempFolder home;
        makeLibrary(home.file(QString::fromLatin1(steamFolder)), Game::Ets2, true);
        EXPECT_EQ(
            findGameFolder(Game::Ets2, linuxSteamFolders(home.path())),
            home.file(QString::fromLatin1(steamFolder) + QStringLiteral("/steamapps/common/Euro Truck Simulator 2")));
    }
}

TEST(GameLocation, WindowsLooksWhereTheUserSaysSteamIsAndNowhereElse)
{
    // The fallback is the user's, like every other folder: a test's user of
    // temporary folders never reaches the machine's Program Files.
    const QString registered = QStringLiteral("D:/Games/Steam");
    const QString fallback = QStringLiteral("C:/Program Files (x86)/Steam");
    // The registered folder comes before the fallback.
    EXPECT_EQ(windowsSteamFolders(registered, fallback), (QStringList{registered, fallback}));
    // An empty string means that the folder is not known; it is left out instead of becoming an
    // empty entry.
    EXPECT_EQ(windowsSteamFolders(QString(), fallback), QStringList{fallback});
    // A trailing slash does not make it another folder, so the same place is listed once.
    EXPECT_EQ(windowsSteamFolders(fallback + u'/', fallback), QStringList{fallback});
    EXPECT_EQ(windowsSteamFolders(registered, QString()), QStringList{registered});
    EXPECT_EQ(windowsSteamFolders(QString(), QString()), QStringList());
}

TEST(GameLocation, ModFoldersAreTriedInTheGamesOrder)
{
    EXPECT_EQ(windowsModFolder(Game::Ets2, QStringLiteral("C:/Users/m/Documents")),
              QStringLiteral("C:/Users/m/Documents/Euro Truck Simulator 2/mod"));
    EXPECT_EQ(windowsModFolder(Game::Ats, QStringLiteral("C:/Users/m/Documents")),
              QStringLiteral("C:/Users/m/Documents/American Truck Simulator/mod"));
    // The native, Flatpak and Snap folders under the home come first, then the prefix inside each
    // library given, with Documents before My Documents. The paths are only put together: nothing
    // here exists on disk.
    EXPECT_EQ(linuxModFolders(Game::Ats, QStringLiteral("/home/m"), {QStringLiteral("/games/lib")}),
              (QStringList{
                  QStringLiteral("/home/m/.local/share/American Truck Simulator/mod"),
                  QStringLiteral("/home/m/.var/app/com.valvesoftware.Steam/.local/share/American Truck Simulator/mod"),
                  QStringLiteral("/home/m/snap/steam/common/.local/share/American Truck Simulator/mod"),
                  QStringLiteral("/games/lib/steamapps/compatdata/270880/pfx/drive_c/users/steamuser/Documents/"
                                 "American Truck Simulator/mod"),
                  QStringLiteral("/games/lib/steamapps/compatdata/270880/pfx/drive_c/users/steamuser/My Documents/"
                                 "American Truck Simulator/mod")}));
}

#ifndef Q_OS_WIN
// The running system's rule on a home the test writes: the first mod folder
// that is there, a Proton prefix's in a library the Steam folder lists.
TEST(GameLocation, TheDefaultModFolderIsTheFirstThatIsThere)
{
    TempFolder home;
    // Only home is set, and the Steam folders and mod folders are worked out from it.
    UserFolders user;
    user.home = home.path();
    EXPECT_EQ(defaultModFolder(Game::Ets2, user), QString()) << "an empty home has none";

    const QString library = home.file(QStringLiteral("games"));
    // Only the list is written, not the library it names, so the Steam folder exists before any
    // mod folder does.
    writeBytes(home.file(QStringLiteral(".local/share/Steam/steamapps/libraryfolders.vdf")),
               "\"libraryfolders\" { \"0\" { \"path\" \"" + library.toUtf8() + "\" } }");
    const QString proton
        = library
        + QStringLiteral(
              "/steamapps/compatdata/227300/pfx/drive_c/users/steamuser/Documents/Euro Truck Simulator 2/mod");
    QDir().mkpath(proton);
    // Found through the list in the home's Steam folder. The same call gave nothing before the
    // folder was made, so the result is worked out afresh each time.
    EXPECT_EQ(defaultModFolder(Game::Ets2, user), proton);
    EXPECT_EQ(defaultModFolder(Game::Ats, user), QString()) << "another game's prefix";

    const QString native = home.file(QStringLiteral(".local/share/Euro Truck Simulator 2/mod"));
    QDir().mkpath(native);
    // The prefix's folder is still there, but the native one comes earlier in the order and takes
    // over.
    EXPECT_EQ(defaultModFolder(Game::Ets2, user), native);
}
#endif

TEST(GameLocation, WorkshopItemsAreEachLibrarysItemsOfTheGame)
{
    TempFolder temp;
    const QString first = temp.file(QStringLiteral("one"));
    const QString second = temp.file(QStringLiteral("two"));
    // 200 is made before 100, so the order expected below cannot come from the order of creation.
    // One item belongs to the other game and must not be mixed in.
    for (const QString& item : {first + QStringLiteral("/steamapps/workshop/content/227300/200"),
                                first + QStringLiteral("/steamapps/workshop/content/227300/100"),
                                first + QStringLiteral("/steamapps/workshop/content/270880/300"),
                                second + QStringLiteral("/steamapps/workshop/content/227300/50")})
        QDir().mkpath(item);
    // A plain file among the items, which must not be taken for one: only folders count.
    writeBytes(first + QStringLiteral("/steamapps/workshop/content/227300/not-an-item.txt"), "x");
    // Libraries keep the order they are given in, and the items are sorted within each, which is
    // why 50 from the second library comes last. The library "none" does not exist and simply adds
    // nothing.
    EXPECT_EQ(workshopItemFolders(Game::Ets2, {first, second, temp.file(QStringLiteral("none"))}),
              (QStringList{first + QStringLiteral("/steamapps/workshop/content/227300/100"),
                           first + QStringLiteral("/steamapps/workshop/content/227300/200"),
                           second + QStringLiteral("/steamapps/workshop/content/227300/50")}));
    EXPECT_EQ(workshopItemFolders(Game::Ats, {first}),
              QStringList{first + QStringLiteral("/steamapps/workshop/content/270880/300")});
}
