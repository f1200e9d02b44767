// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WriterTestSupport.h"

#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/Finding.h"
#include "definition/SiiText.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Checks how the path of a definition file is put together and when it is refused. One table makes
// real runs over two trucks in a temporary folder and compares the files left behind with the
// expected ones. A second table asks the path rules for their refusal without touching the disk,
// so the rules of Linux and of Windows can both be tested on either system. The remaining tests
// cover the separators, the layout of the writer's message and a base folder with a colon in its
// name.
const QString FirstFile = QStringLiteral("base/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

} // namespace

// A run over the trucks "daf.xf" and `truck`, below <temp>/base<rootSuffix>.
struct PathCase {
    const char* label;
    // Added to the base folder's path as it stands, so "/" gives a path that ends in a separator.
    const char* rootSuffix;
    // The second entry of the run. The first is daf.xf in each row, so a refusal that is about
    // this value comes after one file has been written.
    const char* truck;
    // Type and name apply to both entries, so a bad one stops the run at daf.xf with nothing
    // written.
    const char* type;
    const char* name;
    // When the run is stopped: what the refusal's first line says of the
    // value and its character on every system (the rule table below has the
    // exact texts of each), or (for a value that leads out of the base
    // folder) the value it must name.
    const char* refusal;
    // A row sets refusal or this one, not both. With both null the run must complete, and files
    // must then end with the file of truck, because the test compares the content of the last one.
    const char* namedValue;
    // The files (below the temporary folder) that must exist afterwards, and
    // nothing else.
    QStringList files;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.label;
}

class PathChecks : public ::testing::TestWithParam<PathCase> {};

// Runs daf.xf and then the row's truck. A row that expects a refusal checks the three lines of the
// message and that the run reported no end; any other row checks the outcome and the text of the
// second file. Both finish by comparing the files on disk.
TEST_P(PathChecks, WriteOrRefuseBeforeAnythingOfTheEntryIsCreated)
{
    const PathCase& c = GetParam();
    TempFolder temp;
    AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")) + QString::fromUtf8(c.rootSuffix));
    def.accType = QString::fromUtf8(c.type);
    def.accName = QString::fromUtf8(c.name);
    const QString truck = QString::fromUtf8(c.truck);
    WriterRecorder recorder;

    if (c.refusal || c.namedValue) {
        try {
            writeDefinitions(def, {QStringLiteral("daf.xf"), truck}, {}, recorder.callbacks());
            FAIL() << "the run was not stopped";
        } catch (const TrinketeerError& error) {
            // The message has the reason, the truck and the path on a line each. The count is
            // asserted first because the three lines are read by index below.
            const QStringList lines = error.message().split(u'\n');
            ASSERT_EQ(lines.size(), 3) << error.message().toStdString();
            // contains() and not equality, since the rest of the line depends on the system: on
            // Linux the refusal of a bar goes on with a remark about Windows.
            if (c.refusal)
                EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.refusal))) << lines[0].toStdString();
            else
                EXPECT_TRUE(lines[0].contains(u'"' + QString::fromUtf8(c.namedValue) + u'"')) << lines[0].toStdString();
            // The entry the run stopped at (the first, unless its file was
            // written), and the path it would have made.
            const QString stoppedAt = c.files.contains(FirstFile) ? truck : QStringLiteral("daf.xf");
            EXPECT_EQ(lines[1], QStringLiteral("トラック: ") + shownInFinding(stoppedAt));
            EXPECT_EQ(lines[2], QStringLiteral("パス: ") + shownInFinding(definitionFilePath(def, stoppedAt)));
        }
        // A stopped run neither beeps nor reports a completion, even when the file of daf.xf was
        // written before the stop.
        EXPECT_EQ(recorder.beeps, 0);
        EXPECT_TRUE(recorder.completions.isEmpty());
    } else {
        EXPECT_EQ(writeDefinitions(def, {QStringLiteral("daf.xf"), truck}, {}, recorder.callbacks()),
                  RunOutcome::Completed);
        EXPECT_EQ(readBytes(temp.file(c.files.last())), siiText(def, truck));
    }
    // Reached after both outcomes. After a refusal it shows that nothing was made for the refused
    // entry: with the tab in the truck, the file of daf.xf is there and nothing else.
    EXPECT_EQ(treeBelow(temp.path()), treeOf(c.files));
}

