// SPDX-License-Identifier: GPL-3.0-or-later
// Packing a project of several accessories: each one's files found and
// compared with its values for their truck, the checks over all of them,
// and unit names that files already in the base folder declare.
#include "ModTestSupport.h"
#include "definition/SiiText.h"
#include "mod/ModChecks.h"
#include "mod/PackedDefinitions.h"
#include "mod/UnitNamesInBase.h"

#include <gtest/gtest.h>

namespace {

const QStringList Trucks{QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("scania.r")};

QString fileOf(const AccessoryDefinition& def, const QString& truck)
{
    return QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck, def.accType, def.accName);
}

// Three accessories in a base folder of their own: the duck (toyhang) with
// its own model on man.tgx, a flag (flag_l) of another kind, and a cup
// (toystand) only on daf.xf; each one's files as a run writes them, and the
// models they name.
struct Project {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("mod"));
    QList<Accessory> accessories;

    Project()
    {
        auto make = [&](const QString& slot, const QString& name) {
            Accessory accessory;
            accessory.values.rootFolder = base;
            accessory.values.accType = slot;
            accessory.values.accName = name;
            accessory.values.menuName = name;
            accessory.values.menuModel = QStringLiteral("/vehicle/truck/upgrade/%1.pmd").arg(name);
            return accessory;
        };
        accessories = {make(QStringLiteral("toyhang"), QStringLiteral("duck")),
                       make(QStringLiteral("flag_l"), QStringLiteral("flag")),
                       make(QStringLiteral("toystand"), QStringLiteral("cup"))};
        EXPECT_TRUE(setTruckValue(accessories[0], {QStringLiteral("man.tgx")}, QStringLiteral("MenuModel"),
                                  QStringLiteral("/vehicle/truck/upgrade/duck_man.pmd")));
        accessories[1].values.kind = UnitKind::Addon;
        accessories[1].values.exteriorModel = QStringLiteral("/vehicle/truck/upgrade/flag_ext.pmd");
        accessories[2].trucks.choice = TruckChoice::Only;
        accessories[2].trucks.chosen = {QStringLiteral("daf.xf")};
        for (const PlannedAccessory& planned : planRun(accessories, Trucks)) {
            for (const TruckDefinition& truck : planned.trucks)
                writeBytes(path(fileOf(truck.definition, truck.truck)), siiText(truck.definition, truck.truck));
        }
        for (const char* model : {"duck", "duck_man", "flag", "flag_ext", "cup"})
            writeBytes(path(QStringLiteral("vehicle/truck/upgrade/%1.pmd").arg(QLatin1String(model))), "model");
    }

    QString path(const QString& name) const { return base + u'/' + name; }
    PackageContents contents() const { return ownContents(base); }
};

} // namespace

TEST(PackedAccessories, EachFileIsComparedWithItsAccessorysValuesForItsTruck)
{
    Project project;
    EXPECT_EQ(packedDefinitions(project.accessories, project.contents()).size(), 7);
    EXPECT_EQ(outdatedDefinitions(project.accessories, project.contents()), QStringList());

    const AccessoryDefinition& duck = project.accessories[0].values;
    const AccessoryDefinition& flag = project.accessories[1].values;
    const AccessoryDefinition& cup = project.accessories[2].values;
    // The duck's own model on man.tgx: a file with the accessory's model there is old.
    const QString duckOnMan = project.path(fileOf(duck, QStringLiteral("man.tgx")));
    writeBytes(duckOnMan, siiText(duck, QStringLiteral("man.tgx")));
    // The second accessory's files count as much as the first's.
    Accessory cheaper = project.accessories[1];
    cheaper.values.menuPrice += 5;
    const QString flagOnScania = project.path(fileOf(flag, QStringLiteral("scania.r")));
    writeBytes(flagOnScania, siiText(cheaper.values, QStringLiteral("scania.r")));
    // The cup does not go on scania.r: its file there is no run's to write
    // again, whatever it holds (the checks name it).
    writeBytes(project.path(fileOf(cup, QStringLiteral("scania.r"))), "SiiNunit\r\n{\r\n}\r\n");
    EXPECT_EQ(outdatedDefinitions(project.accessories, project.contents()), (QStringList{duckOnMan, flagOnScania}));
    // Only the accessories given are compared.
    EXPECT_EQ(outdatedDefinitions(project.accessories.mid(1), project.contents()), QStringList{flagOnScania});
}

