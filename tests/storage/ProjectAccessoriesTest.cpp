// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ProjectAccessories.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Saves and loads projects of several accessories and compares the bytes on disk, the values read
// back and the notices told. The first three tests start from the project setOfThree builds, while
// the later ones write their files by hand to bring in damaged values, numbers out of range and a
// count past the bound. The file's sections outside the accessory ones are compared through
// earlierSections, and a file's whole content through loaded, which reads into a fresh Project.
// Every test works in its own TempFolder.
Project loaded(const QString& path)
{
    Project project;
    loadProject(path, project, [] {});
    return project;
}

// The lines of the sections an earlier version reads the first accessory from.
QList<QStringList> earlierSections(const QString& path)
{
    const KeyValueFile store(path);
    QList<QStringList> kept;
    for (const KeyValueFile::Section& section : store.sections()) {
        const QString name = section.name.toString();
        // The stem ends before the words part, so it catches [Accessories] as well as [Accessory1]
        // and [Accessory2]. ProjectFormat is left out because its Revision differs between the
        // files compared, 3 against 2.
        if (name == u"ProjectFormat" || name.startsWith(QStringLiteral("Accessor")))
            continue;
        QStringList lines{name};
        // A key without a value gives the same text as one with an empty value. The order of the
        // entries counts in the comparison, as does the order of the sections.
        for (const KeyValueFile::Entry& entry : section.entries)
            lines.append(entry.key.toString() + u'=' + entry.value.value_or(QStringView()).toString());
        kept.append(lines);
    }
    return kept;
}

// The first accessory lives in project.definition and its trucks in definitionTrucks; the others
// go to moreAccessories. The folder serves only the icon picture, and must be the one the project
// is saved in for the path to be kept relative.
Project setOfThree(const QString& folder)
{
    Project project;
    AccessoryDefinition& duck = project.definition;
    duck.rootFolder = QStringLiteral("/mods/set");
    duck.accName = QStringLiteral("duck");
    duck.menuName = QStringLiteral("Duck");
    duck.menuModel = QStringLiteral("/vehicle/truck/upgrade/toyhang/fastening.pmd");
    duck.extendSetting = {QStringLiteral("# one"), QString()};
    // The toy, its physics and the choice of trucks below call for revision 3 even in a project of
    // one accessory, so the tests that expect a revision 2 file leave them out.
    duck.hangingToy = true;
    duck.physics = {{QStringLiteral("toy_mass"), QStringLiteral("0.2")},
                    {QStringLiteral("locator_hook_offset"), QStringLiteral("(0.0, -0.008f, 0.0)")}};
    project.definitionTrucks.choice = TruckChoice::AllBut;
    project.definitionTrucks.chosen = {QStringLiteral("iveco.stralis")};

    Accessory mirror;
    mirror.values.accName = QStringLiteral("cam_mirror");
    mirror.values.accType = QStringLiteral("f_mirror");
    mirror.values.token = QStringLiteral("cam_m");
    mirror.values.kind = UnitKind::Addon;
    mirror.values.exteriorModel = QStringLiteral("/model/cam/cam.pmd");
    mirror.values.ukEnabled = true;
    mirror.values.menuUkModel = QStringLiteral("/model/cam/cam_uk_in.pmd");
    mirror.values.suitableFor = {QStringLiteral("normal.scania.s_2016.cabin")};
    // Absolute and with the platform's separators, since that is the form a load must give back
    // for the round trip to compare equal, although the file holds pictures/cam.png.
    mirror.values.iconPicture = QDir::toNativeSeparators(folder + QStringLiteral("/pictures/cam.png"));
    mirror.values.localizedNames = {{QStringLiteral("de_de"), QStringLiteral("Kameraspiegel")}};
    mirror.trucks.choice = TruckChoice::Only;
    mirror.trucks.chosen = {QStringLiteral("scania.s_2016"), QStringLiteral("volvo.fh16")};
    // A truck's values are given as text under the field's name, whatever the field's type: a list
    // is joined with line feeds and a kind is its unit's class name. The checks catch a refused
    // value here, before it could leave the project with less to test.
    EXPECT_TRUE(setTruckValue(mirror, {QStringLiteral("volvo.fh16")}, QStringLiteral("ExteriorModel"),
                              QStringLiteral("/model/cam/volvo.pmd")));
    EXPECT_TRUE(setTruckValue(mirror, {QStringLiteral("volvo.fh16")}, QStringLiteral("SuitableFor"),
                              QStringLiteral("a.volvo.fh16.cabin\nb.volvo.fh16.cabin")));
    EXPECT_TRUE(setTruckValue(mirror, {QStringLiteral("volvo.fh16")}, QStringLiteral("Kind"),
                              QStringLiteral("accessory_addon_int_data")));

    Accessory hud;
    hud.values.accName = QStringLiteral("hud");
    hud.values.accType = QStringLiteral("hud");
    hud.values.kind = UnitKind::InteriorUi;
    hud.values.uiDrawableSize = QStringLiteral("(512, 256)");
    hud.values.menuPrice = 900;
    // The order matters to the tests: with the duck first, projectAccessories has the mirror at
    // index 1 and the hud at index 2.
    project.moreAccessories = {mirror, hud};
    return project;
}

} // namespace