// A value may not climb above its own place, even if it would stay in the base folder:
// a/../../../../x starts in base/def/vehicle/truck and would end at base/x, and it is refused. As
// a name, .. is fine, because the ending makes it the file name ...sii. An empty truck is no
// refusal either; its folder level just drops out of the path. A backslash separates folders on
// Linux too, so scania\r becomes scania/r.
INSTANTIATE_TEST_SUITE_P(
    Table, PathChecks,
    ::testing::Values(
        PathCase{"bar in the type",
                 "",
                 "man.tgx",
                 "toy|hang",
                 "duck",
                 "パスに無効な文字が含まれています: アクセ種類 \"toy|hang\" の「|」",
                 nullptr,
                 {}},
        PathCase{"tab in a truck",
                 "",
                 "man\ttgx",
                 "toyhang",
                 "duck",
                 "パスに無効な文字が含まれています: トラック \"man\\ttgx\" の「\\t」",
                 nullptr,
                 {FirstFile}},
        PathCase{"question mark in the name",
                 "",
                 "man.tgx",
                 "toyhang",
                 "duck?",
                 "パスに無効な文字が含まれています: 内部アクセサリ名 \"duck?\" の「?」",
                 nullptr,
                 {}},
        PathCase{"colon in the type",
                 "",
                 "man.tgx",
                 "toy:hang",
                 "duck",
                 "パスの形式がサポートされていません: アクセ種類 \"toy:hang\" の「:」",
                 nullptr,
                 {}},
        PathCase{"dot-dot as a truck", "", "..", "toyhang", "duck", nullptr, "..", {FirstFile}},
        PathCase{"dot-dot inside a truck",
                 "",
                 "a/../../../../x",
                 "toyhang",
                 "duck",
                 nullptr,
                 "a/../../../../x",
                 {FirstFile}},
        PathCase{"dot-dot behind a backslash", "", "a\\..\\..", "toyhang", "duck", nullptr, "a\\..\\..", {FirstFile}},
        PathCase{"absolute type", "", "man.tgx", "/evil", "duck", nullptr, "/evil", {}},
        PathCase{"name leading up", "", "man.tgx", "toyhang", "../../duck", nullptr, "../../duck", {}},
        PathCase{"empty truck makes adjacent separators",
                 "",
                 "",
                 "toyhang",
                 "duck",
                 nullptr,
                 nullptr,
                 {FirstFile, QStringLiteral("base/def/vehicle/truck/accessory/toyhang/duck.sii")}},
        PathCase{"trailing separator on the base folder",
                 "/",
                 "man.tgx",
                 "toyhang",
                 "duck",
                 nullptr,
                 nullptr,
                 {FirstFile, QStringLiteral("base/def/vehicle/truck/man.tgx/accessory/toyhang/duck.sii")}},
        PathCase{"backslash in a truck is a folder level",
                 "",
                 "scania\\r",
                 "toyhang",
                 "duck",
                 nullptr,
                 nullptr,
                 {FirstFile, QStringLiteral("base/def/vehicle/truck/scania/r/accessory/toyhang/duck.sii")}},
        PathCase{"dots that stay inside",
                 "",
                 "./x..y",
                 "toyhang",
                 "..",
                 nullptr,
                 nullptr,
                 {QStringLiteral("base/def/vehicle/truck/daf.xf/accessory/toyhang/...sii"),
                  QStringLiteral("base/def/vehicle/truck/x..y/accessory/toyhang/...sii")}}),
    ByLabel());

