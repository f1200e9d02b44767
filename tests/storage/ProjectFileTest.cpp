// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ProjectFile.h"
#include "ProjectFileTestSupport.h"
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"
#include "support/CaseNames.h"
#include "support/FullDefinition.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Checks the project file of one accessory, byte for byte when saved and value by value when
// loaded. Tests either save a definition or write the bytes by hand, then read the file through
// loadInto and compare the revision, the definition and the warnings. A save changes an existing
// file in place, so what the file held before matters, and some tests begin with an older file or
// save twice. A table of short files covers defaults and limits, and the last tests cover
// refusals, where both the definition and the file must stay as they were.
TEST(ProjectFile, SavesANewRevision2FileAndReadsItBack)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    AccessoryDefinition def = fullDefinition(QStringLiteral("/home/m/mods/duck"));
    def.accType = QStringLiteral("my_type");
    // Blank at both ends, which the format does not keep.
    def.extendSetting = {QStringLiteral("\tdata: \"x=1\"  "), QString()};

    saveProject(path, def);

    // The blanks around Line00 are written as they are, since trimming happens on reading. The
    // name mixes Japanese, a percent sign, a backslash and quotes, and none of them is escaped in
    // the file.
    EXPECT_EQ(readBytes(path),
              keyValueBytes({
                  "[ProjectFormat]",
                  "Revision=2",
                  "",
                  "[Data1]",
                  "BasePath=/home/m/mods/duck",
                  "Category=my_type",
                  "AccName=duck",
                  "",
                  "[Data2]",
                  "MenuName=アヒル 100% \\ \"特製\"",
                  "MenuPrice=100000",
                  "MenuUnlock=50",
                  "MenuIcon=duck_icon",
                  "MenuAftermarket=0",
                  "MenuModel=/model/duck/duck.pmd",
                  "UKEnabled=1",
                  "MenuUKModel=/model/duck/duck_uk.pmd",
                  "IncludeFile=/def/duck_common.sui",
                  "",
                  "[Data3]",
                  "Count=2",
                  "Line00=\tdata: \"x=1\"  ",
                  "Line01=",
                  "",
              }));

    const Loaded loaded = loadInto(path);
    AccessoryDefinition expected = def;
    // Only the first line changes. The saved definition cannot be compared directly, as the blanks
    // at its ends are lost in the load.
    expected.extendSetting[0] = QStringLiteral("data: \"x=1\""); // the format trims values
    EXPECT_EQ(loaded.revision, 2);
    EXPECT_EQ(loaded.def, expected);
    EXPECT_EQ(loaded.warnings, 0);
}

TEST(ProjectFile, SavingIntoARevision1FileTurnsItIntoRevision2InPlace)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("old.trnprj"));
    writeBytes(path,
               keyValueBytes({
                   "[ProjectFormat]",
                   "Revision=1",
                   "",
                   "[Data1]",
                   "BasePath=C:\\mods\\old",
                   "Category=toyhang",
                   "AccName=old_name",
                   "",
                   "[Data2]",
                   "LineCount=2",
                   "Line00=name: \"Old\"",
                   "Line01=price: 500",
                   "",
               }));
    // The type is left at its default, which the save writes as Category=toyhang.
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/mods/new");
    def.accName = QStringLiteral("new_name");
    def.menuName = QStringLiteral("New");
    def.menuPrice = 90;
    def.extendSetting = {QStringLiteral("extra")};

    saveProject(path, def);

    // Keys the two revisions share are changed where they stand, new ones are added after the last
    // key of their section, and a missing section goes at the end. The revision 1 keys LineCount,
    // Line00 and Line01 stay in [Data2].
    EXPECT_EQ(readBytes(path),
              keyValueBytes({
                  "[ProjectFormat]",
                  "Revision=2",
                  "",
                  "[Data1]",
                  "BasePath=/mods/new",
                  "Category=toyhang",
                  "AccName=new_name",
                  "",
                  "[Data2]",
                  "LineCount=2",
                  "Line00=name: \"Old\"",
                  "Line01=price: 500",
                  "MenuName=New",
                  "MenuPrice=90",
                  "MenuUnlock=0",
                  "MenuIcon=",
                  "MenuAftermarket=1",
                  "MenuModel=",
                  "UKEnabled=0",
                  "MenuUKModel=",
                  "IncludeFile=",
                  "",
                  "[Data3]",
                  "Count=1",
                  "Line00=extra",
                  "",
              }));

    const Loaded loaded = loadInto(path);
    EXPECT_EQ(loaded.revision, 2);
    EXPECT_EQ(loaded.warnings, 0);
    // The leftover revision 1 lines must not win: the name is New and the price 90, not Old and
    // 500, because Revision=2 makes the load read the named keys.
    EXPECT_EQ(loaded.def, def);
}

