// SPDX-License-Identifier: GPL-3.0-or-later
// A project of many accessories through the real trinketeer-cli: a set like
// the published ones, every accessory written on its trucks and packed, and
// the accessories listed and chosen by name.
#include "CliFixtures.h"

#include "definition/Accessory.h"
#include "definition/SiiText.h"
#include "gamedata/Archive.h"
#include "storage/ProjectFile.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

// Drives trinketeer-cli over a temporary project of 28 accessories for 26 trucks and compares the
// files, listings and packages with what the library computes from the same values. Each test
// builds its own SetWorkspace, which saves the project and the truck list. Expected bytes come
// from resolve, for one accessory's values on one truck, followed by siiText. The workspace's
// accessories in memory keep the first state of the set, so a test that changes the project file
// has to allow for the difference. Slots and exceptions follow from indexes, so the order of both
// lists matters.
const QStringList Slots{QStringLiteral("toyhang"),   QStringLiteral("toystand"),  QStringLiteral("toyac"),
                        QStringLiteral("toyseat"),   QStringLiteral("curtain_f"), QStringLiteral("l_pillow"),
                        QStringLiteral("set_glass"), QStringLiteral("f_mirror"),  QStringLiteral("flag_l"),
                        QStringLiteral("hud")};

// The number in an id is the running index and not a count per brand, so ids stay unique when the
// brands repeat: index 7 gives daf.model_7 after daf.model_0. The list is in index order, not
// sorted, and the tests address trucks by that index.
QStringList setTrucks()
{
    const QStringList brands{QStringLiteral("daf"),      QStringLiteral("iveco"),   QStringLiteral("man"),
                             QStringLiteral("mercedes"), QStringLiteral("renault"), QStringLiteral("scania"),
                             QStringLiteral("volvo")};
    QStringList trucks;
    // The size of the list ends the loop, so the last index is 25, which wraps to 25 % 7 = 4 and
    // gives renault.model_25.
    for (int i = 0; trucks.size() < 26; ++i)
        trucks.append(QStringLiteral("%1.model_%2").arg(brands[i % brands.size()]).arg(i));
    return trucks;
}

// 28 accessories in 10 slots: hanging toys with physics, two unit kinds,
// four with a model of their own on four trucks, one only on some trucks.
QList<Accessory> publishedSet(const QStringList& trucks)
{
    QList<Accessory> set;
    for (int i = 0; i < 28; ++i) {
        Accessory accessory;
        AccessoryDefinition& def = accessory.values;
        // The slot repeats every ten accessories, so toyhang gets items 0, 10 and 20, and item 27
        // lands in f_mirror. Paths spelled out in the tests depend on this pairing.
        def.accType = Slots[i % Slots.size()];
        def.accName = QStringLiteral("item_%1").arg(i);
        def.menuName = QStringLiteral("Item %1").arg(i);
        def.menuPrice = 100 + i;
        def.menuIcon = QStringLiteral("set_icon");
        def.menuModel = QStringLiteral("/model/set/item_%1.pmd").arg(i);
        if (def.accType == u"toyhang") {
            def.hangingToy = true;
            def.physics = {{QStringLiteral("phys_model"), QStringLiteral("/model/set/toy_%1.pmd").arg(i)},
                           {QStringLiteral("toy_type"), QStringLiteral("TT_rope")},
                           {QStringLiteral("toy_mass"), QStringLiteral("0.2")},
                           {QStringLiteral("rope_hook_offset"), QStringLiteral("(0.0f, 0.0f, 0.0f)")}};
        }
        // This gives the second unit kind to items 6, 7, 16, 17, 26 and 27. The others keep the
        // kind a new definition starts with, which the listing test expects as
        // accessory_addon_int_data for item_0.
        if (def.accType == u"f_mirror" || def.accType == u"set_glass") {
            def.kind = UnitKind::Addon;
            def.exteriorModel = QStringLiteral("/model/set/item_%1_ext.pmd").arg(i);
        }
        // Four trucks each, without overlap: item 0 takes trucks 0 to 3, item 1 trucks 4 to 7,
        // item 2 trucks 8 to 11 and item 3 trucks 12 to 15. The tests pick trucks inside and
        // outside these ranges to tell an own model from the shared one.
        if (i < 4) {
            // A non-fatal check, because the ASSERT macros return without a value and do not
            // compile in a function that returns a list.
            EXPECT_TRUE(setTruckValue(accessory, trucks.mid(i * 4, 4), QStringLiteral("MenuModel"),
                                      QStringLiteral("/model/set/item_%1_own.pmd").arg(i)));
        }
        set.append(accessory);
    }
    // Trucks 20 to 25 are left, so this accessory makes 6 files where each of the others makes 26.
    set[27].trucks.choice = TruckChoice::Only;
    set[27].trucks.chosen = trucks.mid(20);
    return set;
}

