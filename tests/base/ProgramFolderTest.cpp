// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProgramFolder.h"
#include "base/MakeFolders.h"
#include "base/TrinketeerError.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"
#include "support/WithoutRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Checks which folder the program keeps its files in, which truck lists are copied there, and
// which lists the command line program reads. Layout builds an installation below a temporary
// root, and the table test sets files and modes in it, lets a child process make the choice, and
// compares its report with the row. Two further tests call prepareProgramFolder directly, as they
// do not depend on folder modes. The three byte strings differ so that a list's content tells
// where it came from.
const QByteArray Shipped = "shipped.truck\r\n";
const QByteArray Beside = "beside.truck\r\n";
const QByteArray Mine = "mine.truck\r\n";

// The layout of an installation below a temporary root: bin/ for the
// executable, share/trinketeer/ for the installed list, config/trinketeer/
// for the user's folder.
struct Layout {
    // In here root is the parameter, the TempFolder; the member of the same name keeps just its
    // path. Only bin is made: the user's folder and the installed list stay missing until a test
    // or the program makes them, and their absence is part of several cases.
    explicit Layout(const TempFolder& root)
        : root(root.path())
    {
        locations.executableFolder = root.file(QStringLiteral("bin"));
        locations.userFolder = root.file(QStringLiteral("config/trinketeer"));
        locations.installedTruckList = root.file(QStringLiteral("share/trinketeer/Trucks.txt"));
        QDir().mkpath(locations.executableFolder);
    }
    // The temporary root differs from run to run, so paths are compared without it, as in
    // "bin/Trucks.txt".
    QString relative(const QString& path) const { return QDir(root).relativeFilePath(path); }

    QString root;
    ProgramLocations locations;
};

// A failed ASSERT leaves this function but not the caller, so the test goes on with the failure
// recorded.
void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

struct FolderCase {
    const char* label;
    bool programFolderWritable;
    bool installed;          // share/trinketeer/Trucks.txt exists
    bool listBesideProgram;  // bin/Trucks.txt exists
    bool userHasList;        // config/trinketeer/Trucks.txt exists before the start
    // The folder prepareProgramFolder must return, relative to the root.
    const char* chosen;      // "bin" or "config/trinketeer"
    QByteArray userList;     // config/trinketeer/Trucks.txt afterwards; empty: none
    QStringList cliDefaults; // defaultTruckListFiles before the start, relative to the root,
                             // with %1 for the list's name and %2 for the user's list's
};

void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.label;
}

// One game's two lists; ATS's follow exactly the rules of ETS2's.
struct ListNames {
    const char* list;
    const char* userList;
};

void PrintTo(const ListNames& names, std::ostream* os)
{
    *os << names.list;
}

// Each test gets one folder case and one game's pair of names, so both games go through the same
// rows.
class ProgramFolderChoice : public ::testing::TestWithParam<std::tuple<FolderCase, ListNames>> {};