TEST(ProjectFile, FewerLinesOverMoreLeaveTheOldKeysBeyondCount)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("p.trnprj"));
    AccessoryDefinition def;
    def.extendSetting = {QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                         QStringLiteral("a4")};
    saveProject(path, def);
    // Three lines over five: Line00 to Line02 are replaced, Line03 and Line04 keep a3 and a4, and
    // Count drops from 5 to 3.
    def.extendSetting = {QStringLiteral("b0"), QStringLiteral("b1"), QStringLiteral("b2")};
    saveProject(path, def);

    EXPECT_EQ(readBytes(path),
              keyValueBytes({
                  "[ProjectFormat]",
                  "Revision=2",
                  "",
                  "[Data1]",
                  "BasePath=",
                  "Category=toyhang",
                  "AccName=",
                  "",
                  "[Data2]",
                  "MenuName=",
                  "MenuPrice=0",
                  "MenuUnlock=0",
                  "MenuIcon=",
                  "MenuAftermarket=1",
                  "MenuModel=",
                  "UKEnabled=0",
                  "MenuUKModel=",
                  "IncludeFile=",
                  "",
                  "[Data3]",
                  "Count=3",
                  "Line00=b0",
                  "Line01=b1",
                  "Line02=b2",
                  "Line03=a3",
                  "Line04=a4",
                  "",
              }));
    // Count alone decides how many lines are read, so a3 and a4 do not come back although they are
    // still in the file.
    EXPECT_EQ(loadInto(path).def.extendSetting, def.extendSetting);
}

TEST(ProjectFile, HundredAndOneLinesRoundTripTrimmed)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("long.trnprj"));
    AccessoryDefinition def;
    QStringList trimmed;
    // 101 lines take the index to 100, the first that needs three digits.
    for (int i = 0; i < 101; ++i) {
        def.extendSetting.append(QStringLiteral("\t\tline %1 \t ").arg(i));
        trimmed.append(QStringLiteral("line %1").arg(i));
    }
    saveProject(path, def);

    const QByteArray bytes = readBytes(path);
    // The index is padded to two digits and grows past them: Line09, Line99, Line100. The line
    // break in front makes sure the key is matched from its start.
    EXPECT_TRUE(bytes.contains("\r\nLine09=\t\tline 9 \t \r\n"));
    EXPECT_TRUE(bytes.contains("\r\nLine99=\t\tline 99 \t \r\nLine100=\t\tline 100 \t \r\n"));

    EXPECT_EQ(loadInto(path).def.extendSetting, trimmed);
}

TEST(ProjectFile, AMissingFileLoadsEveryDefaultWithoutComplaint)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("absent.trnprj"));
    // An absent file is not an error, unlike an empty one, which is refused. It reads as revision
    // 0 with the defaults of revision 2.
    const Loaded loaded = loadInto(path);
    EXPECT_EQ(loaded.revision, 0);
    EXPECT_EQ(loaded.def, revision2Defaults());
    EXPECT_EQ(loaded.warnings, 0);
    // Loading must not leave an empty file behind, which the next load would refuse.
    EXPECT_FALSE(QFile::exists(path));
}

