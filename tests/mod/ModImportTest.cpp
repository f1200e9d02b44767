// SPDX-License-Identifier: GPL-3.0-or-later
// A mod brought into a project: grouping, values per truck, names, details,
// the record, the report, and writing every definition again as it was.
#include "mod/ModImport.h"

#include "definition/Accessory.h"
#include "definition/AccessoryFields.h"
#include "definition/SiiText.h"
#include "support/ErrorOf.h"
#include "support/SampleMod.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Labels as accessoryLabel builds them, the slot folder and the file name without .sii:
// accessory/toyhang/duck.sii gives toyhang/duck. The tests look accessories up by these, so they
// have to follow the names in the sample mod.
const QString Duck = QStringLiteral("toyhang/duck");
const QString Flag = QStringLiteral("flag_l/flag");
const QString Screen = QStringLiteral("hud/screen");
const QString Sticker = QStringLiteral("badge/sticker");

// Writes a mod folder, imports it and keeps the result for the checks. The order of the members
// matters: base is made from temp, and members are initialised in the order they are declared.
struct Imported {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("ducks"));
    ImportResult result;
    QList<Accessory> accessories;

    explicit Imported(const TestArchiveFiles& files = sampleModFiles())
    {
        writeModFolder(base, files);
        // The four values are the mod, the folder to unpack into, the game, and the function that
        // lists a game's known trucks. A mod that is already a folder needs only the first.
        result = importMod({base, {}, {}, {}});
        accessories = projectAccessories(result.project);
    }
    // Finds an accessory by its label, which must be one the import produced. The reference points
    // into accessories, so it is good only as long as this object lives.
    const Accessory& accessory(const QString& label) const
    {
        const auto found = std::find_if(accessories.cbegin(), accessories.cend(),
                                        [&](const Accessory& a) { return accessoryLabel(a.values) == label; });
        EXPECT_NE(found, accessories.cend()) << label.toStdString();
        return *found;
    }
    // The kinds keep the order of the report, and the tests compare whole lists, so an additional
    // note for a file or a changed order fails as well.
    QList<ImportNoteKind> notesOf(const QString& file) const
    {
        QList<ImportNoteKind> kinds;
        for (const ImportNote& note : result.report.notes) {
            if (note.file == file)
                kinds.append(note.kind);
        }
        return kinds;
    }
};

// Every definition written again from the project, against its file.
void expectSameDefinitions(const QList<Accessory>& accessories, const QString& base)
{
    // The loops visit only what the project holds, so a definition the import dropped would go
    // unnoticed by them. The count at the end catches that.
    qsizetype written = 0;
    for (const Accessory& accessory : accessories) {
        for (const QString& truck : accessory.trucks.chosen) {
            // resolve puts the truck's own values over the shared ones, which gives back the
            // definition as it stood in that truck's folder.
            const AccessoryDefinition def = resolve(accessory, truck);
            const QString path
                = QStringLiteral("def/vehicle/truck/%1/accessory/%2/%3.sii").arg(truck, def.accType, def.accName);
            // Compares units, keys, values and their order, not bytes: a source with LF line ends
            // still counts as equal to our CRLF text. An empty string means no difference, and any
            // other result becomes part of the failure message.
            EXPECT_EQ(unitDifference(readBytes(QDir(base).filePath(path)), siiText(def, truck)), QString())
                << path.toStdString();
            ++written;
        }
    }
    EXPECT_EQ(written, sampleModDefinitions().size());
}