// Members are initialised from top to bottom, so temp has to stay above the paths taken from it.
// It is then also destroyed after them.
struct SetWorkspace {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("base"));
    QString project = temp.file(QStringLiteral("set.trnprj"));
    QString trucks = temp.file(QStringLiteral("trucks.txt"));
    QStringList truckIds = setTrucks();
    QList<Accessory> accessories;

    SetWorkspace()
    {
        Project saved;
        saved.definition.rootFolder = base;
        setProjectAccessories(saved, publishedSet(truckIds));
        saveProject(project, saved);
        writeBytes(trucks, (truckIds.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        // Read back from the project and not taken from publishedSet, so the tests compare with
        // the values as a project holds them.
        accessories = projectAccessories(saved);
    }

    // Paths are relative to base with '/' between folders. They are sorted because QDirIterator
    // promises no order, so a caller has to sort its expected list too. A base folder that does
    // not exist gives an empty list.
    QStringList filesBelowBase() const
    {
        QStringList files;
        QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(base).relativeFilePath(it.next()));
        files.sort();
        return files;
    }
};

} // namespace

TEST(Accessories, APublishedSetWritesOneFilePerAccessoryAndTruck)
{
    SetWorkspace ws;
    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // 27 accessories on 26 trucks make 702 files and item 27 adds 6, which gives 708. None is kept
    // because nothing was written to the base folder before.
    EXPECT_TRUE(result.out.endsWith("708 written, 0 kept\n")) << result.out.right(80).toStdString();

    QStringList expected;
    for (const Accessory& accessory : ws.accessories) {
        for (const QString& truck : accessoryTrucks(accessory, ws.truckIds)) {
            const AccessoryDefinition def = resolve(accessory, truck);
            const QString name
                = QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck, def.accType, def.accName);
            expected.append(name);
            // Fatal at the first difference, so one wrong line in the format does not print
            // hundreds of failures.
            ASSERT_EQ(readBytes(ws.base + u'/' + name), siiText(def, truck)) << name.toStdString();
        }
    }
    expected.sort();
    // The count is worked out apart from accessoryTrucks, which built the list: a truck it wrongly
    // left out could be missing on both sides of the next comparison.
    EXPECT_EQ(expected.size(), 27 * 26 + 6);
    // Comparing whole listings also fails on a file too many, which the reads in the loop cannot
    // notice.
    EXPECT_EQ(ws.filesBelowBase(), expected);

    // What the set's own values make of the files.
    const QByteArray ownModel = readBytes(ws.base + QStringLiteral("/def/vehicle/truck/") + ws.truckIds[5]
                                          + QStringLiteral("/accessory/toystand/item_1.sii"));
    // Truck 5 lies in item 1's range of 4 to 7 and gets the own model. Truck 9, read next, lies
    // outside it and gets the shared one.
    EXPECT_TRUE(ownModel.contains("\t\tinterior_model: \"/model/set/item_1_own.pmd\"\r\n"));
    const QByteArray shared = readBytes(ws.base + QStringLiteral("/def/vehicle/truck/") + ws.truckIds[9]
                                        + QStringLiteral("/accessory/toystand/item_1.sii"));
    EXPECT_TRUE(shared.contains("\t\tinterior_model: \"/model/set/item_1.pmd\"\r\n"));
    const QByteArray toy = readBytes(ws.base + QStringLiteral("/def/vehicle/truck/") + ws.truckIds[0]
                                     + QStringLiteral("/accessory/toyhang/item_10.sii"));
    // The expected text fixes the order as well: data[] is the last line of its block, and the
    // physics unit it points to follows directly under the same name.
    EXPECT_TRUE(toy.contains("\t\tdata[]: .tag.phys_data\r\n\t}\r\n\tphysics_toy_data : .tag.phys_data\r\n"));
    EXPECT_TRUE(toy.contains("\t\trope_hook_offset: (0.0f, 0.0f, 0.0f)\r\n"));
    const QByteArray mirror = readBytes(ws.base + QStringLiteral("/def/vehicle/truck/") + ws.truckIds[0]
                                        + QStringLiteral("/accessory/f_mirror/item_7.sii"));
    // The unit name joins accessory, truck and slot with dots, and the truck id brings a dot of
    // its own: item_7.daf.model_0.f_mirror.
    EXPECT_TRUE(mirror.contains("\taccessory_addon_data : item_7." + ws.truckIds[0].toUtf8() + ".f_mirror\r\n"));
}

