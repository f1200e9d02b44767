// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ProjectFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// These tests check how the icon picture, the names per language and the mod's descriptions per
// language pass through a save and a load. Most start by writing these lines, loading them,
// changing a few fields and saving over the same file. Some then compare the exact bytes, which
// works only while these lines match what a save writes, down to the order of keys and the blank
// line after each section. The others load the file again and compare values.
const std::initializer_list<const char*> ProjectLines = {
    "[ProjectFormat]",
    "Revision=2",
    "",
    "[Data1]",
    "BasePath=/home/m/mods/duck",
    "Category=toyhang",
    "AccName=duck",
    "",
    "[Data2]",
    "MenuName=Duck",
    "MenuPrice=10",
    "MenuUnlock=0",
    "MenuIcon=duck",
    "MenuAftermarket=1",
    "MenuModel=/model/duck.pmd",
    "UKEnabled=0",
    "MenuUKModel=",
    "IncludeFile=",
    "",
    "[Data3]",
    "Count=0",
    "",
};

// Each call starts from a default Project, so nothing from an earlier load can hide a value the
// file lacks.
Project loadWhole(const QString& path)
{
    Project project;
    loadProject(path, project, {});
    return project;
}

// The added lines follow the blank line after [Data3], so they must open a section of their own.
// End them with an empty string when comparing with a saved file, since a save leaves a blank line
// there.
QByteArray withLines(std::initializer_list<const char*> more)
{
    QByteArray bytes = keyValueBytes(ProjectLines);
    for (const char* line : more)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

} // namespace

TEST(ProjectIconAndNames, APictureBelowTheProjectIsKeptRelativeSoTheFolderCanMove)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck/duck.trnprj"));
    writeBytes(path, keyValueBytes(ProjectLines));
    Project project = loadWhole(path);
    project.definition.iconPicture = QDir::toNativeSeparators(folder.file(QStringLiteral("duck/pictures/duck.png")));
    // The names are given with ja_jp first, but a QMap sorts by key, so de_de comes first in the
    // file.
    project.definition.localizedNames
        = {{QStringLiteral("ja_jp"), QStringLiteral("アヒル")}, {QStringLiteral("de_de"), QStringLiteral("Gummiente")}};
    saveProject(path, project);

    EXPECT_EQ(readBytes(path),
              withLines({"[Icon]", "Picture=pictures/duck.png", "", "[Names]", "de_de=Gummiente", "ja_jp=アヒル", ""}));
    EXPECT_EQ(loadWhole(path), project);

    // Only the folder's name changes, not the project's bytes. The stored pictures/duck.png must
    // now resolve against moved/, the folder the project is loaded from.
    ASSERT_TRUE(QDir().rename(folder.file(QStringLiteral("duck")), folder.file(QStringLiteral("moved"))));
    EXPECT_EQ(loadWhole(folder.file(QStringLiteral("moved/duck.trnprj"))).definition.iconPicture,
              QDir::toNativeSeparators(folder.file(QStringLiteral("moved/pictures/duck.png"))));
}

TEST(ProjectIconAndNames, APictureElsewhereIsKeptWholeAndBothFormsAreRead)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck/duck.trnprj"));
    writeBytes(path, keyValueBytes(ProjectLines));
    Project project = loadWhole(path);
    // The project lies in duck/ and this picture in its sibling pictures/, so it is not below the
    // project and its full path is stored.
    const QString outside = QDir::toNativeSeparators(folder.file(QStringLiteral("pictures/duck.png")));
    project.definition.iconPicture = outside;
    saveProject(path, project);
    EXPECT_EQ(loadWhole(path).definition.iconPicture, outside);
    EXPECT_TRUE(readBytes(path).contains(("Picture=" + outside).toUtf8() + "\r\n"));

    // Written by hand: relative with a way up, and names of folders the game has not.
    writeBytes(path, withLines({"[Icon]", "Picture=../art/duck.png", "[Names]", "de_de=Ente", "xx_xx=?", "fr_fr="}));
    // From duck/, ../art/duck.png resolves to art/duck.png with the way up folded out. Of the
    // names only de_de stays: xx_xx is not a known language and fr_fr has no text.
    const AccessoryDefinition read = loadWhole(path).definition;
    EXPECT_EQ(read.iconPicture, QDir::toNativeSeparators(folder.file(QStringLiteral("art/duck.png"))));
    EXPECT_EQ(read.localizedNames, (QMap<QString, QString>{{QStringLiteral("de_de"), QStringLiteral("Ente")}}));
}

TEST(ProjectIconAndNames, ClearedValuesReadBackAsNoneAndAnOlderProjectLoadsAsBefore)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    writeBytes(path, withLines({"[Icon]", "Picture=duck.png", "[Names]", "de_de=Ente"}));
    Project project = loadWhole(path);
    // Clearing proves something only if the load had put names there first.
    ASSERT_FALSE(project.definition.localizedNames.isEmpty());
    project.definition.iconPicture.clear();
    project.definition.localizedNames.clear();
    saveProject(path, project);
    EXPECT_EQ(loadWhole(path), project);

    // An older project has neither section; loading it clears what was held.
    writeBytes(path, keyValueBytes(ProjectLines));
    // The values are set before the load, so they vanish only if the load resets fields whose
    // sections are missing.
    Project held;
    held.definition.iconPicture = QStringLiteral("/elsewhere/x.png");
    held.definition.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    loadProject(path, held, {});
    EXPECT_TRUE(held.definition.iconPicture.isEmpty());
    EXPECT_TRUE(held.definition.localizedNames.isEmpty());
}

TEST(ProjectIconAndNames, TheModsDescriptionPerLanguageIsKeptAndAClearedOneStaysCleared)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    writeBytes(path, keyValueBytes(ProjectLines));
    Project project = loadWhole(path);
    project.mod.description = {QStringLiteral("A duck.")};
    // An empty last line and a language with no lines at all both have to survive. The count keeps
    // them: de_de is written with 2 and an empty second line, fr_fr with 0.
    project.mod.languageDescriptions
        = {{QStringLiteral("de_de"), {QStringLiteral("Eine Ente."), QString()}}, {QStringLiteral("fr_fr"), {}}};
    saveProject(path, project);

    EXPECT_EQ(readBytes(path),
              withLines({"[Mod]", "DescriptionCount=1", "Description00=A duck.", "DescriptionCount_de_de=2",
                         "Description00_de_de=Eine Ente.", "Description01_de_de=", "DescriptionCount_fr_fr=0", ""}));
    EXPECT_EQ(loadWhole(path), project);

    // A language dropped from the details stays as cleared: packing may
    // have a file of it to remove.
    project.mod.languageDescriptions.remove(QStringLiteral("de_de"));
    saveProject(path, project);
    // The fallback list tells the two outcomes apart: a language missing from the file would give
    // "absent", while one kept as cleared gives an empty list.
    EXPECT_EQ(loadWhole(path).mod.languageDescriptions.value(QStringLiteral("de_de"), {QStringLiteral("absent")}),
              QStringList());
}