// Files with the same slot and file name in several truck folders become one accessory, with those
// trucks as its chosen ones. Duck comes from three folders and is still one entry of the four.
TEST(ModImport, GroupsTheFilesIntoAccessoriesByFileNameAndSlot)
{
    const Imported mod;
    QStringList labels;
    for (const Accessory& accessory : mod.accessories)
        labels.append(accessoryLabel(accessory.values));
    // The order is part of the check: the accessories come sorted by slot, badge before flag_l,
    // hud and toyhang.
    EXPECT_EQ(labels, (QStringList{Sticker, Flag, Screen, Duck}));
    EXPECT_EQ(mod.accessory(Duck).trucks.choice, TruckChoice::Only);
    EXPECT_EQ(mod.accessory(Duck).trucks.chosen,
              (QStringList{QStringLiteral("daf.xf"), QStringLiteral("scania.r"), QStringLiteral("volvo.fh.2024")}));
    EXPECT_EQ(mod.accessory(Screen).trucks.chosen, QStringList{QStringLiteral("man.tgx")});
    EXPECT_EQ(mod.accessory(Flag).values.kind, UnitKind::Patch);
    EXPECT_EQ(mod.accessory(Screen).values.kind, UnitKind::InteriorUi);
    EXPECT_EQ(mod.accessory(Sticker).values.kind, UnitKind::Addon);
    EXPECT_EQ(mod.accessory(Duck).values.kind, UnitKind::InteriorAddon);
    EXPECT_TRUE(mod.accessory(Duck).values.hangingToy);
    EXPECT_EQ(mod.accessory(Duck).values.physics.value(QStringLiteral("locator_hook_offset")), u"(0.0, -0.008f, 0.0)");
    EXPECT_EQ(mod.accessory(Flag).values.physics.value(QStringLiteral("x_res")), u"8");
    for (const Accessory& accessory : mod.accessories)
        EXPECT_EQ(accessory.values.rootFolder, QDir::toNativeSeparators(mod.base));
    EXPECT_EQ(mod.result.report.trucks, sampleModTrucks());
    EXPECT_EQ(mod.result.report.accessories, 4);
    EXPECT_EQ(mod.result.report.definitionFiles, sampleModDefinitions().size());
}

// Duck has three trucks: two share a model, which becomes the accessory's value, and only
// volvo.fh.2024 keeps one of its own. Resolving for a truck has to give back what its file said,
// whichever value became the shared one.
TEST(ModImport, TheValueMostTrucksShareIsTheAccessorysAndTheRestAreTheTrucksOwn)
{
    const Imported mod;
    const Accessory& duck = mod.accessory(Duck);
    EXPECT_EQ(duck.values.menuModel, u"/vehicle/truck/upgrade/toyhang/duck.pmd");
    EXPECT_EQ(duck.trucks.values.keys(), QStringList{QStringLiteral("volvo.fh.2024")});
    EXPECT_EQ(duck.trucks.values.value(QStringLiteral("volvo.fh.2024")).value(QStringLiteral("MenuModel")),
              u"/vehicle/truck/upgrade/toyhang/duck_volvo.pmd");

    // A key one truck's copy lacks is not set there, and not written.
    const Accessory& flag = mod.accessory(Flag);
    // Exactly one of the two trucks has its own Coll. Which one is left open, since one file has
    // the key and the other lacks it; the resolved values below are what counts.
    EXPECT_TRUE(hasTruckValue(flag, QStringLiteral("man.tgx"), QStringLiteral("Coll"))
                != hasTruckValue(flag, QStringLiteral("daf.xf"), QStringLiteral("Coll")));
    EXPECT_EQ(resolve(flag, QStringLiteral("daf.xf")).coll, u"/model/flag/flag.pmc");
    EXPECT_EQ(resolve(flag, QStringLiteral("man.tgx")).coll, u"");
    // An empty value is not enough: the key itself must be missing from the text, as it was in the
    // mod's file for man.tgx.
    EXPECT_FALSE(siiText(resolve(flag, QStringLiteral("man.tgx")), QStringLiteral("man.tgx")).contains("coll"));

    // The typo in a unit name stays that truck's own unit name.
    const Accessory& sticker = mod.accessory(Sticker);
    // The name is kept only where it differs from the one siiText would build. For scania.r the
    // field stays empty, and the built name is used.
    EXPECT_EQ(resolve(sticker, QStringLiteral("man.tgx")).ownUnitName, u"sticker.tgx_euto6.badge");
    EXPECT_EQ(resolve(sticker, QStringLiteral("scania.r")).ownUnitName, u"");
    EXPECT_EQ(sticker.values.suitableFor.size(), 2);
    EXPECT_GE(mod.result.report.truckValues, 3);
}