TEST(ProjectAccessories, ARevision3ProjectRoundTripsAndSavesTheSameBytesAgain)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("set.trnprj"));
    const Project project = setOfThree(folder.path());

    saveProject(path, project);
    // Kept now, because the second save below goes over the same file.
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.contains("Revision=3\r\n"));
    EXPECT_TRUE(bytes.contains("Picture=pictures/cam.png\r\n")); // below the project, kept relative

    const Project back = loaded(path);
    EXPECT_EQ(back, project);
    const QList<Accessory> accessories = projectAccessories(back);
    ASSERT_EQ(accessories.size(), 3);
    // The hud sets no root folder of its own. projectAccessories gives it the first accessory's,
    // while the equality above shows that the project itself still holds it without one.
    EXPECT_EQ(accessories[2].values.rootFolder, QStringLiteral("/mods/set"));
    // The truck's own text, two names joined by a line feed, replaces the accessory's single
    // normal.scania.s_2016.cabin and comes out as a list of two.
    EXPECT_EQ(resolve(accessories[1], QStringLiteral("volvo.fh16")).suitableFor,
              (QStringList{QStringLiteral("a.volvo.fh16.cabin"), QStringLiteral("b.volvo.fh16.cabin")}));

    // Saving what was read over the file it came from shows a value that changed form on the way,
    // or a key that moved or was added twice.
    saveProject(path, back);
    EXPECT_EQ(readBytes(path), bytes);
}

// An earlier version reads revision 2's sections alone: there it finds the
// first accessory as a revision-2 file of it alone holds it.
TEST(ProjectAccessories, TheFirstAccessoryStaysWhereRevision2KeepsIt)
{
    TempFolder folder;
    Project project = setOfThree(folder.path());
    project.definition.hangingToy = false;
    project.definition.physics.clear();
    project.definitionTrucks = {};
    // Copied after the values above are cleared, so both projects hold the same first accessory
    // and differ only in the others.
    Project firstAlone = project;
    firstAlone.moreAccessories.clear();

    const QString set = folder.file(QStringLiteral("set.trnprj"));
    const QString alone = folder.file(QStringLiteral("alone.trnprj"));
    saveProject(set, project);
    saveProject(alone, firstAlone);

    EXPECT_TRUE(readBytes(set).contains("Revision=3\r\n"));
    EXPECT_TRUE(readBytes(alone).startsWith("\xEF\xBB\xBF[ProjectFormat]\r\nRevision=2\r\n"));
    EXPECT_FALSE(readBytes(alone).contains("[Accessor"));
    EXPECT_EQ(earlierSections(set), earlierSections(alone));
    AccessoryDefinition first;
    // Loading into an AccessoryDefinition instead of a Project gives the first accessory alone,
    // also from a revision 3 file.
    loadProject(set, first, [] {});
    EXPECT_EQ(first, project.definition);
}

// Back to one accessory of earlier values, the file is revision 2 byte for
// byte: nothing of the others is left to be read back.
TEST(ProjectAccessories, ASetSavedAsOneAccessoryIsRevision2AgainByteForByte)
{
    TempFolder folder;
    const Project project = setOfThree(folder.path());
    // A new Project rather than a copy: its truck choice stays at the default, which revision 2
    // needs, and it has no further accessories.
    Project one;
    one.definition = project.definition;
    one.definition.hangingToy = false;
    one.definition.physics.clear();

    const QString path = folder.file(QStringLiteral("set.trnprj"));
    const QString fresh = folder.file(QStringLiteral("fresh.trnprj"));
    saveProject(path, project);
    // This save meets a file that already holds three accessories and must take their sections
    // out. The fresh file never had them, so a leftover key would show as a difference in bytes.
    saveProject(path, one);
    saveProject(fresh, one);
    EXPECT_EQ(readBytes(path), readBytes(fresh));
    EXPECT_EQ(loaded(path), one);
}