TEST(PackedAccessories, TheChecksLookAtEveryAccessorysFiles)
{
    ModDetails mod;
    {
        // An exterior model that the second accessory's files name, in the
        // base folder but left out of the package.
        Project project;
        writeBytes(project.path(QStringLiteral("flag_ext.pmd")), "model");
        project.accessories[1].values.exteriorModel = QStringLiteral("/flag_ext.pmd");
        for (const QString& truck : Trucks)
            writeBytes(project.path(fileOf(project.accessories[1].values, truck)),
                       siiText(project.accessories[1].values, truck));
        const ModFindings findings = checkMod(project.accessories, mod, project.contents());
        ASSERT_EQ(findings.refusals.size(), 1);
        EXPECT_TRUE(findings.refusals[0].text.contains(u"/flag_ext.pmd")) << findings.refusals[0].text.toStdString();
    }
    {
        // One accessory without any file, and one file of a truck the cup
        // is not to go on: warnings that name the accessory.
        Project project;
        for (const QString& truck : Trucks)
            QFile::remove(project.path(fileOf(project.accessories[1].values, truck)));
        writeBytes(project.path(fileOf(project.accessories[2].values, QStringLiteral("man.tgx"))),
                   siiText(project.accessories[2].values, QStringLiteral("man.tgx")));
        const ModFindings findings = checkMod(project.accessories, mod, project.contents());
        EXPECT_TRUE(findings.refusals.isEmpty()) << findings.refusals.first().text.toStdString();
        ASSERT_EQ(fields(findings.warnings), (QStringList{QStringLiteral("RootFolder"), QStringLiteral("Trucks")}));
        EXPECT_TRUE(findings.warnings[0].text.startsWith(u"flag_l/flag: ")) << findings.warnings[0].text.toStdString();
        EXPECT_TRUE(findings.warnings[1].text.contains(u"toystand/cup")) << findings.warnings[1].text.toStdString();
        EXPECT_TRUE(findings.warnings[1].text.contains(u"man.tgx")) << findings.warnings[1].text.toStdString();
    }
    {
        // No accessory has a file yet: nothing to pack.
        Project project;
        QDir(project.path(QStringLiteral("def"))).removeRecursively();
        const ModFindings findings = checkMod(project.accessories, mod, project.contents());
        ASSERT_EQ(fields(findings.refusals), QStringList{QStringLiteral("RootFolder")});
        EXPECT_TRUE(findings.refusals[0].text.contains(u"<スロット>/<ファイル名>.sii"))
            << findings.refusals[0].text.toStdString();
    }
}

TEST(PackedAccessories, APackHoldsEveryAccessoryAndNeedsEachOnesFileName)
{
    Project project;
    PackRecorder recorder;
    const PackResult packed = packMod(project.accessories, ModDetails{}, PackOptions{}, recorder.callbacks());
    ASSERT_EQ(packed.outcome, PackOutcome::Completed) << fields(recorder.refusals).join(u',').toStdString();
    QStringList definitions = packed.files.filter(QStringLiteral("def/"));
    definitions.sort();
    QStringList expected;
    for (const PlannedAccessory& planned : planRun(project.accessories, Trucks)) {
        for (const TruckDefinition& truck : planned.trucks)
            expected.append(fileOf(truck.definition, truck.truck));
    }
    expected.sort();
    EXPECT_EQ(definitions, expected);
    // The first accessory's name stands in for the display name.
    EXPECT_TRUE(readBytes(project.path(QStringLiteral("manifest.sii"))).contains("display_name: \"duck\""));

    project.accessories[2].values.accName.clear();
    PackRecorder refused;
    EXPECT_EQ(packMod(project.accessories, ModDetails{}, PackOptions{}, refused.callbacks()).outcome,
              PackOutcome::Refused);
    EXPECT_EQ(fields(refused.refusals), QStringList{QStringLiteral("AccName")});
}

TEST(UnitNamesInBase, AUnitAFileTheRunDoesNotWriteDeclaresIsNamedWithBothFiles)
{
    Project project;
    const QList<PlannedAccessory> plan = planRun(project.accessories, Trucks);
    // The run's own files declare its units: nothing to find.
    EXPECT_EQ(checkUnitNamesInBase(project.base, plan), QList<Finding>());

    // Another project's file for each truck declaring the duck's units, one
    // of another name, and a file whose only shared name is a sub-unit's.
    const QString other = QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/other_duck.sii");
    for (const QString& truck : Trucks)
        writeBytes(project.path(other.arg(truck)),
                   "SiiNunit\r\n{\r\naccessory_addon_int_data : duck." + truck.toUtf8()
                       + ".toyhang\r\n{\r\n\tname: \"Duck\"\r\n}\r\n}\r\n");
    writeBytes(project.path(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/goose.sii")),
               "SiiNunit\r\n{\r\naccessory_addon_int_data : goose.daf.xf.toyhang\r\n{\r\n}\r\n"
               "physics_toy_data : .tag.phys_data\r\n{\r\n}\r\n}\r\n");
    const QList<Finding> findings = checkUnitNamesInBase(project.base, plan);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].field, QStringLiteral("Token"));
    const QString& text = findings[0].text;
    EXPECT_TRUE(text.contains(u"duck.daf.xf.toyhang")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"toyhang/duck (daf.xf)")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii")) << text.toStdString();
    EXPECT_TRUE(text.contains(other.arg(QStringLiteral("daf.xf")))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"ほかに 2 台のトラック")) << text.toStdString();

    // A run that does not make the duck finds nothing there.
    EXPECT_EQ(checkUnitNamesInBase(project.base, plan.mid(1)), QList<Finding>());
}