TEST(Accessories, ListedWithSlotKindTrucksAndValuesPerTruck)
{
    SetWorkspace ws;
    const CliResult result = runCli({QStringLiteral("accessories"), ws.project});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = QString::fromLocal8Bit(result.out).split(u'\n', Qt::SkipEmptyParts);
    // One line per accessory in project order, so the index of a line is the number of its item.
    // The size check is fatal because the lines are indexed next.
    ASSERT_EQ(lines.size(), 28);
    // The last column is 4 because item 0 has one value of its own, the menu model, on each of
    // four trucks. Item 7 has none and shows 0.
    EXPECT_EQ(lines[0], QStringLiteral("item_0\ttoyhang\taccessory_addon_int_data\tevery\t4"));
    EXPECT_EQ(lines[7], QStringLiteral("item_7\tf_mirror\taccessory_addon_data\tevery\t0"));
    EXPECT_EQ(lines[27],
              QStringLiteral("item_27\tf_mirror\taccessory_addon_data\tonly: ") + ws.truckIds.mid(20).join(u',')
                  + QStringLiteral("\t0"));
}

TEST(Accessories, TheNamedAccessoriesAloneAndANameNoneHasRefused)
{
    SetWorkspace ws;
    // Covers both spellings of the option and both forms of a name: a bare name after a space, and
    // slot/name after '='. Given twice, the option selects both accessories.
    const CliResult result
        = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, QStringLiteral("--accessory"),
                  QStringLiteral("item_3"), QStringLiteral("--accessory=toyhang/item_20"), ws.project});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList expected;
    // Two files on each of 26 trucks, 52 in all. The whole base folder is compared, so a file of a
    // third accessory fails the test.
    for (const QString& truck : ws.truckIds) {
        expected.append(QStringLiteral("def/vehicle/truck/%1/accessory/toyseat/item_3.sii").arg(truck));
        expected.append(QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/item_20.sii").arg(truck));
    }
    expected.sort();
    EXPECT_EQ(ws.filesBelowBase(), expected);

    const CliResult preview
        = runCli({QStringLiteral("preview"), QStringLiteral("--trucks"), ws.trucks, QStringLiteral("--truck"),
                  ws.truckIds[13], QStringLiteral("--accessory"), QStringLiteral("item_3"), ws.project});
    ASSERT_EQ(preview.exitCode, 0) << preview.err.toStdString();
    // Truck 13 is in item 3's range of 12 to 15, so the preview has to show the own model.
    // Standard output must hold the definition's bytes and nothing else.
    EXPECT_EQ(preview.out, siiText(resolve(ws.accessories[3], ws.truckIds[13]), ws.truckIds[13]));

    const CliResult unknown = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks,
                                      QStringLiteral("--accessory"), QStringLiteral("item_99"), ws.project});
    // The comparison below drops the last byte of the message line with chopped(1), because the
    // accessory names follow on that same line. One of those names is then looked up separately.
    EXPECT_EQ(unknown.exitCode, 1);
    // The message names the accessories there are, so the user sees the names to give.
    EXPECT_TRUE(unknown.err.startsWith(
        messageLine(QStringLiteral("アクセサリ「item_99」はプロジェクトにありません。プロジェクトのアクセサリ: "))
            .chopped(1)))
        << unknown.err.toStdString();
    EXPECT_TRUE(unknown.err.contains("toyhang/item_20")) << unknown.err.toStdString();
}

