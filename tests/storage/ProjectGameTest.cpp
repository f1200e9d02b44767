// SPDX-License-Identifier: GPL-3.0-or-later
// The project's game: the Game key of [Data1], read and written so that an
// ETS2 project stays byte for byte what it was before ATS projects.

#include "ProjectFileTestSupport.h"
#include "base/SafeFile.h"
#include "storage/ProjectFile.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// These tests check that a project's game survives a save and a load, and that the Game line
// stands in [Data1] only for Game::Ats. The helpers build the bytes of a whole saved file from
// smallDefinition(), so a save case compares the full file and not just the key. SaveGame saves
// over a given file, compares the bytes, then loads the result again. LoadGame writes small files
// by hand and looks only at the game that comes back.
AccessoryDefinition smallDefinition()
{
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/mods/duck");
    def.accType = QStringLiteral("toyhang");
    def.accName = QStringLiteral("duck");
    return def;
}

// [Data2] and [Data3] as saving smallDefinition() writes them, without
// the byte-order mark.
QByteArray menuSections()
{
    // Apart from the section headers, these are the values of fields smallDefinition() leaves
    // alone, such as MenuAftermarket=1, so a changed default in AccessoryDefinition changes the
    // bytes expected here. mid(3) drops the three-byte mark that keyValueBytes() puts in front.
    return keyValueBytes({"[Data2]", "MenuName=", "MenuPrice=0", "MenuUnlock=0", "MenuIcon=", "MenuAftermarket=1",
                          "MenuModel=", "UKEnabled=0", "MenuUKModel=", "IncludeFile=", "", "[Data3]", "Count=0", ""})
        .mid(3);
}

// A new file with smallDefinition(), with the lines given for [Data1] after AccName.
QByteArray savedBytes(std::initializer_list<const char*> gameLines)
{
    // This part keeps its byte-order mark, and [Data1] stays open at its end so that the game
    // lines still fall into it.
    QByteArray bytes = keyValueBytes(
        {"[ProjectFormat]", "Revision=2", "", "[Data1]", "BasePath=/mods/duck", "Category=toyhang", "AccName=duck"});
    for (const char* line : gameLines)
        bytes += QByteArray(line) + "\r\n";
    // The blank line closes [Data1]. With {"Game=ats"} the section ends in AccName=duck, Game=ats
    // and a blank line; with {} the blank line follows AccName directly.
    return bytes + "\r\n" + menuSections();
}

} // namespace

struct SaveGameCase {
    const char* label;
    QByteArray before; // the file's bytes before the save; empty: no file
    Game game;
    QByteArray after;
};

// GoogleTest finds this overload through the type's namespace and prints the label for a failing
// case instead of a dump of the struct's bytes.
void PrintTo(const SaveGameCase& c, std::ostream* os)
{
    *os << c.label;
}

class SaveGame : public ::testing::TestWithParam<SaveGameCase> {};

TEST_P(SaveGame, WritesTheKeyOnlyForAts)
{
    const SaveGameCase& c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    // A case with empty bytes leaves the path without a file, so the save has to create it; the
    // other cases make it update existing contents.
    if (!c.before.isEmpty())
        writeBytes(path, c.before);

    saveProject(path, Project{smallDefinition(), c.game, {}, {}});
    EXPECT_EQ(readBytes(path), c.after);

    Project loaded;
    loaded.game = c.game == Game::Ats ? Game::Ets2 : Game::Ats; // the load must set it
    loadProject(path, loaded, {});
    EXPECT_EQ(loaded.game, c.game);
    EXPECT_EQ(loaded.definition, smallDefinition());
}