// The choice and the preparation run in a child that gives up root; it writes
// what it saw to a file that the test then reads.
TEST_P(ProgramFolderChoice, FollowsTheFolderAndSeedsTheUsersList)
{
    const FolderCase& c = std::get<0>(GetParam());
    const QString listName = QString::fromUtf8(std::get<1>(GetParam()).list);
    const QString userListName = QString::fromUtf8(std::get<1>(GetParam()).userList);
    TempFolder root;
    Layout layout(root);
    if (c.installed) {
        writeBytes(layout.locations.installedTruckList, Shipped); // the mark of an installed copy
        // For Trucks.txt this writes the same file again; for TrucksATS.txt it adds the second
        // list beside the mark.
        writeBytes(QFileInfo(layout.locations.installedTruckList).dir().filePath(listName), Shipped);
    }
    if (c.listBesideProgram)
        writeBytes(QDir(layout.locations.executableFolder).filePath(listName), Beside);
    if (c.userHasList)
        writeBytes(QDir(layout.locations.userFolder).filePath(listName), Mine);
    // The child is no longer root and must be able to enter the root and make or change the user's
    // folder in it. The lower two exist here only if the user's list was written above.
    for (const QString& folder : {root.path(), root.file(QStringLiteral("config")), layout.locations.userFolder})
        if (QFileInfo(folder).isDir())
            setMode(folder, 0777);
    // 0555 still lets the child list and enter the folder. Root would ignore the missing write
    // permission, which is why the choice is made in the child.
    setMode(layout.locations.executableFolder, c.programFolderWritable ? 0777 : 0555);
    // Taken after the lists are laid out and with hidden entries, so that a file left over from
    // trying whether the folder is writable would show up.
    const QStringList besideBefore = QDir(layout.locations.executableFolder).entryList(QDir::AllEntries | QDir::Hidden);
    const QString report = root.file(QStringLiteral("report.txt"));

    const int status = runWithoutRoot([&] {
        // Asked before the preparation, which may copy a shipped list into the user's folder. With
        // that copy there the answer would be config/trinketeer/Trucks.txt and no longer
        // share/trinketeer/Trucks.txt.
        QStringList lines = defaultTruckListFiles(layout.locations, listName, userListName);
        try {
            // The chosen folder becomes the first line of the report, where the test takes it off
            // again.
            lines.prepend(prepareProgramFolder(layout.locations));
        } catch (const TrinketeerError&) {
            return 5;
        }
        QFile out(report);
        return out.open(QIODevice::WriteOnly) && out.write(lines.join(u'\n').toUtf8()) >= 0 ? 0 : 4;
    });
    // Comes before the ASSERT, which may end the test: without write permission on bin its entries
    // could not be removed by an ordinary user.
    setMode(layout.locations.executableFolder, 0755);
    ASSERT_EQ(status, 0) << "3: could not give up root, 4: no report, 5: threw";

    QStringList lines = QString::fromUtf8(readBytes(report)).split(u'\n');
    EXPECT_EQ(layout.relative(lines.takeFirst()), QString::fromUtf8(c.chosen));
    QStringList defaults;
    for (const QString& line : lines)
        defaults << layout.relative(line);
    QStringList expectedDefaults;
    // replace() changes the string in place, hence the copy. arg() would not do, because it fills
    // the lowest marker present: in "bin/%2" the first name would land in the place of the second.
    for (const QString& line : c.cliDefaults)
        expectedDefaults
            << QString(line).replace(QStringLiteral("%1"), listName).replace(QStringLiteral("%2"), userListName);
    EXPECT_EQ(defaults, expectedDefaults) << "what trinketeer-cli reads";

    // Looked for in the user's folder even when bin is chosen, where the row expects none.
    const QString userList = QDir(layout.locations.userFolder).filePath(listName);
    if (c.userList.isEmpty())
        EXPECT_FALSE(QFileInfo::exists(userList));
    else
        EXPECT_EQ(readBytes(userList), c.userList);
    EXPECT_EQ(QFileInfo(layout.locations.userFolder).isDir(), QString::fromUtf8(c.chosen) != QStringLiteral("bin"))
        << "the user's folder is made when it is used, and only then";
    EXPECT_EQ(QDir(layout.locations.executableFolder).entryList(QDir::AllEntries | QDir::Hidden), besideBefore)
        << "nothing is left beside the program";
}

// Patterns for the expected lists, filled in for each game: "config/trinketeer/%2" becomes
// config/trinketeer/UserTrucksATS.txt for the second one. The %2 file is expected although no test
// here writes it, whereas a missing %1 file is left out, as the last row shows.
const QString BinTrucks = QStringLiteral("bin/%1");
const QString BinUserTrucks = QStringLiteral("bin/%2");
const QString SharedTrucks = QStringLiteral("share/trinketeer/%1");
const QString UserTrucks = QStringLiteral("config/trinketeer/%1");
const QString UserUserTrucks = QStringLiteral("config/trinketeer/%2");

