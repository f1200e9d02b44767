// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WriterTestSupport.h"

#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/SiiText.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const QString FirstFile = QStringLiteral("base/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

} // namespace

// A run over the trucks "daf.xf" and `truck`, below <temp>/base<rootSuffix>.
struct PathCase {
    const char* label;
    const char* rootSuffix;
    const char* truck;
    const char* type;
    const char* name;
    // When the run is stopped: the exact message, or (for a value that leads
    // out of the base folder) the value the message must name.
    const char* message;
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

TEST_P(PathChecks, WriteOrRefuseBeforeAnythingOfTheEntryIsCreated)
{
    const PathCase& c = GetParam();
    TempFolder temp;
    AccessoryDefinition def = duckDefinition(temp.file(QStringLiteral("base")) + QString::fromUtf8(c.rootSuffix));
    def.accType = QString::fromUtf8(c.type);
    def.accName = QString::fromUtf8(c.name);
    const QString truck = QString::fromUtf8(c.truck);
    WriterRecorder recorder;

    if (c.message || c.namedValue) {
        try {
            writeDefinitions(def, {QStringLiteral("daf.xf"), truck}, {}, recorder.callbacks());
            FAIL() << "the run was not stopped";
        } catch (const TrinketeerError& error) {
            if (c.message)
                EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
            else
                EXPECT_TRUE(error.message().contains(u'"' + QString::fromUtf8(c.namedValue) + u'"'))
                    << error.message().toStdString();
        }
        EXPECT_EQ(recorder.beeps, 0);
        EXPECT_TRUE(recorder.completions.isEmpty());
    } else {
        EXPECT_EQ(writeDefinitions(def, {QStringLiteral("daf.xf"), truck}, {}, recorder.callbacks()),
                  RunOutcome::Completed);
        EXPECT_EQ(readBytes(temp.file(c.files.last())), siiText(def, truck));
    }
    EXPECT_EQ(treeBelow(temp.path()), treeOf(c.files));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathChecks,
    ::testing::Values(
        PathCase{"bar in the type", "", "man.tgx", "toy|hang", "duck", "パスに無効な文字が含まれています", nullptr, {}},
        PathCase{"tab in a truck",
                 "",
                 "man\ttgx",
                 "toyhang",
                 "duck",
                 "パスに無効な文字が含まれています",
                 nullptr,
                 {FirstFile}},
        PathCase{"question mark in the name",
                 "",
                 "man.tgx",
                 "toyhang",
                 "duck?",
                 "パスに無効な文字が含まれています",
                 nullptr,
                 {}},
        PathCase{"colon in the base folder",
                 ":1",
                 "man.tgx",
                 "toyhang",
                 "duck",
                 "パスの形式がサポートされていません",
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

TEST(DefinitionPaths, PiecesJoinedWithTheSystemsSeparator)
{
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/mods/duck");
    def.accType = QStringLiteral("curtain_f");
    def.accName = QStringLiteral("duck");
    const PathRules linux = PathRules::linuxRules();
    EXPECT_EQ(definitionFolder(def, QStringLiteral("volvo.fh16"), linux),
              QStringLiteral("/mods/duck/def/vehicle/truck/volvo.fh16/accessory/curtain_f"));
    EXPECT_EQ(definitionFilePath(def, QStringLiteral("volvo.fh16"), linux),
              QStringLiteral("/mods/duck/def/vehicle/truck/volvo.fh16/accessory/curtain_f/duck.sii"));
    EXPECT_EQ(definitionFilePath(def, QStringLiteral("scania\\r"), linux),
              QStringLiteral("/mods/duck/def/vehicle/truck/scania/r/accessory/curtain_f/duck.sii"));

    // Windows: backslashes, and a '/' anywhere is one too.
    const PathRules windows = PathRules::windowsRules([](QChar) { return true; }, QStringLiteral("C:\\work"));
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
    // The exact message, or the value that a message about leaving the base
    // folder must name; both null: the path is fine.
    const char* message;
    const char* namedValue;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << (c.system == PathRules::System::Windows ? "Windows: " : "Linux: ") << c.label;
}

class PathRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PathRuleTable, AcceptsOrRefusesWithTheSystemsMessage)
{
    const RuleCase& c = GetParam();
    const PathRules rules = c.system == PathRules::System::Linux
        ? PathRules::linuxRules()
        : PathRules::windowsRules([](QChar drive) { return drive == u'C' || drive == u'D'; },
                                  QStringLiteral("C:\\work"));
    AccessoryDefinition def;
    def.rootFolder = QString::fromUtf8(c.root);
    def.accType = QString::fromUtf8(c.type);
    def.accName = QString::fromUtf8(c.name);
    try {
        checkDefinitionPath(def, QString::fromUtf8(c.truck), rules);
        EXPECT_TRUE(!c.message && !c.namedValue) << "the path was accepted";
    } catch (const TrinketeerError& error) {
        if (c.message)
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        else if (c.namedValue)
            EXPECT_TRUE(error.message().contains(u'"' + QString::fromUtf8(c.namedValue) + u'"'))
                << error.message().toStdString();
        else
            ADD_FAILURE() << "refused: " << error.message().toStdString();
    }
}

namespace {

constexpr auto Linux = PathRules::System::Linux;
constexpr auto Windows = PathRules::System::Windows;
const char* const Invalid = "パスに無効な文字が含まれています";
const char* const Unsupported = "パスの形式がサポートされていません";
const char* const NoDrive = "ドライブが見つかりません";

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, PathRuleTable,
    ::testing::Values(
        RuleCase{"a plain path", Linux, "/mods/duck", "daf.xf", "toyhang", "duck", nullptr, nullptr},
        RuleCase{"a relative base folder", Linux, "mods", "daf.xf", "toyhang", "duck", nullptr, nullptr},
        RuleCase{"a bar in the type", Linux, "/mods", "daf.xf", "toy|hang", "duck", Invalid, nullptr},
        RuleCase{"a tab in a truck", Linux, "/mods", "daf\txf", "toyhang", "duck", Invalid, nullptr},
        RuleCase{"a colon in the base folder", Linux, "/mods/du:ck", "daf.xf", "toyhang", "duck", Unsupported, nullptr},
        RuleCase{"a Windows drive", Linux, "C:\\mods", "daf.xf", "toyhang", "duck", Unsupported, nullptr},
        RuleCase{"a drive truck", Linux, "/mods", "C:\\x", "toyhang", "duck", Unsupported, nullptr},
        RuleCase{"dot-dot as a truck", Linux, "/mods", "..", "toyhang", "duck", nullptr, ".."},
        RuleCase{"dot-dot behind a backslash", Linux, "/mods", "a\\..\\..", "toyhang", "duck", nullptr, "a\\..\\.."},
        RuleCase{"an absolute type", Linux, "/mods", "daf.xf", "/evil", "duck", nullptr, "/evil"},
        RuleCase{"a type rooted by a backslash", Linux, "/mods", "daf.xf", "\\evil", "duck", nullptr, "\\evil"},
        RuleCase{"a name leading up", Linux, "/mods", "daf.xf", "toyhang", "../../duck", nullptr, "../../duck"},
        RuleCase{"dots that stay inside", Linux, "/mods", "./x..y", "toyhang", "..", nullptr, nullptr},

        RuleCase{"a plain path", Windows, "C:\\mods\\duck", "daf.xf", "toyhang", "duck", nullptr, nullptr},
        RuleCase{"forward slashes and a lower-case drive", Windows, "d:/mods/duck", "daf.xf", "toyhang", "duck",
                 nullptr, nullptr},
        RuleCase{"a relative base folder, below C:\\work", Windows, "mods", "daf.xf", "toyhang", "duck", nullptr,
                 nullptr},
        RuleCase{"a rooted base folder, on C:", Windows, "\\mods", "daf.xf", "toyhang", "duck", nullptr, nullptr},
        RuleCase{"a drive-relative base folder", Windows, "D:mods", "daf.xf", "toyhang", "duck", nullptr, nullptr},
        RuleCase{"a UNC base folder", Windows, "\\\\server\\share\\mods", "daf.xf", "toyhang", "duck", nullptr,
                 nullptr},
        RuleCase{"a bar in the type", Windows, "C:\\mods", "daf.xf", "toy|hang", "duck", Invalid, nullptr},
        RuleCase{"a question mark in the name", Windows, "C:\\mods", "daf.xf", "toyhang", "duck?", Invalid, nullptr},
        RuleCase{"a quote in the base folder", Windows, "C:\\mo\"ds", "daf.xf", "toyhang", "duck", Invalid, nullptr},
        RuleCase{"a colon after the drive's", Windows, "C:\\mods\\du:ck", "daf.xf", "toyhang", "duck", Unsupported,
                 nullptr},
        RuleCase{"a colon after no letter", Windows, "1:\\mods", "daf.xf", "toyhang", "duck", Unsupported, nullptr},
        RuleCase{"a colon in a UNC path", Windows, "\\\\server\\sh:are", "daf.xf", "toyhang", "duck", Unsupported,
                 nullptr},
        RuleCase{"a colon in the type", Windows, "C:\\mods", "daf.xf", "toy:hang", "duck", Unsupported, nullptr},
        RuleCase{"a drive that does not exist", Windows, "Q:\\mods", "daf.xf", "toyhang", "duck", NoDrive, nullptr},
        RuleCase{"a drive-relative folder on no drive", Windows, "q:mods", "daf.xf", "toyhang", "duck", NoDrive,
                 nullptr},
        RuleCase{"dot-dot as a truck", Windows, "C:\\mods", "..", "toyhang", "duck", nullptr, ".."},
        RuleCase{"dot-dot behind a slash", Windows, "C:\\mods", "a/../../x", "toyhang", "duck", nullptr, "a/../../x"},
        RuleCase{"a drive truck", Windows, "C:\\mods", "C:\\evil", "toyhang", "duck", nullptr, "C:\\evil"},
        RuleCase{"a drive-relative truck", Windows, "C:\\mods", "D:evil", "toyhang", "duck", nullptr, "D:evil"},
        RuleCase{"a UNC truck", Windows, "C:\\mods", "\\\\server\\share", "toyhang", "duck", nullptr,
                 "\\\\server\\share"},
        RuleCase{"a rooted type", Windows, "C:\\mods", "daf.xf", "\\evil", "duck", nullptr, "\\evil"},
        RuleCase{"a slash-rooted type", Windows, "C:\\mods", "daf.xf", "/evil", "duck", nullptr, "/evil"},
        RuleCase{"a name leading up", Windows, "C:\\mods", "daf.xf", "toyhang", "..\\..\\duck", nullptr,
                 "..\\..\\duck"},
        RuleCase{"a drive name", Windows, "C:\\mods", "daf.xf", "toyhang", "C:duck", nullptr, "C:duck"},
        RuleCase{"dots that stay inside", Windows, "C:\\mods", "./x..y", "toyhang", "..", nullptr, nullptr},

        // Names Windows cannot make: refused there, written on Linux (where
        // the checks warn of them).
        RuleCase{"a device truck with an extension", Windows, "C:\\mods", "con.tgx", "toyhang", "duck", nullptr,
                 "con.tgx"},
        RuleCase{"a device type in capitals", Windows, "C:\\mods", "daf.xf", "NUL", "duck", nullptr, "NUL"},
        RuleCase{"a device name, which gets .sii", Windows, "C:\\mods", "daf.xf", "toyhang", "Com1", nullptr, "Com1"},
        RuleCase{"a device before a blank and an extension", Windows, "C:\\mods", "daf.xf", "toyhang", "lpt9 .x",
                 nullptr, "lpt9 .x"},
        RuleCase{"a device piece of a truck", Windows, "C:\\mods", "scania\\aux", "toyhang", "duck", nullptr,
                 "scania\\aux"},
        RuleCase{"a truck ending in a dot", Windows, "C:\\mods", "daf.xf.", "toyhang", "duck", nullptr, "daf.xf."},
        RuleCase{"a type ending in a space", Windows, "C:\\mods", "daf.xf", "toyhang ", "duck", nullptr, "toyhang "},
        RuleCase{"a name piece ending in a dot", Windows, "C:\\mods", "daf.xf", "toyhang", "a./duck", nullptr,
                 "a./duck"},
        RuleCase{"names that only look like devices", Windows, "C:\\mods", "console.com0", "lpt10", "xnul", nullptr,
                 nullptr},
        RuleCase{"a device truck", Linux, "/mods", "con.tgx", "NUL", "com1", nullptr, nullptr},
        RuleCase{"a truck ending in a dot", Linux, "/mods", "daf.xf.", "toyhang ", "duck", nullptr, nullptr}),
    ByLabel());