TEST(Accessories, PackTakesEveryAccessoryAndComparesAndWritesTheNamedOnes)
{
    SetWorkspace ws;
    // pack compares the files on disk with the project's values, so the base folder has to be
    // filled first.
    ASSERT_EQ(runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project}).exitCode, 0);
    const QString package = ws.temp.file(QStringLiteral("base.scs"));
    // Every accessory's files are current, those with a model of their own
    // on some trucks too, and all of them go in.
    const CliResult packed = runCli({QStringLiteral("pack"), ws.project});
    ASSERT_EQ(packed.exitCode, 0) << packed.err.toStdString();
    {
        // Closed before the next pack: Windows refuses to replace a file that is open.
        const std::unique_ptr<Archive> archive = openArchive(package);
        for (const Accessory& accessory : ws.accessories) {
            for (const QString& truck : accessoryTrucks(accessory, ws.truckIds)) {
                const AccessoryDefinition def = resolve(accessory, truck);
                const QString name
                    = QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck, def.accType, def.accName);
                ASSERT_EQ(archive->read(name), siiText(def, truck)) << name.toStdString();
            }
        }
    }

    // Two accessories change after the run: the second one's price, and the
    // first one's model on a truck of its own.
    Project changed;
    loadProject(ws.project, changed, {});
    QList<Accessory> accessories = projectAccessories(changed);
    // The new price changes every file of item 1, which puts 26 out of date. Item 0 changes on
    // truck 0 alone, where its earlier own model is replaced, so 27 files differ in total.
    accessories[1].values.menuPrice += 50;
    ASSERT_TRUE(setTruckValue(accessories[0], {ws.truckIds[0]}, QStringLiteral("MenuModel"),
                              QStringLiteral("/model/set/item_0_new.pmd")));
    setProjectAccessories(changed, accessories);
    saveProject(ws.project, changed);
    const QString firstOnTruck
        = ws.base + QStringLiteral("/def/vehicle/truck/%1/accessory/toyhang/item_0.sii").arg(ws.truckIds[0]);
    const QString second = ws.base + QStringLiteral("/def/vehicle/truck/%1/accessory/toystand/item_1.sii");
    const CliResult refused = runCli({QStringLiteral("pack"), ws.project});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QFile::encodeName(QDir::toNativeSeparators(firstOnTruck))))
        << refused.err.toStdString();
    // One path is printed and the other 26 of the 27 are only counted. The printed one belongs to
    // item 0, which comes before item 1 in the project.
    EXPECT_TRUE(refused.err.contains("(and 26 more definition files)")) << refused.err.toStdString();

    // Named, only those accessories' files are compared...
    const CliResult named = runCli({QStringLiteral("pack"), QStringLiteral("--list"), QStringLiteral("--accessory"),
                                    QStringLiteral("toystand/item_1"), ws.project});
    // Item 1's files still differ, yet with --list the status is 0 and the difference is only
    // reported, where the plain pack above was refused.
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_TRUE(named.err.contains(QFile::encodeName(QDir::toNativeSeparators(second.arg(ws.truckIds[0])))))
        << named.err.toStdString();
    EXPECT_FALSE(named.err.contains("item_0.sii")) << named.err.toStdString();
    // Every other accessory is named, once, as going in unchecked.
    QStringList others;
    // ws.accessories holds the values from before the change. That is enough here, because price
    // and model changed but no slot or name did.
    for (const Accessory& accessory : ws.accessories) {
        if (accessory.values.accName != u"item_1")
            others.append(accessoryLabel(accessory.values));
    }
    // Builds the complete warning line, so that counting it proves it comes exactly once. The two
    // runs differ only in the ending passed as what.
    const auto uncheckedLine = [&](const char* what) {
        return messageLine(QStringLiteral("warning: the files of %1 go into the package unchecked: --accessory left "
                                          "them out of what %2")
                               .arg(others.join(QStringLiteral(", ")), QString::fromUtf8(what)));
    };
    EXPECT_EQ(named.err.count(uncheckedLine("is compared with the project's values")), 1) << named.err.toStdString();
    // ...and only theirs written first: the others go in as they are.
    const CliResult generated
        = runCli({QStringLiteral("pack"), QStringLiteral("--generate"), QStringLiteral("--trucks"), ws.trucks,
                  QStringLiteral("--accessory"), QStringLiteral("item_1"), ws.project});
    EXPECT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    // Nothing is kept, since the new price alters each of item 1's 26 files. Item 0's file is out
    // of date too, but the run leaves that accessory out, so the pack is not refused.
    EXPECT_TRUE(generated.out.contains("26 written, 0 kept\n")) << generated.out.toStdString();
    EXPECT_EQ(generated.err.count(uncheckedLine("--generate writes first")), 1) << generated.err.toStdString();
    // The comma is needed to end the name: without it toystand/item_11, which belongs in the list,
    // would match as well.
    EXPECT_FALSE(generated.err.contains("toystand/item_1,")) << "the one written is not among them";
    // The changed list is used here, with the price 101 + 50 = 151, which ws.accessories does not
    // have.
    EXPECT_EQ(readBytes(second.arg(ws.truckIds[3])), siiText(resolve(accessories[1], ws.truckIds[3]), ws.truckIds[3]));
    // The file still has item_0_own.pmd while the project says item_0_new.pmd. Equal bytes would
    // mean the run wrote an accessory it was not asked for.
    EXPECT_NE(readBytes(firstOnTruck), siiText(resolve(accessories[0], ws.truckIds[0]), ws.truckIds[0]));
}