// A name given as a locale key is replaced by its text for menuName, and the key is kept in
// localeKey, so the definition can be written with the key again. Sticker has its name as plain
// text and therefore no key.
TEST(ModImport, NamesOfTheModsKeysComeFromItsLocaleFilesAndKeepTheKey)
{
    const Imported mod;
    const AccessoryDefinition& duck = mod.accessory(Duck).values;
    EXPECT_EQ(duck.localeKey, u"duck_toy");
    EXPECT_EQ(duck.menuName, u"Duck");
    EXPECT_EQ(duck.localizedNames,
              (QMap<QString, QString>{{QStringLiteral("de_de"), QStringLiteral("Ente")},
                                      {QStringLiteral("en_us"), QStringLiteral("Duck")}}));
    EXPECT_EQ(mod.accessory(Flag).values.menuName, u"EU flag");
    EXPECT_EQ(mod.accessory(Sticker).values.menuName, u"Sticker");
    EXPECT_TRUE(mod.accessory(Sticker).values.localeKey.isEmpty());
    // The keys come in the order of the accessories, flag_l before toyhang, and not in
    // alphabetical order.
    EXPECT_EQ(mod.result.report.localeKeys, (QStringList{QStringLiteral("flag_eu"), QStringLiteral("duck_toy")}));
}

// The icon is a file name in the manifest and a full path in the project, put together from the
// base folder and written with native separators. The description arrives as a list of lines, and
// each language has its own list.
TEST(ModImport, TheManifestGivesTheModDetails)
{
    const Imported mod;
    const ModDetails& details = mod.result.project.mod;
    EXPECT_TRUE(mod.result.report.manifest);
    EXPECT_EQ(details.displayName, u"Duck charms");
    EXPECT_EQ(details.author, u"Mia");
    EXPECT_EQ(details.version, u"2.1");
    EXPECT_EQ(details.categories, QStringList{QStringLiteral("interior")});
    EXPECT_EQ(details.icon, QDir::toNativeSeparators(QDir(mod.base).filePath(QStringLiteral("duck_icon.jpg"))));
    EXPECT_EQ(details.description, (QStringList{QStringLiteral("Ducks for"), QStringLiteral("every cabin")}));
    EXPECT_EQ(details.languageDescriptions.value(QStringLiteral("de_de")), QStringList{QStringLiteral("Enten")});
}

// The record lets a later run tell which files are its own and whether they were changed, so each
// hash must be that of the bytes on disk and not of the text siiText would write.
TEST(ModImport, TheDefinitionFilesReadBecomeTheProjectsRecord)
{
    const Imported mod;
    QStringList recorded;
    for (const AccessoryFiles& accessory : mod.result.project.written.accessories) {
        for (const WrittenFile& file : accessory.files) {
            recorded.append(file.name);
            EXPECT_EQ(file.sha256, contentHash(readBytes(QDir(mod.base).filePath(file.name))));
        }
    }
    // The record is grouped by accessory, while sampleModDefinitions() lists paths in sorted
    // order, so the names are sorted before they are compared.
    recorded.sort();
    EXPECT_EQ(recorded, sampleModDefinitions());
}