// In the third case the Game line goes, BasePath is replaced where it stood, and the missing keys
// and sections follow. In the fourth, keys match without regard to case: the first one keeps its
// spelling and place while its value becomes ats, and the later GAME=ets2 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveGame,
    ::testing::Values(SaveGameCase{"new ETS2 file has no key", {}, Game::Ets2, savedBytes({})},
                      SaveGameCase{"new ATS file", {}, Game::Ats, savedBytes({"Game=ats"})},
                      // A file saved over keeps the order of its sections and keys.
                      SaveGameCase{"ATS file saved as ETS2 loses the key",
                                   keyValueBytes({"[Data1]", "Game=ats", "BasePath=/old", ""}), Game::Ets2,
                                   keyValueBytes({"[Data1]", "BasePath=/mods/duck", "Category=toyhang", "AccName=duck",
                                                  "", "[ProjectFormat]", "Revision=2", ""})
                                       + menuSections()},
                      SaveGameCase{"ATS stays in its place, every repeat of the key goes",
                                   keyValueBytes({"[Data1]", "game=ATS", "BasePath=/old", "GAME=ets2", ""}), Game::Ats,
                                   keyValueBytes({"[Data1]", "game=ats", "BasePath=/mods/duck", "Category=toyhang",
                                                  "AccName=duck", "", "[ProjectFormat]", "Revision=2", ""})
                                       + menuSections()}),
    ByLabel());

TEST(ProjectGame, ETS2ProjectIsWrittenExactlyAsTheDefinitionAloneWouldBe)
{
    TempFolder folder;
    const QString alone = folder.file(QStringLiteral("alone.trnprj"));
    const QString asProject = folder.file(QStringLiteral("project.trnprj"));
    // This overload takes no game at all. editedDefinition() fills the fields with unusual values,
    // so a difference between the two overloads in any of those would show in the bytes.
    saveProject(alone, editedDefinition());
    saveProject(asProject, Project{editedDefinition(), Game::Ets2, {}, {}});
    EXPECT_EQ(readBytes(asProject), readBytes(alone));
}

// The game line is held whole, key included, so that a case can vary the spelling and spacing of
// the key as well as the value.
struct LoadGameCase {
    const char* label;
    const char* revision;
    const char* gameLine; // nullptr: no key
    Game expected;
};

void PrintTo(const LoadGameCase& c, std::ostream* os)
{
    *os << c.label;
}

class LoadGame : public ::testing::TestWithParam<LoadGameCase> {};

TEST_P(LoadGame, ReadsTheKeyOfData1)
{
    const LoadGameCase& c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("p.trnprj"));
    // Written without a byte-order mark, so the load has to do without one. [Data1] comes last
    // because the game line is appended to whichever section is open.
    QByteArray bytes = QByteArray("[ProjectFormat]\r\nRevision=") + c.revision + "\r\n[Data1]\r\nAccName=x\r\n";
    if (c.gameLine)
        bytes += QByteArray(c.gameLine) + "\r\n";
    writeBytes(path, bytes);

    Project project;
    // Starting from the opposite game shows that the load sets the value: the "no key" case begins
    // with Ats and must come back as Ets2.
    project.game = c.expected == Game::Ats ? Game::Ets2 : Game::Ats;
    loadProject(path, project, {});
    EXPECT_EQ(project.game, c.expected);
}

// Anything but ats, whether missing, empty or unknown, gives Ets2. Spaces around the key and value
// and their case do not matter, and a revision 1 file has its key read too.
INSTANTIATE_TEST_SUITE_P(Table, LoadGame,
                         ::testing::Values(LoadGameCase{"no key", "2", nullptr, Game::Ets2},
                                           LoadGameCase{"ats", "2", "Game=ats", Game::Ats},
                                           LoadGameCase{"spaces and case", "2", "game =  ATS ", Game::Ats},
                                           LoadGameCase{"ets2", "2", "Game=ets2", Game::Ets2},
                                           LoadGameCase{"unknown game", "2", "Game=farming", Game::Ets2},
                                           LoadGameCase{"empty", "2", "Game=", Game::Ets2},
                                           LoadGameCase{"revision 1", "1", "Game=ats", Game::Ats}),
                         ByLabel());
