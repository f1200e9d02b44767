#include "support/WriterTestSupport.h"

#include "base/TrinketeerError.h"
#include "definition/DefinitionPaths.h"
#include "definition/SiiText.h"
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
    def.AccType = QString::fromUtf8(c.type);
    def.AccName = QString::fromUtf8(c.name);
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
                  QStringLiteral("base/def/vehicle/truck/x..y/accessory/toyhang/...sii")}}));

TEST(DefinitionPaths, PiecesJoinedWithSlashes)
{
    AccessoryDefinition def;
    def.RootFolder = QStringLiteral("/mods/duck");
    def.AccType = QStringLiteral("curtain_f");
    def.AccName = QStringLiteral("duck");
    EXPECT_EQ(definitionFolder(def, QStringLiteral("volvo.fh16")),
              QStringLiteral("/mods/duck/def/vehicle/truck/volvo.fh16/accessory/curtain_f"));
    EXPECT_EQ(definitionFilePath(def, QStringLiteral("volvo.fh16")),
              QStringLiteral("/mods/duck/def/vehicle/truck/volvo.fh16/accessory/curtain_f/duck.sii"));
}
