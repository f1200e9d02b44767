// SPDX-License-Identifier: GPL-3.0-or-later
// Values set per truck through the real trinketeer-cli, where they meet what
// the accessory has as a whole: its icon's picture, its translations, the
// record of what runs wrote.
#include "CliFixtures.h"

#include "definition/Accessory.h"
#include "definition/DefinitionPaths.h"
#include "storage/ProjectFile.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// One accessory on three trucks with an icon made from a picture.
struct TruckValuesWorkspace {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("base"));
    QString project = temp.file(QStringLiteral("duck.trnprj"));
    QString trucks = temp.file(QStringLiteral("trucks.txt"));
    Accessory duck;

    TruckValuesWorkspace()
    {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        EXPECT_TRUE(picture.save(temp.file(QStringLiteral("duck.png"))));
        AccessoryDefinition& def = duck.values;
        def.rootFolder = base;
        def.accName = QStringLiteral("duck");
        def.menuName = QStringLiteral("Duck");
        def.menuIcon = QStringLiteral("duck_icon");
        def.menuModel = QStringLiteral("/model/duck/duck.pmd");
        def.iconPicture = QDir::toNativeSeparators(temp.file(QStringLiteral("duck.png")));
        writeBytes(trucks, ThreeTrucks);
        writeBytes(base + QStringLiteral("/model/duck/duck.pmd"), "model");
    }

    void save(const QList<Accessory>& accessories) const
    {
        Project saved;
        saved.definition.rootFolder = base;
        setProjectAccessories(saved, accessories);
        saveProject(project, saved);
    }

    CliResult run(const QString& command, const QStringList& more = {}) const
    {
        return runCli(QStringList{command, QStringLiteral("--trucks"), trucks} + more + QStringList{project});
    }
};

} // namespace

// The picture is made into the accessory's own icon; a truck given an icon
// of its own names a material the run does not make, which must be in the
// mod, as for an icon without a picture.
TEST(TruckValues, AnIconOfATrucksOwnIsLookedForThoughTheAccessoryHasAPicture)
{
    TruckValuesWorkspace ws;
    ASSERT_TRUE(
        setTruckValue(ws.duck, {QStringLiteral("man.tgx")}, QStringLiteral("MenuIcon"), QStringLiteral("red_icon")));
    ws.save({ws.duck});
    const QString missing = iconMaterialFolder(ws.base) + QStringLiteral("/red_icon.mat");

    const CliResult found = ws.run(QStringLiteral("check"));
    EXPECT_EQ(found.exitCode, 1) << found.err.toStdString();
    // The output is in the console's encoding, the path with the system's separators.
    const QStringList lines = QString::fromLocal8Bit(found.out).split(u'\n').filter(QDir::toNativeSeparators(missing));
    ASSERT_EQ(lines.size(), 1) << found.out.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("man.tgx"))) << lines[0].toStdString();

    // The run makes the accessory's icon alone; with the truck's material
    // in place the checks have nothing more to say.
    ASSERT_EQ(ws.run(QStringLiteral("generate")).exitCode, 0);
    EXPECT_TRUE(QFileInfo(iconMaterialFolder(ws.base) + QStringLiteral("/duck_icon.mat")).isFile());
    EXPECT_FALSE(QFileInfo(missing).exists());
    writeBytes(missing, "material : \"ui\" {\r\n}\r\n");
    const CliResult placed = ws.run(QStringLiteral("check"));
    EXPECT_EQ(placed.exitCode, 0) << placed.out.toStdString();
}

