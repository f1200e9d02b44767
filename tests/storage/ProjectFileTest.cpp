#include "storage/ProjectFile.h"
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Values that no reader would produce by itself, so every field a load
// touches or leaves alone shows.
AccessoryDefinition editedDefinition()
{
    AccessoryDefinition d;
    d.RootFolder = QStringLiteral("/edited/root");
    d.AccType = QStringLiteral("toybig");
    d.AccName = QStringLiteral("edited");
    d.MenuName = QStringLiteral("edited name");
    d.MenuPrice = 300;
    d.MenuUnlock = 3;
    d.MenuIcon = QStringLiteral("edited_icon");
    d.MenuAftermarket = false;
    d.MenuModel = QStringLiteral("/edited.pmd");
    d.UKEnabled = false;
    d.MenuUKModel = QStringLiteral("/edited_uk.pmd");
    d.ExtendSetting = {QStringLiteral("kept line")};
    d.IncludeFile = QStringLiteral("/kept.sui");
    return d;
}

// What the revision-2 reader gives for a file that holds nothing.
AccessoryDefinition revision2Defaults()
{
    AccessoryDefinition d;
    d.AccType.clear();
    return d;
}

struct Loaded {
    int revision = -1;
    AccessoryDefinition def;
    int warnings = 0;
};

Loaded loadInto(const QString& path, AccessoryDefinition start = editedDefinition())
{
    Loaded loaded;
    loaded.def = std::move(start);
    loaded.revision = loadProject(path, loaded.def, [&] { ++loaded.warnings; });
    return loaded;
}

QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TrinketeerError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(ProjectFile, SavesANewRevision2FileAndReadsItBack)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    AccessoryDefinition def;
    def.RootFolder = QStringLiteral("/home/m/mods/duck");
    def.AccType = QStringLiteral("my_type");
    def.AccName = QStringLiteral("duck_seat_long");
    def.MenuName = QStringLiteral("アヒルの座席");
    def.MenuPrice = 1250;
    def.MenuUnlock = 7;
    def.MenuIcon = QStringLiteral("duck_icon");
    def.MenuAftermarket = false;
    def.MenuModel = QStringLiteral("/model/duck/duck.pmd");
    def.UKEnabled = true;
    def.MenuUKModel = QStringLiteral("/model/duck/duck_uk.pmd");
    def.ExtendSetting = {QStringLiteral("\tdata: \"x=1\"  "), QString()};
    def.IncludeFile = QStringLiteral("/def/duck.sui");

    saveProject(path, def);

    EXPECT_EQ(readBytes(path),
              keyValueBytes({
                  "[ProjectFormat]",
                  "Revision=2",
                  "",
                  "[Data1]",
                  "BasePath=/home/m/mods/duck",
                  "Category=my_type",
                  "AccName=duck_seat_long",
                  "",
                  "[Data2]",
                  "MenuName=アヒルの座席",
                  "MenuPrice=1250",
                  "MenuUnlock=7",
                  "MenuIcon=duck_icon",
                  "MenuAftermarket=0",
                  "MenuModel=/model/duck/duck.pmd",
                  "UKEnabled=1",
                  "MenuUKModel=/model/duck/duck_uk.pmd",
                  "IncludeFile=/def/duck.sui",
                  "",
                  "[Data3]",
                  "Count=2",
                  "Line00=\tdata: \"x=1\"  ",
                  "Line01=",
                  "",
              }));

    const Loaded loaded = loadInto(path);
    AccessoryDefinition expected = def;
    expected.ExtendSetting[0] = QStringLiteral("data: \"x=1\""); // the format trims values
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
    AccessoryDefinition def;
    def.RootFolder = QStringLiteral("/mods/new");
    def.AccName = QStringLiteral("new_name");
    def.MenuName = QStringLiteral("New");
    def.MenuPrice = 90;
    def.ExtendSetting = {QStringLiteral("extra")};

    saveProject(path, def);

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
    EXPECT_EQ(loaded.def, def);
}