// Either separator inside a value becomes the one of the system: scania\r is two folders under the
// Linux rules, and scania/r is two under the Windows rules.
TEST(DefinitionPaths, PiecesJoinedWithTheSystemsSeparator)
{
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/mods/duck");
    def.accType = QStringLiteral("curtain_f");
    def.accName = QStringLiteral("duck");
    // The rules are passed in, so the expected paths do not depend on where the test runs.
    const PathRules linux = PathRules::linuxRules();
    EXPECT_EQ(definitionFolder(def, QStringLiteral("volvo.fh16"), linux),
              QStringLiteral("/mods/duck/def/vehicle/truck/volvo.fh16/accessory/curtain_f"));
    EXPECT_EQ(definitionFilePath(def, QStringLiteral("volvo.fh16"), linux),
              QStringLiteral("/mods/duck/def/vehicle/truck/volvo.fh16/accessory/curtain_f/duck.sii"));
    EXPECT_EQ(definitionFilePath(def, QStringLiteral("scania\\r"), linux),
              QStringLiteral("/mods/duck/def/vehicle/truck/scania/r/accessory/curtain_f/duck.sii"));

    // Windows: backslashes, and a '/' anywhere is one too.
    const PathRules windows = PathRules::windowsRules([](QChar) { return true; }, QStringLiteral("C:\\work"));
    // The base folder mixes both separators and ends in one. The joining adds its own without
    // looking at that end, so two backslashes follow duck in the expected path, written as four in
    // the literal.
    def.rootFolder = QStringLiteral("C:/mods/duck\\");
    EXPECT_EQ(definitionFolder(def, QStringLiteral("scania/r"), windows),
              QStringLiteral("C:\\mods\\duck\\\\def\\vehicle\\truck\\scania\\r\\accessory\\curtain_f"));
    EXPECT_EQ(definitionFilePath(def, QStringLiteral("volvo.fh16"), windows),
              QStringLiteral("C:\\mods\\duck\\\\def\\vehicle\\truck\\volvo.fh16\\accessory\\curtain_f\\duck.sii"));
}

// Both rule sets, as the pure function they are, in every build. Windows
// runs with the drives C: and D: and the current folder C:\work.
struct RuleCase {
    const char* label;
    PathRules::System system;
    const char* root;
    const char* truck;
    const char* type;
    const char* name;
    // A QString and not a plain literal, because the functions below put the texts together. {}
    // gives a null string, which compares equal to an empty one.
    QString refusal; // the exact one-line refusal; empty: the path is fine
};

// The system goes in front because labels repeat: "a plain path" is in the table once for each
// system.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << (c.system == PathRules::System::Windows ? "Windows: " : "Linux: ") << c.label;
}

class PathRuleTable : public ::testing::TestWithParam<RuleCase> {};

// The Windows rules ask for a drive by its capital letter: the function knows just C and D, and
// the row with d:/mods/duck must still pass. The message keeps the letter as typed, so q:mods is
// refused with "q:". C:\work stands in for the current folder, which a base folder like mods
// needs.
PathRules rulesOf(PathRules::System system)
{
    return system == PathRules::System::Linux
        ? PathRules::linuxRules()
        : PathRules::windowsRules([](QChar drive) { return drive == u'C' || drive == u'D'; },
                                  QStringLiteral("C:\\work"));
}

// Compares the whole refusal and not a part of it, so a row also fixes which rule speaks first
// when a value breaks more than one.
TEST_P(PathRuleTable, AcceptsOrRefusesWithTheSystemsMessage)
{
    const RuleCase& c = GetParam();
    AccessoryDefinition def;
    def.rootFolder = QString::fromUtf8(c.root);
    def.accType = QString::fromUtf8(c.type);
    def.accName = QString::fromUtf8(c.name);
    EXPECT_EQ(definitionPathRefusal(def, QString::fromUtf8(c.truck), rulesOf(c.system)), c.refusal);
}

namespace {

constexpr auto Linux = PathRules::System::Linux;
constexpr auto Windows = PathRules::System::Windows;

QString invalid(const char* where)
{
    return QStringLiteral("パスに無効な文字が含まれています: ") + QString::fromUtf8(where);
}

// A colon has this message of its own, apart from the one for bars, stars, quotes and control
// characters.
QString unsupported(const char* where)
{
    return QStringLiteral("パスの形式がサポートされていません: ") + QString::fromUtf8(where);
}

// Linux takes these characters; Windows, where the mod is played, does not.
QString forWindowsToo(const QString& refusal)
{
    // Belongs to the Linux rows where a bar, a star or a colon is in the type, the name or the
    // truck. A tab or a line break is refused without this remark, since Linux rows refuse it even
    // in the base folder.
    return refusal + QStringLiteral(" (Windows のファイル名に使えない文字は、MOD に入るパスには使えません)");
}

QString outside(const char* what, const char* value)
{
    return QStringLiteral("%1 \"%2\" はベースパスの外を指すため使えません")
        .arg(QString::fromUtf8(what), QString::fromUtf8(value));
}

QString unnamable(const char* what, const char* value)
{
    // One text for both reasons, so a device name like NUL and a truck that ends in a dot are
    // refused with the same words.
    return QStringLiteral(
               "%1 \"%2\" は Windows でファイルやフォルダの名前にできないため使えません (CON・PRN・AUX・NUL・"
               "COM1～COM9・LPT1～LPT9 は拡張子が付いても使えず、末尾のピリオドや空白は Windows が取り除きます)")
        .arg(QString::fromUtf8(what), QString::fromUtf8(value));
}

} // namespace

