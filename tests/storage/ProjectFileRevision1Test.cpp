// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProjectFileTestSupport.h"
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Loads revision 1 project files, which keep the accessory as numbered lines of text in [Data2],
// and checks which fields those lines set. A Revision1Case pairs such lines with the change they
// should make; revision1File turns them into bytes, and the parameterized test applies the change
// to editedDefinition() and compares. Two separate tests cover what a table row can't show: the
// state left behind when a bad number stops the load, and the moment at which the warning about an
// old project comes.
struct Revision1Case {
    const char* name;
    std::vector<const char*> lines;                   // Line00, Line01, ...
    std::function<void(AccessoryDefinition&)> change; // from editedDefinition() with Data1 read
    int lineCount = -1;                               // LineCount; -1 for the number of lines
    QStringList notices = {};                         // what the load tells besides
};

// GoogleTest finds this overload by the argument's type and prints the label when a case fails,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const Revision1Case& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state; it ties the test body below to the table that supplies its cases.
class Revision1Lines : public ::testing::TestWithParam<Revision1Case> {};

// lineCount is passed apart from the lines so that a test can claim fewer or more than the file
// holds. [Data2] has to stay the last section of the head, because LineCount and the lines are
// appended straight after it.
QByteArray revision1File(const std::vector<const char*>& lines, int lineCount)
{
    QByteArray bytes = keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data1]", "BasePath=C:\\mods\\old",
                                      "Category=flag_l", "AccName=old_acc", "[Data2]"});
    bytes += "LineCount=" + QByteArray::number(lineCount) + "\r\n";
    // The number is padded to at least two digits: index 0 gives Line00, index 12 gives Line12.
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += QStringLiteral("Line%1=").arg(i, 2, 10, QLatin1Char('0')).toUtf8() + lines[i] + "\r\n";
    return bytes;
}

// The expected value starts from editedDefinition() and not from defaults, so a field that no line
// names must keep what it held before the load. The three [Data1] values are the same for each
// case and are set here once.
TEST_P(Revision1Lines, SetTheFieldsTheirPrefixesName)
{
    const Revision1Case& c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("old.trnprj"));
    // A negative count stands for the true number of lines; a case with 1 and two lines tells the
    // loader to stop early.
    writeBytes(path, revision1File(c.lines, c.lineCount < 0 ? int(c.lines.size()) : c.lineCount));

    AccessoryDefinition expected = editedDefinition();
    expected.rootFolder = QStringLiteral("C:\\mods\\old");
    expected.accType = QStringLiteral("flag_l");
    expected.accName = QStringLiteral("old_acc");
    c.change(expected);

    const Loaded loaded = loadInto(path);
    EXPECT_EQ(loaded.revision, 1);
    // The old-project warning comes once per load, even for a file with no lines; limits that were
    // applied are told apart from it, as notices.
    EXPECT_EQ(loaded.warnings, 1);
    EXPECT_EQ(loaded.def, expected);
    EXPECT_EQ(loaded.notices, c.notices);
}