TEST(ProjectFile, FewerLinesOverMoreLeaveTheOldKeysBeyondCount)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("p.trnprj"));
    AccessoryDefinition def;
    def.ExtendSetting = {QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                         QStringLiteral("a4")};
    saveProject(path, def);
    def.ExtendSetting = {QStringLiteral("b0"), QStringLiteral("b1"), QStringLiteral("b2")};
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
    EXPECT_EQ(loadInto(path).def.ExtendSetting, def.ExtendSetting);
}

TEST(ProjectFile, HundredAndOneLinesRoundTripTrimmed)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("long.trnprj"));
    AccessoryDefinition def;
    QStringList trimmed;
    for (int i = 0; i < 101; ++i) {
        def.ExtendSetting.append(QStringLiteral("\t\tline %1 \t ").arg(i));
        trimmed.append(QStringLiteral("line %1").arg(i));
    }
    saveProject(path, def);

    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.contains("\r\nLine09=\t\tline 9 \t \r\n"));
    EXPECT_TRUE(bytes.contains("\r\nLine99=\t\tline 99 \t \r\nLine100=\t\tline 100 \t \r\n"));

    EXPECT_EQ(loadInto(path).def.ExtendSetting, trimmed);
}

TEST(ProjectFile, AMissingFileLoadsEveryDefaultWithoutComplaint)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("absent.trnprj"));
    const Loaded loaded = loadInto(path);
    EXPECT_EQ(loaded.revision, 0);
    EXPECT_EQ(loaded.def, revision2Defaults());
    EXPECT_EQ(loaded.warnings, 0);
    EXPECT_FALSE(QFile::exists(path));
}

struct Revision2Case {
    const char* name;
    std::vector<const char*> lines; // the file after its byte-order mark
    int revision;
    std::function<void(AccessoryDefinition&)> change; // from revision2Defaults()
};

void PrintTo(const Revision2Case& c, std::ostream* os)
{
    *os << c.name;
}

class Revision2Values : public ::testing::TestWithParam<Revision2Case> {};

TEST_P(Revision2Values, ReadWithTheirDefaults)
{
    const Revision2Case& c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("p.trnprj"));
    QByteArray bytes;
    for (const char* line : c.lines)
        bytes += QByteArray(line) + "\r\n";
    writeBytes(path, bytes);

    AccessoryDefinition expected = revision2Defaults();
    c.change(expected);
    const Loaded loaded = loadInto(path);
    EXPECT_EQ(loaded.revision, c.revision);
    EXPECT_EQ(loaded.def, expected);
    EXPECT_EQ(loaded.warnings, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Revision2Values,
    ::testing::Values(
        Revision2Case{"flag 2 is true",
                      {"[Data2]", "MenuAftermarket=2", "UKEnabled=2"},
                      0,
                      [](AccessoryDefinition& d) {
                          d.MenuAftermarket = true;
                          d.UKEnabled = true;
                      }},
        Revision2Case{"flag yes is the default",
                      {"[Data2]", "MenuAftermarket=yes", "UKEnabled=yes"},
                      0,
                      [](AccessoryDefinition&) {}},
        Revision2Case{"flag 0 unchecks",
                      {"[Data2]", "MenuAftermarket=0"},
                      0,
                      [](AccessoryDefinition& d) { d.MenuAftermarket = false; }},
        Revision2Case{"hex price",
                      {"[Data2]", "MenuPrice=0x10", "MenuUnlock=$1F"},
                      0,
                      [](AccessoryDefinition& d) {
                          d.MenuPrice = 16;
                          d.MenuUnlock = 31;
                      }},
        Revision2Case{"price with trailing letters",
                      {"[Data2]", "MenuPrice=12abc", "MenuUnlock=5x"},
                      0,
                      [](AccessoryDefinition&) {}},
        Revision2Case{"spinner limits",
                      {"[Data2]", "MenuPrice=250000", "MenuUnlock=51"},
                      0,
                      [](AccessoryDefinition& d) {
                          d.MenuPrice = MenuPriceMax;
                          d.MenuUnlock = MenuUnlockMax;
                      }},
        Revision2Case{
            "negative numbers", {"[Data2]", "MenuPrice=-10", "MenuUnlock=-1"}, 0, [](AccessoryDefinition&) {}},
        Revision2Case{"revision 3 and lower-case names",
                      {"[projectformat]", "revision=3", "[data1]", "basepath=/r", "category=not listed"},
                      3,
                      [](AccessoryDefinition& d) {
                          d.RootFolder = QStringLiteral("/r");
                          d.AccType = QStringLiteral("not listed");
                      }},
        Revision2Case{"revision abc",
                      {"[ProjectFormat]", "Revision=abc", "[Data2]", "MenuName=n"},
                      0,
                      [](AccessoryDefinition& d) { d.MenuName = QStringLiteral("n"); }},
        Revision2Case{"count 0 reads no lines", {"[Data3]", "Count=0", "Line00=x"}, 0, [](AccessoryDefinition&) {}},
        Revision2Case{
            "negative count reads no lines", {"[Data3]", "Count=-3", "Line00=x"}, 0, [](AccessoryDefinition&) {}},
        Revision2Case{"missing line keys read empty",
                      {"[Data3]", "Count=3", "Line01=b", "Line1=not the key"},
                      0,
                      [](AccessoryDefinition& d) {
                          d.ExtendSetting = {QString(), QStringLiteral("b"), QString()};
                      }},
        Revision2Case{"revision-1 keys are ignored",
                      {"[ProjectFormat]", "Revision=2", "[Data2]", "LineCount=1", "Line00=name: \"Old\""},
                      2,
                      [](AccessoryDefinition&) {}}));