// On Linux the base folder may hold a colon, a quote or a bar, but type, name and truck may not. A
// truck that is a drive path is refused on Linux for its colon and on Windows for leading out of
// the base folder. On Windows .. is refused as a truck for leading out and not for its final dot;
// as a name it passes. "lpt9 .x" is still a device, because the blank before the ending does not
// count, while console.com0, lpt10 and xnul are ordinary names.
INSTANTIATE_TEST_SUITE_P(
    Table, PathRuleTable,
    ::testing::Values(
        RuleCase{"a plain path", Linux, "/mods/duck", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a relative base folder", Linux, "mods", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a bar in the type", Linux, "/mods", "daf.xf", "toy|hang", "duck",
                 forWindowsToo(invalid("アクセ種類 \"toy|hang\" の「|」"))},
        RuleCase{"a star in the name", Linux, "/mods", "daf.xf", "toyhang", "du*ck",
                 forWindowsToo(invalid("内部アクセサリ名 \"du*ck\" の「*」"))},
        RuleCase{"a tab in a truck", Linux, "/mods", "daf\txf", "toyhang", "duck",
                 invalid("トラック \"daf\\txf\" の「\\t」")},
        RuleCase{"a line break in the base folder", Linux, "/mods\n", "daf.xf", "toyhang", "duck",
                 invalid("ベースパスの「\\n」")},
        // The base folder is the user's own: only what goes into the mod
        // must do for Windows.
        RuleCase{"a GVFS share as the base folder",
                 Linux,
                 "/run/user/1000/gvfs/smb-share:server=nas,share=mods/duck",
                 "daf.xf",
                 "toyhang",
                 "duck",
                 {}},
        RuleCase{"a base folder with the other characters Windows refuses",
                 Linux,
                 "/mods/\"a\" <b> | c * d ?",
                 "daf.xf",
                 "toyhang",
                 "duck",
                 {}},
        RuleCase{"a colon in the type", Linux, "/mods", "daf.xf", "toy:hang", "duck",
                 forWindowsToo(unsupported("アクセ種類 \"toy:hang\" の「:」"))},
        RuleCase{"a Windows drive as the base folder", Linux, "C:\\mods", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a drive truck", Linux, "/mods", "C:\\x", "toyhang", "duck",
                 forWindowsToo(unsupported("トラック \"C:\\x\" の「:」"))},
        RuleCase{"dot-dot as a truck", Linux, "/mods", "..", "toyhang", "duck", outside("トラック", "..")},
        RuleCase{"dot-dot behind a backslash", Linux, "/mods", "a\\..\\..", "toyhang", "duck",
                 outside("トラック", "a\\..\\..")},
        RuleCase{"an absolute type", Linux, "/mods", "daf.xf", "/evil", "duck", outside("アクセ種類", "/evil")},
        RuleCase{"a type rooted by a backslash", Linux, "/mods", "daf.xf", "\\evil", "duck",
                 outside("アクセ種類", "\\evil")},
        RuleCase{"a name leading up", Linux, "/mods", "daf.xf", "toyhang", "../../duck",
                 outside("内部アクセサリ名", "../../duck")},
        RuleCase{"dots that stay inside", Linux, "/mods", "./x..y", "toyhang", "..", {}},

        RuleCase{"a plain path", Windows, "C:\\mods\\duck", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"forward slashes and a lower-case drive", Windows, "d:/mods/duck", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a relative base folder, below C:\\work", Windows, "mods", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a rooted base folder, on C:", Windows, "\\mods", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a drive-relative base folder", Windows, "D:mods", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a UNC base folder", Windows, "\\\\server\\share\\mods", "daf.xf", "toyhang", "duck", {}},
        RuleCase{"a bar in the type", Windows, "C:\\mods", "daf.xf", "toy|hang", "duck",
                 invalid("アクセ種類 \"toy|hang\" の「|」")},
        RuleCase{"a question mark in the name", Windows, "C:\\mods", "daf.xf", "toyhang", "duck?",
                 invalid("内部アクセサリ名 \"duck?\" の「?」")},
        RuleCase{"a quote in the base folder", Windows, "C:\\mo\"ds", "daf.xf", "toyhang", "duck",
                 invalid("ベースパスの「\"」")},
        RuleCase{"a colon after the drive's", Windows, "C:\\mods\\du:ck", "daf.xf", "toyhang", "duck",
                 unsupported("ベースパスの「:」")},
        RuleCase{"a colon after no letter", Windows, "1:\\mods", "daf.xf", "toyhang", "duck",
                 unsupported("ベースパスの「:」")},
        RuleCase{"a colon in a UNC path", Windows, "\\\\server\\sh:are", "daf.xf", "toyhang", "duck",
                 unsupported("ベースパスの「:」")},
        RuleCase{"a GVFS share as the base folder", Windows, "\\\\nas\\smb-share:server=nas", "daf.xf", "toyhang",
                 "duck", unsupported("ベースパスの「:」")},
        RuleCase{"a colon in the type", Windows, "C:\\mods", "daf.xf", "toy:hang", "duck",
                 unsupported("アクセ種類 \"toy:hang\" の「:」")},
        RuleCase{"a drive that does not exist", Windows, "Q:\\mods", "daf.xf", "toyhang", "duck",
                 QStringLiteral("ドライブが見つかりません: Q:")},
        RuleCase{"a drive-relative folder on no drive", Windows, "q:mods", "daf.xf", "toyhang", "duck",
                 QStringLiteral("ドライブが見つかりません: q:")},
        RuleCase{"dot-dot as a truck", Windows, "C:\\mods", "..", "toyhang", "duck", outside("トラック", "..")},
        RuleCase{"dot-dot behind a slash", Windows, "C:\\mods", "a/../../x", "toyhang", "duck",
                 outside("トラック", "a/../../x")},
        RuleCase{"a drive truck", Windows, "C:\\mods", "C:\\evil", "toyhang", "duck", outside("トラック", "C:\\evil")},
        RuleCase{"a drive-relative truck", Windows, "C:\\mods", "D:evil", "toyhang", "duck",
                 outside("トラック", "D:evil")},
        RuleCase{"a UNC truck", Windows, "C:\\mods", "\\\\server\\share", "toyhang", "duck",
                 outside("トラック", "\\\\server\\share")},
        RuleCase{"a rooted type", Windows, "C:\\mods", "daf.xf", "\\evil", "duck", outside("アクセ種類", "\\evil")},
        RuleCase{"a slash-rooted type", Windows, "C:\\mods", "daf.xf", "/evil", "duck", outside("アクセ種類", "/evil")},
        RuleCase{"a name leading up", Windows, "C:\\mods", "daf.xf", "toyhang", "..\\..\\duck",
                 outside("内部アクセサリ名", "..\\..\\duck")},
        RuleCase{"a drive name", Windows, "C:\\mods", "daf.xf", "toyhang", "C:duck",
                 outside("内部アクセサリ名", "C:duck")},
        RuleCase{"dots that stay inside", Windows, "C:\\mods", "./x..y", "toyhang", "..", {}},

        // Names Windows cannot make: refused there, written on Linux (where
        // the checks warn of them).
        RuleCase{"a device truck with an extension", Windows, "C:\\mods", "con.tgx", "toyhang", "duck",
                 unnamable("トラック", "con.tgx")},
        RuleCase{"a device type in capitals", Windows, "C:\\mods", "daf.xf", "NUL", "duck",
                 unnamable("アクセ種類", "NUL")},
        RuleCase{"a device name, which gets .sii", Windows, "C:\\mods", "daf.xf", "toyhang", "Com1",
                 unnamable("内部アクセサリ名", "Com1")},
        RuleCase{"a device before a blank and an extension", Windows, "C:\\mods", "daf.xf", "toyhang", "lpt9 .x",
                 unnamable("内部アクセサリ名", "lpt9 .x")},
        RuleCase{"a device piece of a truck", Windows, "C:\\mods", "scania\\aux", "toyhang", "duck",
                 unnamable("トラック", "scania\\aux")},
        RuleCase{"a truck ending in a dot", Windows, "C:\\mods", "daf.xf.", "toyhang", "duck",
                 unnamable("トラック", "daf.xf.")},
        RuleCase{"a type ending in a space", Windows, "C:\\mods", "daf.xf", "toyhang ", "duck",
                 unnamable("アクセ種類", "toyhang ")},
        RuleCase{"a name piece ending in a dot", Windows, "C:\\mods", "daf.xf", "toyhang", "a./duck",
                 unnamable("内部アクセサリ名", "a./duck")},
        RuleCase{"names that only look like devices", Windows, "C:\\mods", "console.com0", "lpt10", "xnul", {}},
        RuleCase{"a device truck", Linux, "/mods", "con.tgx", "NUL", "com1", {}},
        RuleCase{"a truck ending in a dot", Linux, "/mods", "daf.xf.", "toyhang ", "duck", {}}),
    ByLabel());