TEST(ProjectAccessories, ValuesOfADamagedFileAreLeftOutNotTaken)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("damaged.trnprj"));
    // Count includes the first accessory: [Accessory1] adds to the duck of [Data1], and
    // [Accessory2] is the first of moreAccessories.
    writeBytes(path,
               keyValueBytes({"[ProjectFormat]", "Revision=3", "[Data1]", "AccName=duck", "[Accessories]", "Count=2",
                              "[Accessory1]", "Kind=accessory_hookup_data", "Truck/daf.xf/MenuPrice=lots",
                              "Truck/daf.xf/MenuUnlock=3", "Truck/daf.xf/Nothing=1", "[Accessory2]", "AccName=flag",
                              "Category=flag_l", "Trucks=only", "ChosenTrucks=man.tgx, daf.xf"}));
    const Project project = loaded(path);
    EXPECT_EQ(project.definition.kind, UnitKind::InteriorAddon);
    // Of the three truck values one is left: "lots" is no number and Nothing is no known field,
    // but neither takes MenuUnlock=3 down with it.
    EXPECT_EQ(project.definitionTrucks.values,
              (QMap<QString, TruckValues>{
                  {QStringLiteral("daf.xf"), {{QStringLiteral("MenuUnlock"), QStringLiteral("3")}}}}));
    ASSERT_EQ(project.moreAccessories.size(), 1);
    EXPECT_EQ(project.moreAccessories[0].trucks.choice, TruckChoice::Only);
    // The trucks keep the file's order, not an alphabetical one, and the blank after the comma is
    // no part of the name.
    EXPECT_EQ(project.moreAccessories[0].trucks.chosen,
              (QStringList{QStringLiteral("man.tgx"), QStringLiteral("daf.xf")}));
}

// A price or unlock edited out of range reads as the nearest end of it, the
// user told which, for every accessory and every truck's value, as revision
// 2 reads the first accessory's.
TEST(ProjectAccessories, ValuesOutOfRangeAreBroughtIntoItAndTold)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("edited.trnprj"));
    writeBytes(path,
               keyValueBytes({"[ProjectFormat]", "Revision=3", "[Data1]", "AccName=duck", "Category=toyhang", "[Data2]",
                              "MenuPrice=100", "[Accessories]", "Count=2", "[Accessory1]", "Truck/daf.xf/MenuUnlock=99",
                              "[Accessory2]", "AccName=flag", "Category=flag_l", "MenuPrice=250000", "MenuUnlock=-3",
                              "Truck/man.tgx/MenuPrice=0x10"}));
    Project project;
    QStringList notices;
    loadProject(
        path, project, [] {}, [&notices](const QString& text) { notices.append(text); });
    // 99 is past the end, so the truck's value becomes the text of MenuUnlockMax; values per truck
    // stay text in the project.
    EXPECT_EQ(project.definitionTrucks.values.value(QStringLiteral("daf.xf")).value(QStringLiteral("MenuUnlock")),
              QString::number(MenuUnlockMax));
    ASSERT_EQ(project.moreAccessories.size(), 1);
    const Accessory& flag = project.moreAccessories[0];
    EXPECT_EQ(flag.values.menuPrice, MenuPriceMax);
    EXPECT_EQ(flag.values.menuUnlock, 0);
    // A number in a form the file allows is taken as the first accessory's are.
    EXPECT_EQ(resolve(flag, QStringLiteral("man.tgx")).menuPrice, 16);
    // Each says whose value it is: the accessory, and the truck.
    const auto told = [](const QString& whose, const char* field, const char* text, qint32 kept, qint32 max) {
        // Builds the expected notice from the same outOfRangeText the storage code offers, with
        // the owner put before it, as in "flag_l/flag: ".
        return whose + QStringLiteral(": ") + outOfRangeText(QLatin1String(field), QLatin1String(text), kept, max);
    };
    // The whole list is compared, so the values within range, the price 100 and the hexadecimal
    // 16, must bring no notice. The order is that of the accessories, and the price comes before
    // the unlock.
    EXPECT_EQ(
        notices,
        (QStringList{told(QStringLiteral("toyhang/duck (daf.xf)"), "MenuUnlock", "99", MenuUnlockMax, MenuUnlockMax),
                     told(QStringLiteral("flag_l/flag"), "MenuPrice", "250000", MenuPriceMax, MenuPriceMax),
                     told(QStringLiteral("flag_l/flag"), "MenuUnlock", "-3", 0, MenuUnlockMax)}));
}

// More accessories than a project may hold read as that many, and the user
// hears that the rest were not read, rather than finding them gone.
TEST(ProjectAccessories, ACountPastTheBoundReadsTheBoundAndIsTold)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("many.trnprj"));
    // Five past the bound, so the number asked for and the number kept differ and the notice can
    // be checked for both.
    const QByteArray count = "Count=" + QByteArray::number(MaxAccessories + 5);
    writeBytes(path,
               keyValueBytes(
                   {"[ProjectFormat]", "Revision=3", "[Data1]", "AccName=duck", "[Accessories]", count.constData()}));
    Project project;
    QStringList notices;
    loadProject(
        path, project, [] {}, [&notices](const QString& text) { notices.append(text); });
    // One less than the bound because the duck is counted too. The file has no section for the
    // others, and they are still made, with default values.
    EXPECT_EQ(project.moreAccessories.size(), MaxAccessories - 1);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QString::number(MaxAccessories + 5))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QString::number(MaxAccessories))) << notices[0].toStdString();
}