// Only a file with one of a project's sections is one: anything else is
// refused, naming it, and changes nothing (so no path is set for a Save to
// write over it).
TEST(ProjectFile, AFileWithoutAProjectsSectionsIsRefusedNamingIt)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("not a project.trnprj"));
    const QString refusal = QStringLiteral("ファイル \"%1\" はプロジェクトファイルではありません。プロジェクトの項目 "
                                           "([ProjectFormat]、[Data1] など) がひとつもありません。")
                                .arg(QDir::toNativeSeparators(path));
    // The settings file has sections and the third case has the keys of a project, so neither is
    // enough without one of a project's own section names.
    const struct {
        const char* label;
        QByteArray bytes;
    } refused[] = {
        {"an empty file", ""},
        {"a settings file", "\xEF\xBB\xBF[Window]\r\nLeft=0\r\n\r\n[Option]\r\nLastProject=C:\\a.trnprj\r\n"},
        {"keys without a section", "BasePath=/mods\r\nAccName=duck\r\n"},
        {"plain text", "Just some notes.\r\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        writeBytes(path, c.bytes);
        // Starts from edited values instead of defaults, so that a load which resets the fields
        // before it refuses the file would be noticed.
        AccessoryDefinition def = editedDefinition();
        EXPECT_EQ(errorOf([&] { loadProject(path, def, {}); }), refusal);
        EXPECT_EQ(def, editedDefinition());
        // The refused file must also keep its bytes, as it may be someone's notes or settings.
        EXPECT_EQ(readBytes(path), c.bytes);
    }
    // A folder picked by mistake is no project either.
    AccessoryDefinition def;
    EXPECT_EQ(errorOf([&] { loadProject(folder.path(), def, {}); }),
              QStringLiteral("ファイル \"%1\" はプロジェクトファイルではありません。プロジェクトの項目 "
                             "([ProjectFormat]、[Data1] など) がひとつもありません。")
                  .arg(QDir::toNativeSeparators(folder.path())));

    // One section of a project, in any case, is enough.
    for (const char* section : {"[mod]", "[DATA3]", "[ProjectFormat]"}) {
        SCOPED_TRACE(section);
        writeBytes(path, QByteArray(section) + "\r\n");
        // The one section holds no keys, so every value is absent. The root folder must come back
        // empty, not as the edited definition had it: an accepted file replaces what was there.
        EXPECT_EQ(loadInto(path, editedDefinition()).def.rootFolder, QString());
    }
}

// One row of the table. The change starts from the defaults, so a row names only the fields its
// lines affect, and a row without notices also checks that the load tells nothing.
struct Revision2Case {
    const char* name;
    std::vector<const char*> lines; // the file after its byte-order mark
    int revision;
    std::function<void(AccessoryDefinition&)> change; // from revision2Defaults()
    QStringList notices = {};                         // what the load tells besides
};

// GoogleTest finds this by the type of its argument and prints the name when a case fails, in
// place of the raw bytes of the struct.
void PrintTo(const Revision2Case& c, std::ostream* os)
{
    *os << c.name;
}

class Revision2Values : public ::testing::TestWithParam<Revision2Case> {};

// Each row is written to a file, loaded and compared in full, so a line that changed a field its
// row does not name would fail too.
TEST_P(Revision2Values, ReadWithTheirDefaults)
{
    const Revision2Case& c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("p.trnprj"));
    // The rows are written without a byte-order mark, so the table also shows that a file does not
    // need one.
    QByteArray bytes;
    for (const char* line : c.lines)
        bytes += QByteArray(line) + "\r\n";
    writeBytes(path, bytes);

    AccessoryDefinition expected = revision2Defaults();
    // Applied to the defaults before the file is read, so the expected values owe nothing to the
    // load.
    c.change(expected);
    const Loaded loaded = loadInto(path);
    EXPECT_EQ(loaded.revision, c.revision);
    EXPECT_EQ(loaded.def, expected);
    EXPECT_EQ(loaded.warnings, 0);
    EXPECT_EQ(loaded.notices, c.notices);
}