// The writer's refusal: the reason, then the truck and the path on lines of
// their own.
TEST(DefinitionPaths, ARefusalNamesTheTruckAndThePath)
{
    // The base folder has a colon too, which the Linux rules accept. The refusal must therefore
    // name the type and leave the base folder out of the reason.
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/run/user/1000/gvfs/smb-share:server=nas,share=mods/duck");
    def.accType = QStringLiteral("toy:hang");
    def.accName = QStringLiteral("duck");
    try {
        checkDefinitionPath(def, QStringLiteral("daf.xf"), PathRules::linuxRules());
        FAIL() << "the path was accepted";
    } catch (const TrinketeerError& error) {
        // The reason keeps its remark about Windows on the first line, and the path is the full
        // one the file would have had, refused type included.
        EXPECT_EQ(error.message(),
                  forWindowsToo(unsupported("アクセ種類 \"toy:hang\" の「:」"))
                      + QStringLiteral("\nトラック: daf.xf\nパス: /run/user/1000/gvfs/smb-share:server=nas,share=mods/"
                                       "duck/def/vehicle/truck/daf.xf/accessory/toy:hang/duck.sii"));
    }
    // The same base folder with the colon gone from the type is accepted, so the type alone was
    // the cause of the refusal.
    def.accType = QStringLiteral("toyhang");
    EXPECT_NO_THROW(checkDefinitionPath(def, QStringLiteral("daf.xf"), PathRules::linuxRules()));
}