// Quotes are dropped wherever they stand, so "Duck "big" seat" becomes Duck big seat. Numbers may
// be hexadecimal after a dollar sign ($1F is 31). One outside its range is moved to the nearest
// end and reported with its original text: 250000 becomes 100000, -20 becomes 0. When a prefix
// comes twice the later line wins, as part_type shows.
INSTANTIATE_TEST_SUITE_P(
    Table, Revision1Lines,
    ::testing::Values(
        Revision1Case{"no lines", {}, [](AccessoryDefinition&) {}},
        Revision1Case{"name without quotes",
                      {"name: \"Duck \"big\" seat\""},
                      [](AccessoryDefinition& d) { d.menuName = QStringLiteral("Duck big seat"); }},
        Revision1Case{"price", {"price: 1200"}, [](AccessoryDefinition& d) { d.menuPrice = 1200; }},
        Revision1Case{"price in hex", {"price: $1F"}, [](AccessoryDefinition& d) { d.menuPrice = 31; }},
        Revision1Case{"price above the spinner",
                      {"price: 250000"},
                      [](AccessoryDefinition& d) { d.menuPrice = MenuPriceMax; },
                      -1,
                      {priceNotice("250000", 100000)}},
        Revision1Case{"price below the spinner",
                      {"price: -20"},
                      [](AccessoryDefinition& d) { d.menuPrice = 0; },
                      -1,
                      {priceNotice("-20", 0)}},
        Revision1Case{"unlock", {"unlock: 12"}, [](AccessoryDefinition& d) { d.menuUnlock = 12; }},
        Revision1Case{"unlock above the spinner",
                      {"unlock: 99"},
                      [](AccessoryDefinition& d) { d.menuUnlock = MenuUnlockMax; },
                      -1,
                      {unlockNotice("99", 50)}},
        Revision1Case{
            "icon", {"icon: \"duck_icon\""}, [](AccessoryDefinition& d) { d.menuIcon = QStringLiteral("duck_icon"); }},
        Revision1Case{"part_type aftermarket",
                      {"part_type: aftermarket"},
                      [](AccessoryDefinition& d) { d.menuAftermarket = true; }},
        Revision1Case{"part_type without aftermarket unchecks",
                      {"part_type: aftermarket", "part_type: factory"},
                      [](AccessoryDefinition& d) { d.menuAftermarket = false; }},
        Revision1Case{"interior_model",
                      {"interior_model: \"/model/duck.pmd\""},
                      [](AccessoryDefinition& d) { d.menuModel = QStringLiteral("/model/duck.pmd"); }},
        Revision1Case{"interior_model_uk",
                      {"interior_model_uk: \"/model/duck_uk.pmd\""},
                      [](AccessoryDefinition& d) {
                          // The UK model has no flag of its own in revision 1: naming a model also
                          // switches ukEnabled on.
                          d.ukEnabled = true;
                          d.menuUkModel = QStringLiteral("/model/duck_uk.pmd");
                      }},
        Revision1Case{"interior_model_uk with an empty rest", {"interior_model_uk: "}, [](AccessoryDefinition&) {}},
        Revision1Case{"interior_model_uk with only quotes",
                      {"interior_model_uk: \"\""},
                      [](AccessoryDefinition& d) {
                          // A pair of quotes counts as a value, though an empty one, so the UK
                          // model is enabled and cleared. In the case above nothing follows the
                          // prefix, and both fields stay as they were.
                          d.ukEnabled = true;
                          d.menuUkModel.clear();
                      }},
        Revision1Case{"text before the prefix stays",
                      {"my name: \"Duck\""},
                      [](AccessoryDefinition& d) { d.menuName = QStringLiteral("my Duck"); }},
        Revision1Case{
            "prefixes are case-sensitive", {"Name: \"X\"", "PRICE: 5", "Icon: i"}, [](AccessoryDefinition&) {}},
        Revision1Case{"a removed prefix is gone for the later tests",
                      {"name: \"icon: star\""},
                      [](AccessoryDefinition& d) {
                          // With "name: " and the quotes removed, "icon: star" is left. It becomes
                          // the name, and since the same line is then tested for the later
                          // prefixes, it sets the icon as well.
                          d.menuName = QStringLiteral("icon: star");
                          d.menuIcon = QStringLiteral("star");
                      }},
        Revision1Case{"lines beyond LineCount are ignored",
                      {"name: \"First\"", "icon: \"second\""},
                      [](AccessoryDefinition& d) { d.menuName = QStringLiteral("First"); },
                      1},
        Revision1Case{"a whole old body",
                      {"accessory_addon_data : duck.toyhang", "{", "name: \"Duck\"", "price: 1500", "unlock: 4",
                       "icon: \"duck\"", "part_type: aftermarket", "interior_model: \"/model/duck.pmd\"",
                       "interior_model_uk: \"/model/duck_uk.pmd\"", "}"},
                      [](AccessoryDefinition& d) {
                          // The head of the unit and its braces match no prefix and change
                          // nothing. The interior_model_uk line comes after interior_model and
                          // must not overwrite menuModel.
                          d.menuName = QStringLiteral("Duck");
                          d.menuPrice = 1500;
                          d.menuUnlock = 4;
                          d.menuIcon = QStringLiteral("duck");
                          d.menuAftermarket = true;
                          d.menuModel = QStringLiteral("/model/duck.pmd");
                          d.ukEnabled = true;
                          d.menuUkModel = QStringLiteral("/model/duck_uk.pmd");
                      }}),
    ByLabel());

// A bad number throws out of the load without undoing what was already set, so the caller is left
// with a partly changed definition.
TEST(ProjectFile, ABadRevision1NumberStopsAtItsLineAndKeepsEarlierFields)
{
    struct Case {
        const char* badLine;
        QString message;
    };
    // Unlike the name, a number keeps its quotes, so "4" in quotes is refused. The third case
    // reaches the price test through the name: once "name: " is removed, "price: ten" remains.
    const Case cases[] = {
        {"price: 12abc", QStringLiteral("'12abc' は整数ではありません")},
        {"unlock: \"4\"", QStringLiteral("'\"4\"' は整数ではありません")},
        {"name: price: ten", QStringLiteral("'ten' は整数ではありません")},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("old.trnprj"));
        // The bad line sits between two good ones, to show that the first is applied and the last
        // is not.
        writeBytes(path, revision1File({"icon: \"earlier\"", c.badLine, "interior_model: \"/later.pmd\""}, 3));

        // Kept outside the lambda so that its fields can still be looked at after the exception.
        AccessoryDefinition def = editedDefinition();
        int warnings = 0;
        EXPECT_EQ(errorOf([&] { loadProject(path, def, [&] { ++warnings; }); }), c.message) << c.badLine;
        EXPECT_EQ(warnings, 1);
        // [Data1] is read before the lines, so its values are already in place.
        EXPECT_EQ(def.rootFolder, QStringLiteral("C:\\mods\\old"));
        EXPECT_EQ(def.menuIcon, QStringLiteral("earlier"));
        EXPECT_EQ(def.menuModel, editedDefinition().menuModel) << "lines after the bad one are not read";
        // 300 and 3 are the values of editedDefinition(): the failed number is not replaced by 0
        // or by its leading digits.
        EXPECT_EQ(def.menuPrice, 300);
        EXPECT_EQ(def.menuUnlock, 3);
    }
}

TEST(ProjectFile, TheOldProjectWarningComesBeforeAnyFieldChanges)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("old.trnprj"));
    writeBytes(path, revision1File({"name: \"Duck\""}, 1));
    AccessoryDefinition def = editedDefinition();
    bool unchangedWhenWarned = false;
    // The callback compares def while the load is still running. The file's own BasePath and name
    // differ from editedDefinition(), so a field written too early would show up here.
    loadProject(path, def, [&] { unchangedWhenWarned = def == editedDefinition(); });
    EXPECT_TRUE(unchangedWhenWarned);
    EXPECT_EQ(def.menuName, QStringLiteral("Duck"));

    // Pins the exact wording, with its line break between the two sentences.
    EXPECT_EQ(
        oldProjectWarningText(),
        QStringLiteral("古いプロジェクトデータなので、一部設定が欠損している場合があります。\n新たに保存して下さい。"));
}