TEST(Accessories, AUnitAnotherFileInTheBaseFolderDeclaresIsAFinding)
{
    SetWorkspace ws;
    const QString truck = ws.truckIds[2];
    const QString other = QStringLiteral("def/vehicle/truck/%1/accessory/toyseat/hand_made.sii").arg(truck);
    // generate has not run, so the clash is between a file on disk and one the project would make.
    // The file names differ, but the unit declared is the one item 3 gets on truck 2:
    // item_3.man.model_2.toyseat.
    writeBytes(ws.base + u'/' + other,
               "SiiNunit\r\n{\r\naccessory_addon_int_data : item_3." + truck.toUtf8() + ".toyseat\r\n{\r\n}\r\n}\r\n");
    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 1);
    // The set's own values give findings of their own; one line names the unit.
    const QStringList lines = QString::fromLocal8Bit(result.out).split(u'\n').filter(QStringLiteral("ユニット名"));
    ASSERT_EQ(lines.size(), 1) << result.out.toStdString();
    // The finding has to name the unit and both files, so the user can tell which two collide.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("item_3.%1.toyseat").arg(truck))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(other)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("def/vehicle/truck/%1/accessory/toyseat/item_3.sii").arg(truck)))
        << lines[0].toStdString();
}

namespace {

// The set's project with its accessories replaced, saved where it was.
void resave(const SetWorkspace& ws, const std::function<void(QList<Accessory>&)>& change)
{
    // Starts from the file and not from ws.accessories, so changes made one after another add up.
    // ws itself stays as it was, and its accessories keep the old names and trucks.
    Project project;
    loadProject(ws.project, project, {});
    QList<Accessory> accessories = projectAccessories(project);
    change(accessories);
    setProjectAccessories(project, accessories);
    saveProject(ws.project, project);
}

// Relative to base, in the form filesBelowBase returns, so a result can be looked up in that list
// directly.
QString definitionName(const QString& truck, const QString& slot, const QString& name)
{
    return QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck, slot, name);
}

} // namespace