TEST(ProjectFile, AHugeCountIsBounded)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("huge.trnprj"));
    writeBytes(path, keyValueBytes({"[Data3]", "Count=2147483647", "Line00=first"}));
    const QStringList lines = loadInto(path).def.ExtendSetting;
    ASSERT_EQ(lines.size(), MaxExtendLines);
    EXPECT_EQ(lines.front(), QStringLiteral("first"));
    EXPECT_EQ(lines.back(), QString());

    writeBytes(
        path,
        keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data2]", "LineCount=2147483647", "Line00=name: \"Old\""}));
    EXPECT_EQ(loadInto(path).def.MenuName, QStringLiteral("Old"));
}

struct Revision1Case {
    const char* name;
    std::vector<const char*> lines;                   // Line00, Line01, ...
    std::function<void(AccessoryDefinition&)> change; // from editedDefinition() with Data1 read
    int lineCount = -1;                               // LineCount; -1 for the number of lines
};

void PrintTo(const Revision1Case& c, std::ostream* os)
{
    *os << c.name;
}

class Revision1Lines : public ::testing::TestWithParam<Revision1Case> {};

QByteArray revision1File(const std::vector<const char*>& lines, int lineCount)
{
    QByteArray bytes = keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data1]", "BasePath=C:\\mods\\old",
                                      "Category=flag_l", "AccName=old_acc", "[Data2]"});
    bytes += "LineCount=" + QByteArray::number(lineCount) + "\r\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += QStringLiteral("Line%1=").arg(i, 2, 10, QLatin1Char('0')).toUtf8() + lines[i] + "\r\n";
    return bytes;
}

