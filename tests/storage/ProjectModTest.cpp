// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProjectFileTestSupport.h"
#include "storage/ProjectFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// These tests check how a project's mod details are stored in the [Mod] section. They write a file
// that has no such section, load it, change the details, save over it, and compare either the
// bytes or the loaded Project. The lines here must be exactly what a save writes, because one test
// expects an unchanged project to give back the same bytes and another expects [Mod] to follow
// them directly.
const std::initializer_list<const char*> ProjectWithoutMod = {
    "[ProjectFormat]",
    "Revision=2",
    "",
    "[Data1]",
    "BasePath=/home/m/mods/duck",
    "Category=toyhang",
    "AccName=duck",
    "",
    "[Data2]",
    "MenuName=Duck charm",
    "MenuPrice=10",
    "MenuUnlock=0",
    "MenuIcon=duck_icon",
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

// The empty line in the middle of the description and the Japanese name are there on purpose: one
// shows that blank lines keep their place, the other that text is stored as UTF-8.
ModDetails fullDetails()
{
    ModDetails mod;
    mod.displayName = QStringLiteral("アヒルのお守り");
    mod.author = QStringLiteral("Mia");
    mod.version = QStringLiteral("2.1");
    mod.categories = {QStringLiteral("interior"), QStringLiteral("truck")};
    mod.icon = QStringLiteral("/home/m/pictures/duck.png");
    mod.description = {QStringLiteral("A duck."), QString(), QStringLiteral("Quack!")};
    mod.compatibleVersions = {QStringLiteral("1.53.*"), QStringLiteral("1.54.*")};
    mod.dlcDependencies = {QStringLiteral("dlc_toys")};
    return mod;
}

Project loadWhole(const QString& path)
{
    Project project;
    loadProject(path, project, {});
    return project;
}

} // namespace

TEST(ProjectMod, TheModSectionIsWrittenAfterTheOthersAndReadBack)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    writeBytes(path, keyValueBytes(ProjectWithoutMod));
    Project project = loadWhole(path);
    project.mod = fullDetails();
    saveProject(path, project);

    // An initializer_list cannot grow, so the lines are copied into a vector before the section is
    // added.
    std::vector<const char*> lines(ProjectWithoutMod);
    lines.insert(lines.end(),
                 {
                     "[Mod]",
                     "DisplayName=アヒルのお守り",
                     "Author=Mia",
                     "Version=2.1",
                     "Categories=interior,truck",
                     "Icon=/home/m/pictures/duck.png",
                     "DescriptionCount=3",
                     "Description00=A duck.",
                     "Description01=",
                     "Description02=Quack!",
                     "CompatibleVersions=1.53.*,1.54.*",
                     "DlcDependencies=dlc_toys",
                     "",
                 });
    QByteArray expected;
    for (const char* line : lines)
        expected += QByteArray(line) + "\r\n";
    // The byte-order mark is put in front by hand because the loop above builds only the lines.
    EXPECT_EQ(readBytes(path), "\xef\xbb\xbf" + expected);
    EXPECT_EQ(loadWhole(path), project);
}

TEST(ProjectMod, AProjectWithoutModDetailsKeepsItsExactBytes)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    const QByteArray bytes = keyValueBytes(ProjectWithoutMod);
    writeBytes(path, bytes);
    const Project project = loadWhole(path);
    // A missing [Mod] section loads as default details, and saving default details adds no
    // section, which is why the bytes below can stay the same.
    EXPECT_EQ(project.mod, ModDetails{});
    saveProject(path, project);
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(ProjectMod, EmptiedDetailsReadBackAsDefaultsAndTheAccessoryAloneKeepsThem)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    writeBytes(path, keyValueBytes(ProjectWithoutMod));
    Project project = loadWhole(path);
    project.mod = fullDetails();
    saveProject(path, project);

    // Saving the accessory's values alone leaves the mod details be.
    AccessoryDefinition def = project.definition;
    def.menuName = QStringLiteral("Renamed");
    // This overload gets no mod details, so the ones found afterwards can only come from the [Mod]
    // section already in the file.
    saveProject(path, def);
    EXPECT_EQ(loadWhole(path).mod, fullDetails());
    EXPECT_EQ(loadWhole(path).definition.menuName, QStringLiteral("Renamed"));

    // The renamed definition is taken over first; otherwise this save would put the old menu name
    // back.
    project.definition = def;
    // The file still holds the full section at this point, so the save has to undo every old value
    // for the load to give defaults again.
    project.mod = ModDetails{};
    saveProject(path, project);
    EXPECT_EQ(loadWhole(path), project);
}

TEST(ProjectMod, ListsAreTrimmedAndEmptyItemsDropped)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    // Splitting " interior , ,truck," at the commas leaves interior and truck once blanks are
    // trimmed and empty items dropped, and "," leaves nothing. Descriptions follow the count
    // instead: with 2 announced and only Description00 present, the second line is read as empty
    // and not dropped.
    writeBytes(path,
               keyValueBytes({"[ProjectFormat]", "Revision=2", "[Mod]", "Categories= interior , ,truck,",
                              "DlcDependencies=,", "DescriptionCount=2", "Description00=only one"}));
    const ModDetails mod = loadWhole(path).mod;
    EXPECT_EQ(mod.categories, (QStringList{QStringLiteral("interior"), QStringLiteral("truck")}));
    EXPECT_EQ(mod.dlcDependencies, QStringList());
    EXPECT_EQ(mod.description, (QStringList{QStringLiteral("only one"), QString()}));
}