// Six folder cases times two pairs of names make twelve tests. The second and third rows differ
// only in whether bin is writable and expect the same result: the installed list alone sends the
// program to the user's folder. Without that list, the write permission on bin decides.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramFolderChoice,
    ::testing::Combine(
        ::testing::Values(
            FolderCase{"a build or portable copy whose folder is writable keeps everything beside it",
                       true,
                       false,
                       true,
                       false,
                       "bin",
                       {},
                       {BinTrucks, BinUserTrucks}},
            FolderCase{"an installed copy in a read-only folder moves to the user's folder with the shipped list",
                       false,
                       true,
                       false,
                       false,
                       "config/trinketeer",
                       Shipped,
                       {SharedTrucks, UserUserTrucks}},
            FolderCase{"an installed copy moves even where it may write (root in /usr/bin, a prefix in the home)",
                       true,
                       true,
                       false,
                       false,
                       "config/trinketeer",
                       Shipped,
                       {SharedTrucks, UserUserTrucks}},
            FolderCase{"the user's list, once there, is never replaced by the shipped one",
                       false,
                       true,
                       false,
                       true,
                       "config/trinketeer",
                       Mine,
                       {UserTrucks, UserUserTrucks}},
            FolderCase{"a read-only portable copy starts the user's list from the one beside it",
                       false,
                       false,
                       true,
                       false,
                       "config/trinketeer",
                       Beside,
                       {BinTrucks, UserUserTrucks}},
            FolderCase{"a read-only folder without any list gives a user folder without one",
                       false,
                       false,
                       false,
                       false,
                       "config/trinketeer",
                       {},
                       {UserUserTrucks}}),
        ::testing::Values(ListNames{"Trucks.txt", "UserTrucks.txt"}, ListNames{"TrucksATS.txt", "UserTrucksATS.txt"})),
    ByLabel());

// One call has to look at each game's list by itself: the user's Trucks.txt is there and stays,
// while TrucksATS.txt is missing and is copied. An existing user folder must not stop the copying.
TEST(ProgramFolder, AnInstalledCopySeedsEveryGamesListThatIsMissing)
{
    TempFolder root;
    Layout layout(root);
    const QString shared = QFileInfo(layout.locations.installedTruckList).dir().path();
    writeBytes(layout.locations.installedTruckList, Shipped);
    writeBytes(QDir(shared).filePath(QStringLiteral("TrucksATS.txt")), "shipped.ats\r\n");
    writeBytes(QDir(layout.locations.userFolder).filePath(QStringLiteral("Trucks.txt")), Mine);

    EXPECT_EQ(prepareProgramFolder(layout.locations), layout.locations.userFolder);
    EXPECT_EQ(readBytes(QDir(layout.locations.userFolder).filePath(QStringLiteral("Trucks.txt"))), Mine);
    EXPECT_EQ(readBytes(QDir(layout.locations.userFolder).filePath(QStringLiteral("TrucksATS.txt"))),
              "shipped.ats\r\n");
}

// A file where a folder should go stops root as well, so this needs neither a child process nor
// changed modes.
TEST(ProgramFolder, AUserFolderThatCannotBeMadeIsReported)
{
    TempFolder root;
    Layout layout(root);
    writeBytes(layout.locations.installedTruckList, Shipped);
    writeBytes(root.file(QStringLiteral("config")), "a file where the folder goes");
    try {
        prepareProgramFolder(layout.locations);
        ADD_FAILURE() << "made the user's folder through a file";
    } catch (const TrinketeerError& e) {
        // The error names config, the level that is blocked, and not config/trinketeer below it.
        // An empty reason gives the text up to the system's own words, which vary.
        EXPECT_TRUE(e.message().startsWith(folderCreateErrorText(root.file(QStringLiteral("config")), QString())))
            << e.message().toStdString();
    }
}

} // namespace