TEST_P(Revision1Lines, SetTheFieldsTheirPrefixesName)
{
    const Revision1Case& c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("old.trnprj"));
    writeBytes(path, revision1File(c.lines, c.lineCount < 0 ? int(c.lines.size()) : c.lineCount));

    AccessoryDefinition expected = editedDefinition();
    expected.RootFolder = QStringLiteral("C:\\mods\\old");
    expected.AccType = QStringLiteral("flag_l");
    expected.AccName = QStringLiteral("old_acc");
    c.change(expected);

    const Loaded loaded = loadInto(path);
    EXPECT_EQ(loaded.revision, 1);
    EXPECT_EQ(loaded.warnings, 1);
    EXPECT_EQ(loaded.def, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Revision1Lines,
    ::testing::Values(
        Revision1Case{"no lines", {}, [](AccessoryDefinition&) {}},
        Revision1Case{"name without quotes",
                      {"name: \"Duck \"big\" seat\""},
                      [](AccessoryDefinition& d) { d.MenuName = QStringLiteral("Duck big seat"); }},
        Revision1Case{"price", {"price: 1200"}, [](AccessoryDefinition& d) { d.MenuPrice = 1200; }},
        Revision1Case{"price in hex", {"price: $1F"}, [](AccessoryDefinition& d) { d.MenuPrice = 31; }},
        Revision1Case{
            "price above the spinner", {"price: 250000"}, [](AccessoryDefinition& d) { d.MenuPrice = MenuPriceMax; }},
        Revision1Case{"price below the spinner", {"price: -20"}, [](AccessoryDefinition& d) { d.MenuPrice = 0; }},
        Revision1Case{"unlock", {"unlock: 12"}, [](AccessoryDefinition& d) { d.MenuUnlock = 12; }},
        Revision1Case{
            "unlock above the spinner", {"unlock: 99"}, [](AccessoryDefinition& d) { d.MenuUnlock = MenuUnlockMax; }},
        Revision1Case{
            "icon", {"icon: \"duck_icon\""}, [](AccessoryDefinition& d) { d.MenuIcon = QStringLiteral("duck_icon"); }},
        Revision1Case{"part_type aftermarket",
                      {"part_type: aftermarket"},
                      [](AccessoryDefinition& d) { d.MenuAftermarket = true; }},
        Revision1Case{"part_type without aftermarket unchecks",
                      {"part_type: aftermarket", "part_type: factory"},
                      [](AccessoryDefinition& d) { d.MenuAftermarket = false; }},
        Revision1Case{"interior_model",
                      {"interior_model: \"/model/duck.pmd\""},
                      [](AccessoryDefinition& d) { d.MenuModel = QStringLiteral("/model/duck.pmd"); }},
        Revision1Case{"interior_model_uk",
                      {"interior_model_uk: \"/model/duck_uk.pmd\""},
                      [](AccessoryDefinition& d) {
                          d.UKEnabled = true;
                          d.MenuUKModel = QStringLiteral("/model/duck_uk.pmd");
                      }},
        Revision1Case{"interior_model_uk with an empty rest", {"interior_model_uk: "}, [](AccessoryDefinition&) {}},
        Revision1Case{"interior_model_uk with only quotes",
                      {"interior_model_uk: \"\""},
                      [](AccessoryDefinition& d) {
                          d.UKEnabled = true;
                          d.MenuUKModel.clear();
                      }},
        Revision1Case{"text before the prefix stays",
                      {"my name: \"Duck\""},
                      [](AccessoryDefinition& d) { d.MenuName = QStringLiteral("my Duck"); }},
        Revision1Case{
            "prefixes are case-sensitive", {"Name: \"X\"", "PRICE: 5", "Icon: i"}, [](AccessoryDefinition&) {}},
        Revision1Case{"a removed prefix is gone for the later tests",
                      {"name: \"icon: star\""},
                      [](AccessoryDefinition& d) {
                          d.MenuName = QStringLiteral("icon: star");
                          d.MenuIcon = QStringLiteral("star");
                      }},
        Revision1Case{"lines beyond LineCount are ignored",
                      {"name: \"First\"", "icon: \"second\""},
                      [](AccessoryDefinition& d) { d.MenuName = QStringLiteral("First"); },
                      1},
        Revision1Case{"a whole old body",
                      {"accessory_addon_data : duck.toyhang", "{", "name: \"Duck\"", "price: 1500", "unlock: 4",
                       "icon: \"duck\"", "part_type: aftermarket", "interior_model: \"/model/duck.pmd\"",
                       "interior_model_uk: \"/model/duck_uk.pmd\"", "}"},
                      [](AccessoryDefinition& d) {
                          d.MenuName = QStringLiteral("Duck");
                          d.MenuPrice = 1500;
                          d.MenuUnlock = 4;
                          d.MenuIcon = QStringLiteral("duck");
                          d.MenuAftermarket = true;
                          d.MenuModel = QStringLiteral("/model/duck.pmd");
                          d.UKEnabled = true;
                          d.MenuUKModel = QStringLiteral("/model/duck_uk.pmd");
                      }}));