// The record of written files is kept per accessory: a rename offers only
// that accessory's earlier files, an accessory the run leaves alone
// (--accessory) keeps all of its own, and an accessory whose trucks shrink
// offers its files of the trucks it no longer goes on.
TEST(Accessories, TheRecordRemovesOnlyWhatNoAccessoryOfTheProjectMakes)
{
    SetWorkspace ws;
    // A full run comes first, so that there are recorded files for the later runs to remove.
    ASSERT_EQ(runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project}).exitCode, 0);
    const QString truck = ws.truckIds[2];

    resave(ws, [](QList<Accessory>& accessories) {
        accessories[3].values.accName = QStringLiteral("item_3b");
        // All but an empty list means every truck, so this step takes no file from item 5. The
        // trucks to leave out are set further down.
        accessories[5].trucks.choice = TruckChoice::AllBut;
        accessories[5].trucks.chosen = {};
    });
    const QStringList alone{
        QStringLiteral("generate"), QStringLiteral("--trucks"),       ws.trucks, QStringLiteral("--accessory"),
        QStringLiteral("item_3b"),  QStringLiteral("--remove-stale"), ws.project};
    const CliResult renamed = runCli(alone);
    ASSERT_EQ(renamed.exitCode, 0) << renamed.err.toStdString();
    const QStringList files = ws.filesBelowBase();
    EXPECT_FALSE(files.contains(definitionName(truck, QStringLiteral("toyseat"), QStringLiteral("item_3"))));
    EXPECT_TRUE(files.contains(definitionName(truck, QStringLiteral("toyseat"), QStringLiteral("item_3b"))));
    // Every other accessory's files stay, though this run wrote none of them.
    for (const Accessory& accessory : ws.accessories) {
        // The old name is the one whose files have to be gone; the new name was checked above.
        if (accessory.values.accName == u"item_3")
            continue;
        for (const QString& on : accessoryTrucks(accessory, ws.truckIds))
            EXPECT_TRUE(files.contains(definitionName(on, accessory.values.accType, accessory.values.accName)))
                << accessory.values.accName.toStdString() << " on " << on.toStdString();
    }
    EXPECT_TRUE(renamed.out.contains("removed")) << renamed.out.toStdString();

    // item_5 now goes on every truck but the first two: its files there are offered, then removed.
    resave(ws, [&ws](QList<Accessory>& accessories) { accessories[5].trucks.chosen = ws.truckIds.mid(0, 2); });
    // Goes before the real run, while the two files are still there, because its output has to
    // name what that run then removes.
    const CliResult dry = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks,
                                  QStringLiteral("--dry-run"), QStringLiteral("--remove-stale"), ws.project});
    ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    const CliResult shrunk = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks,
                                     QStringLiteral("--remove-stale"), ws.project});
    ASSERT_EQ(shrunk.exitCode, 0) << shrunk.err.toStdString();
    // The sizes of both listings are compared at the end, which also catches a removal that no
    // lookup by name would show.
    const QStringList after = ws.filesBelowBase();
    for (const QString& gone : ws.truckIds.mid(0, 2)) {
        const QString name = definitionName(gone, QStringLiteral("l_pillow"), QStringLiteral("item_5"));
        EXPECT_FALSE(after.contains(name)) << name.toStdString();
        EXPECT_TRUE(dry.out.contains(QDir::toNativeSeparators(name).toUtf8())) << dry.out.toStdString();
    }
    // Truck 2 is the first one past the excluded pair, so it shows that the exclusion ends where
    // it should.
    EXPECT_TRUE(after.contains(definitionName(ws.truckIds[2], QStringLiteral("l_pillow"), QStringLiteral("item_5"))));
    // Nothing else went: the set less the two files.
    EXPECT_EQ(after.size(), files.size() - 2);
}