// Each file here has something the import left out or kept in another form, and the note must name
// that file. Sticker for man.tgx has two notes, the unit name first and then the repeated key.
TEST(ModImport, ReportsWhatItDidNotCarry)
{
    const Imported mod;
    using K = ImportNoteKind;
    EXPECT_EQ(mod.notesOf(QStringLiteral("def/vehicle/addon_hookup_storage.ducks.sii")), QList{K::HookupFile});
    EXPECT_EQ(mod.notesOf(QStringLiteral("def/vehicle/addon_hookups/ducks.sui")), QList{K::HookupFile});
    EXPECT_EQ(mod.notesOf(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/pair.sii")),
              QList{K::TwoAccessoryUnits});
    EXPECT_EQ(mod.notesOf(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/packed.sii")),
              QList{K::NotSiiText});
    EXPECT_EQ(mod.notesOf(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/SHOUT.SII")),
              QList{K::OtherFileName});
    EXPECT_EQ(mod.notesOf(QStringLiteral("def/vehicle/truck/man.tgx/accessory/badge/sticker.sii")),
              (QList{K::UnitNameKept, K::RepeatedKey}));
    EXPECT_EQ(mod.notesOf(QStringLiteral("def/vehicle/truck/man.tgx/accessory/hud/screen.sii")),
              QList{K::UnreadableValue});
    EXPECT_EQ(mod.result.report.comments, 3);
    const QStringList lines = importReportLines(mod.result.report);
    // The Japanese text says that the value could not be read and that the line was kept as an
    // additional line. The test holds the whole line, with its two leading spaces, so a change of
    // wording in importReportLines has to be made here too.
    EXPECT_TRUE(lines.contains(QStringLiteral("  def/vehicle/truck/man.tgx/accessory/hud/screen.sii: "
                                              "値を読めないため、追加行として残しました: unlock: 75 (7)")))
        << lines.join(u'\n').toStdString();
}

TEST(ModImport, WritingEveryDefinitionAgainGivesTheSameUnitsKeysValuesAndOrder)
{
    const Imported mod;
    expectSameDefinitions(mod.accessories, mod.base);
}

// Saves the imported project and loads it into an empty one. The accessories, the mod details and
// the record are compared separately, so a failure shows which part the project file did not keep.
TEST(ModImport, TheProjectFileKeepsEverythingTheImportRead)
{
    const Imported mod;
    const QString path = mod.temp.file(QStringLiteral("ducks.trnprj"));
    saveProject(path, mod.result.project);
    Project loaded;
    loadProject(path, loaded, [] {});
    EXPECT_EQ(projectAccessories(loaded), mod.accessories);
    EXPECT_EQ(loaded.mod, mod.result.project.mod);
    EXPECT_EQ(loaded.written, mod.result.project.written);
}

// One file with LF line ends that mixes keys we know, keys we do not, values of the wrong form and
// a repeated key. Whatever has no field that can hold it must become an additional line and be
// written again at its old place.
TEST(ModImport, ValuesThatCannotBeReadAndUnknownKeysStayWhereTheyStood)
{
    TestArchiveFiles files;
    files[QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyac/odd.sii")]
        = {"SiiNunit\n{\naccessory_addon_int_data : odd.daf.xf.toyac\n{\n"
           "\tmy_first: 1\n\tprice: 12.5\n\tname: Plain\n\tunlock: 0\n\tname: \"Twice\"\n\ticon: \"\"\n"
           "\tpart_type: factory\n\tcoll: \"\"\n\tlook: NotAToken\n@include \"inner.sui\"\n"
           "\tdefaults[]: \"a\"\n\tdefaults[]: \"b\"\n"
           "\tinterior_model: \"/m.pmd\"\n}\n@include \"after.sui\"\n}\n"};
    const Imported mod(files);
    const AccessoryDefinition& odd = mod.accessories.first().values;
    // Lines that fitted a field are missing here: unlock, the empty icon and interior_model. The
    // price is kept because 12.5 is not read as a price, and the name Plain because it has no
    // quotes. "Twice" comes second under the same key, so it stays a line too and does not become
    // the name.
    EXPECT_EQ(odd.extendSetting,
              (QStringList{QStringLiteral("my_first: 1"), QStringLiteral("price: 12.5"), QStringLiteral("name: Plain"),
                           QStringLiteral("name: \"Twice\""), QStringLiteral("part_type: factory"),
                           QStringLiteral("coll: \"\""), QStringLiteral("look: NotAToken"),
                           QStringLiteral("@include \"inner.sui\""), QStringLiteral("defaults[]: \"a\""),
                           QStringLiteral("defaults[]: \"b\"")}));
    // The @include after the unit goes to includeFile, without its quotes, while the one inside
    // the unit stays among the additional lines. The place of the directive decides, not its form.
    EXPECT_EQ(odd.includeFile, u"after.sui");
    QList<ImportNoteKind> kinds;
    for (const ImportNote& note : mod.result.report.notes)
        kinds.append(note.kind);
    using K = ImportNoteKind;
    // Ten lines were kept but only four have a note. Unknown keys, the factory part type and the
    // empty coll are carried over without one, because nothing about them failed to be read.
    EXPECT_EQ(kinds, (QList{K::UnreadableValue, K::UnreadableValue, K::RepeatedKey, K::UnreadableValue}))
        << "the price, the unquoted name, the second name, the look; the @include after the units stays last";
    EXPECT_FALSE(odd.menuAftermarket);
    const QByteArray written = siiText(odd, QStringLiteral("daf.xf"));
    EXPECT_TRUE(written.contains("\r\n@include \"inner.sui\"\r\n")) << written.toStdString();
    EXPECT_EQ(unitDifference(files.begin()->second.bytes, written), QString());
}

// The mod has folders for four trucks. The list for ATS knows two of them and the one for ETS2
// knows one, so ATS is guessed. A game that is given wins over the better match, and the unlisted
// trucks are then counted against that game's list: three instead of two.
TEST(ModImport, TheGameIsTheOneWhoseTrucksTheModsTruckFoldersMatch)
{
    TempFolder temp;
    const QString base = temp.file(QStringLiteral("m"));
    writeModFolder(base, sampleModFiles());
    // Stands in for the real truck lists. volvo.fh.2024 is in neither, so it is reported as
    // unlisted for both games.
    auto known = [](Game game) {
        return game == Game::Ats ? QStringList{QStringLiteral("daf.xf"), QStringLiteral("man.tgx")}
                                 : QStringList{QStringLiteral("scania.r")};
    };
    ImportResult guessed = importMod({base, {}, {}, known});
    EXPECT_EQ(guessed.project.game, Game::Ats);
    EXPECT_TRUE(guessed.report.gameGuessed);
    EXPECT_EQ(guessed.report.unlistedTrucks,
              (QStringList{QStringLiteral("scania.r"), QStringLiteral("volvo.fh.2024")}));
    ImportResult given = importMod({base, {}, Game::Ets2, known});
    EXPECT_EQ(given.project.game, Game::Ets2);
    EXPECT_FALSE(given.report.gameGuessed);
    EXPECT_EQ(given.report.unlistedTrucks,
              (QStringList{QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("volvo.fh.2024")}));
    // The Japanese line names the trucks that are not in the list and adds that a run writes no
    // files for them until they are put there.
    EXPECT_TRUE(
        importReportLines(given.report)
            .contains(QStringLiteral("トラック一覧にないトラック: daf.xf, man.tgx, volvo.fh.2024 (一覧に加えるまで、"
                                     "実行はこれらのトラックのファイルを書きません)")));
}

// From a packed mod: unpacked file for file into the folder chosen, which
// becomes the base folder, and read the same.
struct PackedCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, hence hashfs_v2.
    const char* label;
    QByteArray (*bytes)(const TestArchiveFiles&);
};

// Has the single parameter that the pointer in PackedCase asks for; hashFsV2Bytes can also be
// given a layout, as a later test does.
QByteArray hashFsV2(const TestArchiveFiles& files)
{
    return hashFsV2Bytes(files);
}
QByteArray zip(const TestArchiveFiles& files)
{
    return zipBytes(files);
}

class PackedModImport : public testing::TestWithParam<PackedCase> {};

// The same sample mod as in the folder tests, packed in each archive format. Every file must come
// out with its own bytes, and the definitions must then pass the same comparison as those of a
// plain folder.
TEST_P(PackedModImport, UnpacksIntoTheChosenFolderFileForFile)
{
    TempFolder temp;
    const QString archive = temp.file(QStringLiteral("ducks.scs"));
    const TestArchiveFiles files = sampleModFiles();
    writeBytes(archive, GetParam().bytes(files));
    const QString into = temp.file(QStringLiteral("unpacked"));
    const ImportResult result = importMod({archive, into, {}, {}});
    EXPECT_EQ(result.report.unpackedFiles, qsizetype(files.size()));
    for (const auto& [path, file] : files)
        EXPECT_EQ(readBytes(QDir(into).filePath(path)), file.bytes) << path.toStdString();
    EXPECT_EQ(result.project.definition.rootFolder, QDir::toNativeSeparators(into));
    expectSameDefinitions(projectAccessories(result.project), into);
}

INSTANTIATE_TEST_SUITE_P(Archives, PackedModImport,
                         testing::Values(PackedCase{"zip", zip}, PackedCase{"hashfs_v2", hashFsV2}),
                         [](const testing::TestParamInfo<PackedCase>& info) { return std::string(info.param.label); });

// Each case is refused with a message of its own: an archive without a folder to unpack into, a
// target folder that already has files, a target given for a mod that is a folder, a mod that does
// not exist, and a folder without accessories. The texts are compared in full, with paths in
// native form.
TEST(ModImport, RefusesWhatWouldMixWithOrLoseFiles)
{
    TempFolder temp;
    const QString folder = temp.file(QStringLiteral("m"));
    writeModFolder(folder, sampleModFiles());
    const QString archive = temp.file(QStringLiteral("m.scs"));
    writeBytes(archive, zipBytes(sampleModFiles()));
    const QString full = temp.file(QStringLiteral("full"));
    writeBytes(temp.file(QStringLiteral("full/keep.txt")), "mine");

    EXPECT_EQ(errorOf([&] {
                  importMod({archive, {}, {}, {}});
              }),
              QStringLiteral("まとめられた MOD \"%1\" を展開するフォルダを指定してください。")
                  .arg(QDir::toNativeSeparators(archive)));
    EXPECT_EQ(errorOf([&] {
                  importMod({archive, full, {}, {}});
              }),
              QStringLiteral("展開先 \"%1\" は空のフォルダか、まだないフォルダにしてください。")
                  .arg(QDir::toNativeSeparators(full)));
    // The refusal has to come before anything is written, so the file that was already in the
    // target still has its bytes.
    EXPECT_EQ(readBytes(temp.file(QStringLiteral("full/keep.txt"))), "mine");
    EXPECT_EQ(errorOf([&] {
                  importMod({folder, temp.file(QStringLiteral("x")), {}, {}});
              }),
              QStringLiteral("MOD のフォルダはそのままベースパスになるため、展開先は指定できません。"));
    EXPECT_EQ(
        errorOf([&] {
            importMod({temp.file(QStringLiteral("none")), {}, {}, {}});
        }),
        QStringLiteral("MOD \"%1\" がありません。").arg(QDir::toNativeSeparators(temp.file(QStringLiteral("none")))));
    const QString empty = temp.file(QStringLiteral("empty"));
    QDir().mkpath(empty);
    EXPECT_EQ(errorOf([&] {
                  importMod({empty, {}, {}, {}});
              }),
              QStringLiteral("MOD \"%1\" には def/vehicle/truck/*/accessory/*/ のアクセサリがありません。")
                  .arg(QDir::toNativeSeparators(empty)));
}

// The listing of folder a names an entry "../b.txt". Joined to the target folder this would land
// beside it, and joined to into/a it would land in into itself. Both places are checked, and both
// must stay empty.
TEST(ModImport, NothingOfAnArchiveListingLandsOutsideTheChosenFolder)
{
    TempFolder temp;
    TestArchiveFiles files{{QStringLiteral("a/b.txt"), {"x"}}};
    HashFsLayout layout;
    // count, the names' lengths, the names
    const QByteArray name = "../b.txt";
    // The length 4 is passed because the count contains zero bytes, at which a plain C string
    // would end. The listing is then 01 00 00 00, one byte with the name's length of 8, and the
    // name.
    layout.listingBytes[QStringLiteral("a")] = QByteArray("\x01\0\0\0", 4) + char(name.size()) + name;
    const QString archive = temp.file(QStringLiteral("m.scs"));
    writeBytes(archive, hashFsV2Bytes(files, layout));
    const QString into = temp.file(QStringLiteral("into"));
    // The message is dropped on purpose: the import may fail or not, and the test only asks where
    // files ended up.
    errorOf([&] { importMod({archive, into, {}, {}}); });
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("b.txt"))));
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("into/b.txt"))));
}

} // namespace