// An accessory that a run leaves alone (--accessory) keeps what it names on
// a truck of its own as much as what it names as a whole: the icon files an
// earlier name of another accessory made stay while it names them.
TEST(TruckValues, AFileAnAccessoryLeftAloneNamesOnATruckIsNotRemoved)
{
    TruckValuesWorkspace ws;
    Accessory goose;
    goose.values.accType = QStringLiteral("toystand");
    goose.values.accName = QStringLiteral("goose");
    goose.values.menuName = QStringLiteral("Goose");
    goose.values.menuIcon = QStringLiteral("goose_icon");
    ws.save({ws.duck, goose});
    ASSERT_EQ(ws.run(QStringLiteral("generate")).exitCode, 0);
    const QString icon = iconMaterialFolder(ws.base) + QStringLiteral("/duck_icon");
    ASSERT_TRUE(QFileInfo(icon + QStringLiteral(".mat")).isFile());

    // The duck takes a new name and icon; the goose's own icon on one truck
    // is the duck's earlier one.
    Project project;
    loadProject(ws.project, project, {});
    QList<Accessory> accessories = projectAccessories(project);
    accessories[0].values.accName = QStringLiteral("duck2");
    accessories[0].values.menuIcon = QStringLiteral("duck2_icon");
    ASSERT_TRUE(setTruckValue(accessories[1], {QStringLiteral("man.tgx")}, QStringLiteral("MenuIcon"),
                              QStringLiteral("duck_icon")));
    setProjectAccessories(project, accessories);
    saveProject(ws.project, project);

    const CliResult result
        = ws.run(QStringLiteral("generate"),
                 {QStringLiteral("--accessory"), QStringLiteral("duck2"), QStringLiteral("--remove-stale")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The duck's earlier definitions go; the icon the goose names stays.
    EXPECT_FALSE(QFileInfo(definitionFilePath(ws.duck.values, QStringLiteral("man.tgx"))).exists())
        << result.out.toStdString();
    for (const char* suffix : {".mat", ".tobj", ".dds"})
        EXPECT_TRUE(QFileInfo(icon + QLatin1String(suffix)).isFile()) << suffix << "\n" << result.out.toStdString();
}

// With translations every truck's definition names the name's key, whose
// locale files hold the accessory's names: a truck's own name would go
// unseen, so the checks say so, naming the trucks.
TEST(TruckValues, ANameOfATrucksOwnBesideTranslationsIsAFinding)
{
    TruckValuesWorkspace ws;
    ws.duck.values.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
    ASSERT_TRUE(setTruckValue(ws.duck, {QStringLiteral("man.tgx"), QStringLiteral("volvo.fh16")},
                              QStringLiteral("MenuName"), QStringLiteral("Big duck")));
    ws.save({ws.duck});
    const CliResult result = ws.run(QStringLiteral("check"));
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = QString::fromUtf8(result.out).split(u'\n').filter(QStringLiteral("Big duck"));
    ASSERT_EQ(lines.size(), 1) << result.out.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("man.tgx, volvo.fh16"))) << lines[0].toStdString();

    // Without translations the truck's name is its definition's.
    ws.duck.values.localizedNames.clear();
    ws.save({ws.duck});
    const CliResult plain = ws.run(QStringLiteral("check"));
    EXPECT_EQ(plain.exitCode, 0) << plain.out.toStdString();
}

// Two accessories that make an icon of one name from different pictures
// write the same three files: the later would replace the earlier, and both
// show its picture. One picture for both is one icon, as a set shares it.
TEST(TruckValues, OneIconMadeFromTwoPicturesIsAFinding)
{
    TruckValuesWorkspace ws;
    Accessory goose = ws.duck;
    goose.values.accType = QStringLiteral("toystand");
    goose.values.accName = QStringLiteral("goose");
    ws.save({ws.duck, goose});
    const CliResult shared = ws.run(QStringLiteral("check"));
    EXPECT_EQ(shared.exitCode, 0) << shared.out.toStdString();

    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(ws.temp.file(QStringLiteral("goose.png"))));
    goose.values.iconPicture = QDir::toNativeSeparators(ws.temp.file(QStringLiteral("goose.png")));
    ws.save({ws.duck, goose});
    const CliResult found = ws.run(QStringLiteral("check"));
    EXPECT_EQ(found.exitCode, 1);
    const QStringList lines = QString::fromUtf8(found.out).split(u'\n').filter(QStringLiteral("duck_icon"));
    ASSERT_EQ(lines.size(), 1) << found.out.toStdString();
    for (const char* named : {"toyhang/duck", "toystand/goose", "goose.png"})
        EXPECT_TRUE(lines[0].contains(QLatin1String(named))) << named << ": " << lines[0].toStdString();
}
