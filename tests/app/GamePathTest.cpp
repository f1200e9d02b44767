// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GamePath.h"
#include "definition/DefinitionPaths.h"
#include "support/CaseNames.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Checks how a chosen file path and a base folder turn into the path text written for the game,
// and how icon names and the icon folder derive from them. A parameter table feeds path, base and
// path system to one test body. The two other tests carry their inputs with them and share only
// the system constants below. The system is an argument rather than the host's own, so the Windows
// rows run on Linux as well.
constexpr PathRules::System Linux = PathRules::System::Linux;
constexpr PathRules::System Windows = PathRules::System::Windows;

struct GamePathCase {
    PathRules::System system;
    const char* chosen;
    const char* base;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const GamePathCase& c, std::ostream* os)
{
    const std::string base = c.base;
    // The emptiness test comes first because back() on an empty string is undefined, and the table
    // has rows with an empty base.
    const bool trailing = !base.empty() && (base.back() == '/' || base.back() == '\\');
    *os << c.chosen << " in " << c.base << (trailing ? " with its trailing separator" : "")
        << (c.system == Windows ? " (Windows)" : " (Linux)");
}

class GamePath : public ::testing::TestWithParam<GamePathCase> {};

} // namespace

// Cutting the base removes exactly its own characters. With base /home/m/mods/duck the result
// keeps its leading slash, /model/duck/duck.pmd; with /home/m/mods/duck/ the slash goes too and
// model/duck/duck.pmd is left.
TEST_P(GamePath, IsTheChosenPathWithoutALeadingBaseFolder)
{
    const GamePathCase& c = GetParam();
    EXPECT_EQ(toGamePath(QString::fromUtf8(c.chosen), QString::fromUtf8(c.base), c.system),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GamePath,
    ::testing::Values(
        GamePathCase{Linux, "/home/m/mods/duck/model/duck/duck.pmd", "/home/m/mods/duck", "/model/duck/duck.pmd"},
        GamePathCase{Linux, "/srv/other/x.pmd", "/home/m/mods/duck", "/srv/other/x.pmd"},
        GamePathCase{Linux, "/home/m/MODS/duck/model/a.pmd", "/home/m/mods/duck", "/home/m/MODS/duck/model/a.pmd"},
        GamePathCase{Linux, "/home/m/mods/duck/model/duck/duck.pmd", "/home/m/mods/duck/", "model/duck/duck.pmd"},
        // Only a leading base folder that ends at a folder boundary is cut.
        GamePathCase{Linux, "/home/m/mods/duck/model/a.pmd", "/duck", "/home/m/mods/duck/model/a.pmd"},
        GamePathCase{Linux, "/mods/duck2/m.pmd", "/mods/duck", "/mods/duck2/m.pmd"},
        GamePathCase{Linux, "/mods/duck/x/mods/duck/m.pmd", "/mods/duck", "/x/mods/duck/m.pmd"},
        GamePathCase{Linux, "/x/duck.pmd", "", "/x/duck.pmd"},
        // Paths typed the Windows way still become game paths.
        GamePathCase{Linux, "D:\\mods\\duck\\model\\duck\\duck.pmd", "D:\\mods\\duck", "/model/duck/duck.pmd"},
        GamePathCase{Linux, "E:\\other\\x.pmd", "D:\\mods\\duck", "E:/other/x.pmd"},
        GamePathCase{Linux, "d:\\MODS\\duck\\model\\a.pmd", "D:\\mods\\duck", "d:/MODS/duck/model/a.pmd"},
        GamePathCase{Linux, "D:\\x\\duck.pmd", "", "D:/x/duck.pmd"},
        // Windows: letter case does not matter, nor which separator.
        GamePathCase{Windows, "C:\\mods\\duck\\model\\a.pmd", "c:\\mods\\duck", "/model/a.pmd"},
        GamePathCase{Windows, "d:\\MODS\\Duck\\model\\a.pmd", "D:\\mods\\duck", "/model/a.pmd"},
        GamePathCase{Windows, "C:\\mods\\duck\\model\\a.pmd", "C:/mods/duck/", "model/a.pmd"},
        GamePathCase{Windows, "C:\\mods\\duck2\\m.pmd", "C:\\mods\\duck", "C:/mods/duck2/m.pmd"},
        GamePathCase{Windows, "C:\\x\\mods\\duck\\m.pmd", "C:\\mods\\duck", "C:/x/mods/duck/m.pmd"},
        GamePathCase{Windows, "\\\\server\\Share\\duck\\m.pmd", "\\\\SERVER\\share\\duck", "/m.pmd"},
        GamePathCase{Windows, "E:\\other\\x.pmd", "D:\\mods\\duck", "E:/other/x.pmd"}),
    ByLabel());

// Below the icon folder the subfolders stay in the name, and outside it only the file name counts.
// One lower-case .mat is taken off the end: duck.mat.mat gives duck.mat, while duck.MAT keeps its
// ending.
TEST(IconName, IsThePathBelowTheIconFolderWithoutTheMatEnding)
{
    const struct {
        PathRules::System system;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {Linux, "/mods/duck/material/ui/accessory/duck.mat", "duck"},
        {Linux, "/mods/duck/material/ui/accessory/trinkets/duck.mat", "trinkets/duck"},
        {Linux, "/mods/duck/material/ui/accessory/a/b/duck.mat", "a/b/duck"},
        {Linux, "/mods/duck/material/ui/accessory/duck.MAT", "duck.MAT"},
        {Linux, "/mods/duck/material/ui/accessory/duck.mat.mat", "duck.mat"},
        {Linux, "/mods/duck/material/ui/accessory/a.material/duck.mat", "a.material/duck"},
        {Linux, "/mods/duck/Material/ui/accessory/sub/duck.mat", "duck"}, // not the icon folder: the bare name
        {Linux, "/mods/duck/material/ui/accessory2/duck.mat", "duck"},
        {Linux, "/elsewhere/icons/duck.mat", "duck"},
        {Windows, "C:\\mods\\duck\\material\\ui\\accessory\\trinkets\\duck.mat", "trinkets/duck"},
        {Windows, "c:\\MODS\\duck\\Material\\UI\\accessory\\trinkets\\duck.mat", "trinkets/duck"},
        {Windows, "C:\\mods\\icons\\duck.mat", "duck"},
        {Windows, "C:duck.mat", "duck"},
        {Windows, "noslash", "noslash"},
    };
    for (const auto& c : cases) {
        // The base follows the row's system, since a Windows path could not lie below a Linux base
        // and its row would test only the bare-name fallback.
        const QString base = c.system == Windows ? QStringLiteral("C:\\mods\\duck") : QStringLiteral("/mods/duck");
        EXPECT_EQ(iconName(QString::fromUtf8(c.chosen), base, c.system), QString::fromUtf8(c.expected)) << c.chosen;
    }
}

TEST(IconFolder, IsBelowTheBaseFolderWithNothingAddedOrRemoved)
{
    EXPECT_EQ(iconMaterialFolder(QStringLiteral("/mods/duck")), QStringLiteral("/mods/duck/material/ui/accessory"));
    // An empty base still gives the leading slash, so the result is then the folder as a game
    // path.
    EXPECT_EQ(iconMaterialFolder(QString()), QStringLiteral("/material/ui/accessory"));
}