// Many rows have no [ProjectFormat] and so read as revision 0, yet their keys are taken as those
// of revision 2. Text that is no whole number, such as yes or 12abc, leaves the default in place
// without a notice, whereas a number out of range is brought to the nearest end and told.
INSTANTIATE_TEST_SUITE_P(
    Table, Revision2Values,
    ::testing::Values(
        Revision2Case{"flag 2 is true",
                      {"[Data2]", "MenuAftermarket=2", "UKEnabled=2"},
                      0,
                      [](AccessoryDefinition& d) {
                          d.menuAftermarket = true;
                          // Any number but 0 switches a flag on. This is the field that shows it,
                          // as the aftermarket flag is on by default.
                          d.ukEnabled = true;
                      }},
        Revision2Case{"flag yes is the default",
                      {"[Data2]", "MenuAftermarket=yes", "UKEnabled=yes"},
                      0,
                      [](AccessoryDefinition&) {}},
        Revision2Case{"flag 0 unchecks",
                      {"[Data2]", "MenuAftermarket=0"},
                      0,
                      [](AccessoryDefinition& d) { d.menuAftermarket = false; }},
        Revision2Case{"hex price",
                      {"[Data2]", "MenuPrice=0x10", "MenuUnlock=$1F"},
                      0,
                      [](AccessoryDefinition& d) {
                          // Both ways of writing hexadecimal are read, 0x and the dollar sign:
                          // 0x10 is 16 and $1F is 16 + 15 = 31.
                          d.menuPrice = 16;
                          d.menuUnlock = 31;
                      }},
        Revision2Case{"price with trailing letters",
                      {"[Data2]", "MenuPrice=12abc", "MenuUnlock=5x"},
                      0,
                      [](AccessoryDefinition&) {}},
        Revision2Case{"spinner limits",
                      {"[Data2]", "MenuPrice=250000", "MenuUnlock=51"},
                      0,
                      [](AccessoryDefinition& d) {
                          // 250000 comes down to 100000 and 51 to 50. The row after this one tests
                          // the other end: -10 and 0xFFFFFFFF, which is -1 as a signed 32-bit
                          // number, both become 0, and the notice repeats the text as the file has
                          // it.
                          d.menuPrice = MenuPriceMax;
                          d.menuUnlock = MenuUnlockMax;
                      },
                      {priceNotice("250000", 100000), unlockNotice("51", 50)}},
        Revision2Case{"negative numbers, one of them in hex",
                      {"[Data2]", "MenuPrice=-10", "MenuUnlock=0xFFFFFFFF"},
                      0,
                      [](AccessoryDefinition&) {},
                      {priceNotice("-10", 0), unlockNotice("0xFFFFFFFF", 0)}},
        Revision2Case{"the spinners' own ends",
                      {"[Data2]", "MenuPrice=100000", "MenuUnlock=0"},
                      0,
                      [](AccessoryDefinition& d) { d.menuPrice = MenuPriceMax; }},
        Revision2Case{"revision 4 and lower-case names",
                      {"[projectformat]", "revision=4", "[data1]", "basepath=/r", "category=not listed"},
                      4,
                      [](AccessoryDefinition& d) {
                          // A higher revision is still read, with a notice, and is reported as 4.
                          // Section and key names match in any case, and a category outside the
                          // known ones is kept as it is.
                          d.rootFolder = QStringLiteral("/r");
                          d.accType = QStringLiteral("not listed");
                      },
                      {QStringLiteral("このプロジェクトは新しい版の Trinketeer で保存されています (リビジョン 4)。"
                                      "この版が知っている設定だけを読み込みました。保存するとリビジョン 3 "
                                      "として書き込まれ、この版が知らない設定は失われることがあります。")}},
        Revision2Case{"revision abc",
                      {"[ProjectFormat]", "Revision=abc", "[Data2]", "MenuName=n"},
                      0,
                      [](AccessoryDefinition& d) { d.menuName = QStringLiteral("n"); }},
        Revision2Case{"count 0 reads no lines", {"[Data3]", "Count=0", "Line00=x"}, 0, [](AccessoryDefinition&) {}},
        Revision2Case{
            "negative count reads no lines", {"[Data3]", "Count=-3", "Line00=x"}, 0, [](AccessoryDefinition&) {}},
        Revision2Case{"missing line keys read empty",
                      {"[Data3]", "Count=3", "Line01=b", "Line1=not the key"},
                      0,
                      [](AccessoryDefinition& d) {
                          // Count=3 makes three lines whether their keys exist or not. Line00 and
                          // Line02 are missing and read empty, and Line1 is not taken for Line01,
                          // as the name must have both digits.
                          d.extendSetting = {QString(), QStringLiteral("b"), QString()};
                      }},
        Revision2Case{"revision-1 keys are ignored",
                      {"[ProjectFormat]", "Revision=2", "[Data2]", "LineCount=1", "Line00=name: \"Old\""},
                      2,
                      [](AccessoryDefinition&) {}}),
    ByLabel());