TEST(ProjectFile, ABadRevision1NumberStopsAtItsLineAndKeepsEarlierFields)
{
    struct Case {
        const char* badLine;
        QString message;
    };
    const Case cases[] = {
        {"price: 12abc", QStringLiteral("'12abc' は整数ではありません")},
        {"unlock: \"4\"", QStringLiteral("'\"4\"' は整数ではありません")},
        {"name: price: ten", QStringLiteral("'ten' は整数ではありません")},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("old.trnprj"));
        writeBytes(path, revision1File({"icon: \"earlier\"", c.badLine, "interior_model: \"/later.pmd\""}, 3));

        AccessoryDefinition def = editedDefinition();
        int warnings = 0;
        EXPECT_EQ(errorOf([&] { loadProject(path, def, [&] { ++warnings; }); }), c.message) << c.badLine;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(def.RootFolder, QStringLiteral("C:\\mods\\old"));
        EXPECT_EQ(def.MenuIcon, QStringLiteral("earlier"));
        EXPECT_EQ(def.MenuModel, editedDefinition().MenuModel) << "lines after the bad one are not read";
        EXPECT_EQ(def.MenuPrice, 300);
        EXPECT_EQ(def.MenuUnlock, 3);
    }
}

TEST(ProjectFile, TheOldProjectWarningComesBeforeAnyFieldChanges)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("old.trnprj"));
    writeBytes(path, revision1File({"name: \"Duck\""}, 1));
    AccessoryDefinition def = editedDefinition();
    bool unchangedWhenWarned = false;
    loadProject(path, def, [&] { unchangedWhenWarned = def == editedDefinition(); });
    EXPECT_TRUE(unchangedWhenWarned);
    EXPECT_EQ(def.MenuName, QStringLiteral("Duck"));

    EXPECT_EQ(
        oldProjectWarningText(),
        QStringLiteral("古いプロジェクトデータなので、一部設定が欠損している場合があります。\n新たに保存して下さい。"));
}

TEST(ProjectFile, InvalidUtf8ChangesNoFieldAndIsNotOverwritten)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("sjis.trnprj"));
    const QByteArray sjis = "[ProjectFormat]\r\nRevision=2\r\n[Data2]\r\nMenuName=\x83\x41\x83\x68\r\n";
    writeBytes(path, sjis);

    AccessoryDefinition def = editedDefinition();
    EXPECT_EQ(errorOf([&] { loadProject(path, def, {}); }), KeyValueFile::encodingErrorText());
    EXPECT_EQ(def, editedDefinition());

    EXPECT_EQ(errorOf([&] { saveProject(path, def); }), KeyValueFile::encodingErrorText());
    EXPECT_EQ(readBytes(path), sjis);
}

TEST(ProjectFile, SaveWithoutAPathIsRefusedAndLoadDoesNothing)
{
    EXPECT_EQ(errorOf([] { saveProject(QString(), AccessoryDefinition()); }),
              QStringLiteral("プロジェクトファイルが無効です。"));

    AccessoryDefinition def = editedDefinition();
    EXPECT_EQ(loadProject(QString(), def, {}), 0);
    EXPECT_EQ(def, editedDefinition());
}

TEST(ProjectFile, SaveIntoAMissingFolderNamesThePathAndCreatesNothing)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("gone/p.trnprj"));
    const QString message = errorOf([&] { saveProject(path, editedDefinition()); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}