// A base folder with a ':' (a GVFS share) is written to on Linux; Windows
// has no such folder and refuses it.
TEST(DefinitionPaths, AColonInTheBaseFolderIsWrittenToOnLinuxOnly)
{
    TempFolder temp;
    const QString base = temp.file(QStringLiteral("smb-share:server=nas,share=mods"));
    const AccessoryDefinition def = duckDefinition(base);
    WriterRecorder recorder;
    // Asks for the rules of the system the test runs on, so a build checks the branch that applies
    // to it.
    if (PathRules::forThisSystem().system == PathRules::System::Windows) {
        EXPECT_THROW(writeDefinitions(def, {QStringLiteral("daf.xf")}, {}, recorder.callbacks()), TrinketeerError);
        // The refusal has to come before the base folder or anything else is written.
        EXPECT_EQ(treeBelow(temp.path()), QStringList());
        return;
    }
    EXPECT_EQ(writeDefinitions(def, {QStringLiteral("daf.xf")}, {}, recorder.callbacks()), RunOutcome::Completed);
    const QString file
        = QStringLiteral("smb-share:server=nas,share=mods/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");
    // The colon must arrive on disk as part of the folder's name, neither replaced nor taken for a
    // separator.
    EXPECT_EQ(treeBelow(temp.path()), treeOf({file}));
    EXPECT_EQ(readBytes(temp.file(file)), siiText(def, QStringLiteral("daf.xf")));
}