TEST(ProjectFile, AHugeCountIsBounded)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("huge.trnprj"));
    // The largest signed 32-bit number. Without a bound, the load would try to make that many
    // lines from a file of three.
    writeBytes(path, keyValueBytes({"[Data3]", "Count=2147483647", "Line00=first"}));
    const QStringList lines = loadInto(path).def.extendSetting;
    // An assertion, since front and back below need a list that is not empty.
    ASSERT_EQ(lines.size(), MaxExtendLines);
    EXPECT_EQ(lines.front(), QStringLiteral("first"));
    EXPECT_EQ(lines.back(), QString());

    // Revision 1 has a count of its own, LineCount in [Data2], which needs the same bound. The
    // result shows only that the load ends and still finds the name in Line00.
    writeBytes(
        path,
        keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data2]", "LineCount=2147483647", "Line00=name: \"Old\""}));
    EXPECT_EQ(loadInto(path).def.menuName, QStringLiteral("Old"));
}

TEST(ProjectFile, InvalidUtf8ChangesNoFieldAndIsNotOverwritten)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("sjis.trnprj"));
    // Shift JIS bytes: 0x83 cannot begin a character in UTF-8, so the file does not decode. The
    // sections before it are valid, which is why the load must not store values until the whole
    // file has been read.
    const QByteArray sjis = "[ProjectFormat]\r\nRevision=2\r\n[Data2]\r\nMenuName=\x83\x41\x83\x68\r\n";
    writeBytes(path, sjis);

    AccessoryDefinition def = editedDefinition();
    EXPECT_EQ(errorOf([&] { loadProject(path, def, {}); }), KeyValueFile::encodingErrorText(path));
    EXPECT_EQ(def, editedDefinition());

    // A save keeps what it does not know of an existing file and so has to read it first. If that
    // fails, it stops with the same error as the load, and the user's text stays on disk.
    EXPECT_EQ(errorOf([&] { saveProject(path, def); }), KeyValueFile::encodingErrorText(path));
    EXPECT_EQ(readBytes(path), sjis);
}

TEST(ProjectFile, SaveWithoutAPathIsRefusedAndLoadDoesNothing)
{
    EXPECT_EQ(errorOf([] { saveProject(QString(), AccessoryDefinition()); }),
              QStringLiteral("プロジェクトファイルが無効です。"));

    AccessoryDefinition def = editedDefinition();
    // An empty path differs from an absent file: the load returns 0 as well, but leaves the
    // definition alone instead of setting the defaults.
    EXPECT_EQ(loadProject(QString(), def, {}), 0);
    EXPECT_EQ(def, editedDefinition());
}

TEST(ProjectFile, SaveIntoAMissingFolderNamesThePathAndCreatesNothing)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("gone/p.trnprj"));
    const QString message = errorOf([&] { saveProject(path, editedDefinition()); });
    // Only the path is looked for, so the rest of the message may change without breaking the
    // test.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    // The save must not make the folder "gone" to have a place for the file.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}
