#include "app/GamePath.h"
#include "definition/DefinitionPaths.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

struct GamePathCase {
    const char* chosen;
    const char* base;
    const char* expected;
};

void PrintTo(const GamePathCase& c, std::ostream* os)
{
    *os << c.chosen << " in " << c.base;
}

class GamePath : public ::testing::TestWithParam<GamePathCase> {};

TEST_P(GamePath, IsTheChosenPathWithoutTheBaseFolder)
{
    const GamePathCase& c = GetParam();
    EXPECT_EQ(ToGamePath(QString::fromUtf8(c.chosen), QString::fromUtf8(c.base)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GamePath,
    ::testing::Values(
        GamePathCase{"/home/m/mods/duck/model/duck/duck.pmd", "/home/m/mods/duck", "/model/duck/duck.pmd"},
        GamePathCase{"/srv/other/x.pmd", "/home/m/mods/duck", "/srv/other/x.pmd"},
        GamePathCase{"/home/m/MODS/duck/model/a.pmd", "/home/m/mods/duck", "/home/m/MODS/duck/model/a.pmd"},
        GamePathCase{"/home/m/mods/duck/model/duck/duck.pmd", "/home/m/mods/duck/", "model/duck/duck.pmd"},
        GamePathCase{"/home/m/mods/duck/model/a.pmd", "/duck", "/home/m/mods/model/a.pmd"},
        GamePathCase{"/x/duck.pmd", "", "/x/duck.pmd"},
        // Paths typed the Windows way still become game paths.
        GamePathCase{"D:\\mods\\duck\\model\\duck\\duck.pmd", "D:\\mods\\duck", "/model/duck/duck.pmd"},
        GamePathCase{"E:\\other\\x.pmd", "D:\\mods\\duck", "E:/other/x.pmd"},
        GamePathCase{"d:\\MODS\\duck\\model\\a.pmd", "D:\\mods\\duck", "d:/MODS/duck/model/a.pmd"},
        GamePathCase{"D:\\x\\duck.pmd", "", "D:/x/duck.pmd"}));

TEST(IconName, IsTheBareNameWithoutTheFirstMatEnding)
{
    const struct {
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"/mods/duck/material/ui/accessory/duck.mat", "duck"},
        {"/mods/duck/material/ui/accessory/sub/duck.mat", "duck"},
        {"/mods/duck/material/ui/accessory/duck.MAT", "duck.MAT"},
        {"/mods/a.material/ui/accessory/duck.mat", "duck.mat"}, // the first ".mat" is in a folder name
        {"/mods/duck/material/ui/accessory/duck.mat.mat", "duck.mat"},
        {"C:\\mods\\icons\\duck.mat", "duck"},
        {"C:duck.mat", "duck"},
        {"noslash", "noslash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iconName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.expected)) << c.chosen;
}

TEST(IconFolder, IsBelowTheBaseFolderWithNothingAddedOrRemoved)
{
    EXPECT_EQ(iconMaterialFolder(QStringLiteral("/mods/duck")), QStringLiteral("/mods/duck/material/ui/accessory"));
    EXPECT_EQ(iconMaterialFolder(QString()), QStringLiteral("/material/ui/accessory"));
}
