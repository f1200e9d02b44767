// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli trucks, and the installed game as the truck source of
// generate and check: on the stand-in games of ../shared/gamedata, read where
// they are, and on small game folders the tests write.

#include "CliFixtures.h"
#include "CliRunner.h"
#include "ProgramCopy.h"

#include "cabin/CabinPlacement.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionPaths.h"
#include "storage/ProjectFile.h"
#include "support/CaseNames.h"
#include "support/SharedGameData.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"
#include "trucks/TruckListSplitter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// One stand-in game and what expected.json says of it.
struct StandIn {
    explicit StandIn(const char* game)
        : root(sharedGameData() + u'/' + QString::fromLatin1(game))
        , expected(QJsonDocument::fromJson(readBytes(root + QStringLiteral("/expected.json"))).object())
    {
    }
    QString gameFolder() const { return root + u'/' + expected[QStringLiteral("game_dir")].toString(); }
    QString modFolder() const { return root + u'/' + expected[QStringLiteral("mod_dir")].toString(); }
    // The ids in the order expected.json gives them. Tests compare whole lists with the result, so
    // the order counts as much as the ids do.
    QStringList ids(bool withMods) const
    {
        QStringList result;
        for (const QJsonValue& id :
             expected[withMods ? QStringLiteral("all_truck_ids") : QStringLiteral("game_truck_ids")].toArray())
            result.append(id.toString());
        return result;
    }
    // The lines trucks --names --types prints.
    QByteArray lines(bool withMods, const char* language) const
    {
        QByteArray bytes;
        // The ids decide which trucks get a line, while the order of the lines is that of the
        // "trucks" array. Without this filter, a run without mods would also be expected to print
        // the trucks that mods add.
        const QStringList wanted = ids(withMods);
        for (const QJsonValue& value : expected[QStringLiteral("trucks")].toArray()) {
            const QJsonObject truck = value.toObject();
            if (!wanted.contains(truck[QStringLiteral("id")].toString()))
                continue;
            // With the mods too, a game truck's types are the game's: a
            // mod's folder for it is not the truck's.
            QStringList types;
            for (const QJsonValue& type : truck[QStringLiteral("accessory_types")].toArray())
                types.append(type.toString());
            // Three fields parted by tabs, with the types joined by commas. A truck without types
            // still has its second tab, so its line ends in an empty field instead of losing one.
            const QString line = truck[QStringLiteral("id")].toString() + u'\t'
                + truck[QStringLiteral("name")].toObject()[QString::fromLatin1(language)].toString() + u'\t'
                + types.join(u',');
            bytes += QFile::encodeName(line) + '\n';
        }
        return bytes;
    }

    // Must stay declared before expected: members are initialised in the order of declaration, and
    // the constructor builds the path of expected.json from root.
    QString root;
    QJsonObject expected;
};

// The Japanese text of gameNotFoundText for ETS2, as the program prints it.
QString gameNotFoundTextJa()
{
    // Japanese because runCli starts the program with LANG set to ja_JP.UTF-8 unless the launch
    // says otherwise. The text has to match byte for byte, since the test using it compares the
    // whole of standard error.
    return QStringLiteral("ETS2 のフォルダが Steam のライブラリに見つかりません。ゲームのフォルダを指定してください。");
}

} // namespace

// --- trucks on the stand-in games -------------------------------------------------------

struct StandInCase {
    const char* game;
    bool withMods;
    const char* lang;   // --lang
    const char* locale; // the names expected.json gives for it
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StandInCase. The case {"ats", true, "en", "en_us"} reads "ats with mods, en" in a failure
// message.
void PrintTo(const StandInCase& c, std::ostream* os)
{
    *os << c.game << (c.withMods ? " with mods, " : " alone, ") << c.lang;
}

class TrucksOfStandIn : public ::testing::TestWithParam<StandInCase> {};

TEST_P(TrucksOfStandIn, PrintExactlyTheExpectedIdsNamesAndTypes)
{
    // The skip comes before StandIn is made, because its constructor already reads expected.json.
    // GTEST_SKIP returns from the test body, so nothing after it runs.
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
    const StandInCase& c = GetParam();
    const StandIn game(c.game);
    QStringList arguments{QStringLiteral("trucks"), QStringLiteral("--game"), QString::fromLatin1(c.game),
                          QStringLiteral("--game-folder"), game.gameFolder()};
    if (c.withMods)
        arguments << QStringLiteral("--mod-folder") << game.modFolder();

    // The options are appended to a copy of the list. Appending to arguments itself would carry
    // --names and --types over into the second run, which is there to show the output without
    // them.
    CliResult result = runCli(QStringList(arguments) << QStringLiteral("--names") << QStringLiteral("--types")
                                                     << QStringLiteral("--lang") << QString::fromLatin1(c.lang));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(result.out, game.lines(c.withMods, c.locale));

    // Without --names and --types: a truck list, one id a line.
    result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(splitTruckList(result.out), game.ids(c.withMods));
}

// Each game runs once alone and once with its mods, and once in each language. The last two values
// of a case belong together: --lang ja is compared with the names under ja_jp, --lang en with
// those under en_us.
INSTANTIATE_TEST_SUITE_P(Both, TrucksOfStandIn,
                         ::testing::Values(StandInCase{"ets2", false, "en", "en_us"},
                                           StandInCase{"ets2", true, "ja", "ja_jp"},
                                           StandInCase{"ats", false, "ja", "ja_jp"},
                                           StandInCase{"ats", true, "en", "en_us"}),
                         ByLabel());

// --- trucks: what goes wrong ---------------------------------------------------------------

TEST(Trucks, ADamagedArchiveIsAWarningAndTheOthersAreRead)
{
    TempFolder temp;
    const QString game = temp.file(QStringLiteral("game"));
    // Every truck file here holds the same unit, a.b.data, yet acme.one and acme.two are expected
    // in the output. The ids therefore have to come from the folder names in the archive, not from
    // the unit inside the file.
    const QByteArray data = "SiiNunit\n{\naccessory_truck_data : a.b.data\n{\n}\n}\n";
    const QByteArray dlc = hashFsV2Bytes({{QStringLiteral("def/vehicle/truck/acme.dlc/data.sii"), {data}}});
    writeBytes(game + QStringLiteral("/def.scs"),
               hashFsV2Bytes({{QStringLiteral("def/vehicle/truck/acme.one/data.sii"), {data}},
                              {QStringLiteral("def/vehicle/truck/acme.two/data.sii"), {data}}}));
    const QString broken = game + QStringLiteral("/dlc_broken.scs");
    // The archive is built whole and then cut to its first 60 bytes, so the file exists and begins
    // like a good one but cannot be read to its end. Its truck, acme.dlc, must be missing from the
    // output.
    writeBytes(broken, dlc.left(60)); // cut off within its tables

    const CliResult result = runCli({QStringLiteral("trucks"), QStringLiteral("--game-folder"), game});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "acme.one\nacme.two\n");
    EXPECT_TRUE(result.err.startsWith("trinketeer-cli: warning: ")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(broken).toLocal8Bit())) << result.err.toStdString();
    // A message line ends in one line break, so a count of 1 means one warning for the one damaged
    // archive and nothing else on standard error.
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
}

TEST(Trucks, ANameStaysInItsField)
{
    TempFolder temp;
    const QString game = temp.file(QStringLiteral("game"));
    // The doubled backslashes put the two characters \t and \n into the file, as escapes inside
    // the quoted strings, not a real tab and line break. The program has to decode them and then
    // keep them from splitting its own output line.
    writeBytes(game + QStringLiteral("/def.scs"),
               hashFsV2Bytes({{QStringLiteral("def/vehicle/truck/acme.one/data.sii"),
                               {"SiiNunit\n{\naccessory_truck_data : acme.one.data\n{\n"
                                "\tinfo[]: \"Acme\\tTrucks\"\n\tinfo[]: \"One\\nTwo\"\n}\n}\n"}}}));

    const CliResult result = runCli({QStringLiteral("trucks"), QStringLiteral("--game-folder"), game,
                                     QStringLiteral("--names"), QStringLiteral("--types")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The decoded tab and line break each become a space, and the two info entries are joined by
    // one: "Acme Trucks" and "One Two" give "Acme Trucks One Two". The last tab is followed by
    // nothing, as the archive has no accessory folder for the truck.
    EXPECT_EQ(result.out, "acme.one\tAcme Trucks One Two\t\n");
}

TEST(Trucks, NoGameEndsWithStatus1AndAMessage)
{
    TempFolder temp;
    const QString missing = temp.file(QStringLiteral("no game here"));
    CliResult result = runCli({QStringLiteral("trucks"), QStringLiteral("--game-folder"), missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(missing).toLocal8Bit())) << result.err.toStdString();

    // Looked up: nothing in an empty home (and, under Wine, no Steam).
    CliLaunch emptyHome;
    // runCli derives HOME and the XDG folders from this path, so a lookup below the user's folders
    // finds an empty place. The message is English although LANG is Japanese, because --lang is
    // given.
    emptyHome.home = temp.path();
    result = runCli({QStringLiteral("trucks"), QStringLiteral("--game"), QStringLiteral("ats"),
                     QStringLiteral("--lang"), QStringLiteral("en")},
                    emptyHome);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err,
              messageLine(QStringLiteral("The ATS folder was not found in Steam's libraries. Give the game's folder. "
                                         "(--game-folder DIR)")));
}

#ifndef Q_OS_WIN
// Steam's library list and the game's mod folder below HOME, each pointing
// (through a link) at the stand-in: what the window will find.
TEST(Trucks, WithoutFoldersTheGameAndItsModsAreLookedUp)
{
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
    const StandIn ats("ats");
    TempFolder home;
    const QString library = home.file(QStringLiteral("games/SteamLibrary"));
    // QFile::link does not create the folders above a link, so they are made first. Its first
    // argument is the existing target, its second the link to create.
    QDir().mkpath(library + QStringLiteral("/steamapps/common"));
    ASSERT_TRUE(QFile::link(ats.gameFolder(), library + QStringLiteral("/steamapps/common/American Truck Simulator")));
    QDir().mkpath(home.file(QStringLiteral(".local/share/American Truck Simulator")));
    ASSERT_TRUE(QFile::link(ats.modFolder(), home.file(QStringLiteral(".local/share/American Truck Simulator/mod"))));
    // The library list sits below .local/share because runCli points XDG_DATA_HOME there. It names
    // the library folder, and the game is then reached through steamapps/common below that.
    writeBytes(home.file(QStringLiteral(".local/share/Steam/steamapps/libraryfolders.vdf")),
               "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + library.toUtf8() + "\"\n\t}\n}\n");
    CliLaunch launch;
    launch.home = home.path();

    const CliResult result
        = runCli({QStringLiteral("trucks"), QStringLiteral("--game"), QStringLiteral("ats")}, launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The list with the mods is expected although no folder was named, so this fails if either the
    // game or its mod folder is not found.
    EXPECT_EQ(splitTruckList(result.out), ats.ids(true));
}
#endif

// --- an ATS project, end to end ----------------------------------------------------------------

namespace {

// Rewrites the workspace's project file with the game set to ATS, so later runs on ws.project see
// it. The returned project is the same state in memory, for callers that change more and save
// again.
Project atsProject(const Workspace& ws)
{
    Project project;
    loadProject(ws.project, project, {});
    project.game = Game::Ats;
    saveProject(ws.project, project);
    return project;
}

// The workspace's project made an ATS one for the type toyhang; its values.
AccessoryDefinition toyhangAtsProject(const Workspace& ws)
{
    Project project = atsProject(ws);
    project.definition.accType = QStringLiteral("toyhang");
    saveProject(ws.project, project);
    // The type is set in two places: in the saved project, which the program reads, and in these
    // values, from which the tests work out paths. If the two differed, definitionFilePath would
    // name files the program does not write.
    AccessoryDefinition def = ws.values();
    def.accType = QStringLiteral("toyhang");
    return def;
}

// The game's own trucks (without mods) that have a folder for the type, and
// those that have none.
std::pair<QStringList, QStringList> gameTrucksByType(const StandIn& ats, const QString& type)
{
    // The first list holds the trucks with the type, the second those without; both keep the order
    // of expected.json. The types read are the game's own, not accessory_types_with_mods, to match
    // runs that name no mod folder.
    std::pair<QStringList, QStringList> trucks;
    for (const QJsonValue& value : ats.expected[QStringLiteral("trucks")].toArray()) {
        const QJsonObject truck = value.toObject();
        const QString id = truck[QStringLiteral("id")].toString();
        if (!ats.ids(false).contains(id))
            continue;
        const bool has = truck[QStringLiteral("accessory_types")].toArray().contains(type);
        (has ? trucks.first : trucks.second).append(id);
    }
    return trucks;
}

} // namespace

struct ListsCase {
    const char* label;
    bool ats;           // the project's game
    // Given beside the project's own game. In the last case of the table the project is an ATS one
    // and the option says ets2, and the ETS2 trucks are expected.
    const char* option; // --game; nullptr: none
    // In the order the run must print them, since the whole output is compared.
    QStringList trucks;
};

void PrintTo(const ListsCase& c, std::ostream* os)
{
    *os << c.label;
}

class ProjectGameLists : public ::testing::TestWithParam<ListsCase> {};

TEST_P(ProjectGameLists, AreTheDefaultListsOfARun)
{
    const ListsCase& c = GetParam();
    Workspace ws;
    // Without this step the workspace's project stays the ETS2 one it starts as.
    if (c.ats)
        atsProject(ws);
    ProgramCopy copy(ws.temp);
    QStringList arguments{QStringLiteral("generate"), QStringLiteral("--dry-run")};
    if (c.option)
        arguments << QStringLiteral("--game") << QString::fromLatin1(c.option);
    const CliResult result = runCli(arguments << ws.project, copy.launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QByteArray expected;
    for (const QString& truck : c.trucks)
        expected += QFile::encodeName(QStringLiteral("would write ") + ws.fileOf(truck)) + '\n';
    // A dry run writes nothing, so both counts stay 0 however many "would write" lines come before
    // them.
    EXPECT_EQ(result.out, expected + "0 written, 0 kept\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectGameLists,
    ::testing::Values(
        ListsCase{"an ETS2 project", false, nullptr, {QStringLiteral("daf.xf"), QStringLiteral("my.ets2")}},
        ListsCase{"an ATS project",
                  true,
                  nullptr,
                  {QStringLiteral("kenworth.w900"), QStringLiteral("peterbilt.389"), QStringLiteral("my.ats"),
                   QStringLiteral("peterbilt.579")}},
        ListsCase{"--game over the project's", true, "ets2", {QStringLiteral("daf.xf"), QStringLiteral("my.ets2")}}),
    ByLabel());

TEST(AtsProject, IsGeneratedForTheGamesTrucksAndTheUsersListWithTheGamesFinding)
{
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
    const StandIn ats("ats");
    Workspace ws;
    const AccessoryDefinition def = toyhangAtsProject(ws);
    ProgramCopy copy(ws.temp);

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--game-folder"), ats.gameFolder(),
                                     QStringLiteral("--mod-folder"), ats.modFolder(), ws.project},
                                    copy.launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();

    // The game's trucks, then the user's ATS list less what the game has.
    const QStringList trucks = ats.ids(true) << QStringLiteral("my.ats");
    QByteArray out;
    for (const QString& truck : trucks)
        out += QFile::encodeName(QStringLiteral("wrote ") + definitionFilePath(def, truck)) + '\n';
    EXPECT_EQ(result.out, out + QByteArray::number(trucks.size()) + " written, 0 kept\n");
    for (const QString& truck : trucks)
        EXPECT_TRUE(QFileInfo::exists(definitionFilePath(def, truck))) << truck.toStdString();

    // The game's trucks without a toyhang folder, named once, after the checks' own findings.
    QStringList without;
    for (const QJsonValue& value : ats.expected[QStringLiteral("trucks")].toArray()) {
        const QJsonObject truck = value.toObject();
        // The types with mods are the ones to read here, because the run was given the mod folder:
        // a truck that gets its toyhang folder from a mod is not missing it. my.ats is not in
        // expected.json, so it does not get into this list.
        if (!truck[QStringLiteral("accessory_types_with_mods")].toArray().contains(QStringLiteral("toyhang")))
            without.append(truck[QStringLiteral("id")].toString());
    }
    // Holds just the trucks that lack the type, each with an empty set. The finding made from it
    // is compared below with what the program printed, so both have to name the same trucks in the
    // same order.
    GameAccessoryTypes types;
    for (const QString& truck : without)
        types.insert(truck, {});
    const std::optional<Finding> finding = checkTypeInGame(def, trucks, types);
    ASSERT_TRUE(finding.has_value());
    EXPECT_TRUE(finding->text.contains(without.join(QStringLiteral(", ")))) << finding->text.toStdString();
    // Then what the cabins find: the duck's model is nowhere, and the cabin
    // that hides the type's only place.
    GameMount mount = mountGame(ats.gameFolder());
    CabinFiles files(def.rootFolder, mount);
    // Several trucks can give the same finding. Each is kept where it first turns up, in the order
    // of the trucks, because the run is expected to print it once and in that order.
    QList<Finding> cabin;
    for (const QString& truck : trucks)
        for (const Finding& found : placeInCabins(files, def, truck).findings)
            if (!cabin.contains(found))
                cabin.append(found);
    const QString hiddenBy = ats.expected[u"interior_cases"][u"type_only_in_hidden_part"][u"hidden_by"].toString();
    ASSERT_EQ(cabin.size(), 2);
    // The last four characters are cut off, the length of an ending such as .pmd:
    // /model/duck/duck.pmd would be looked for as /model/duck/duck.
    EXPECT_TRUE(cabin[0].text.contains(def.menuModel.chopped(4))) << cabin[0].text.toStdString();
    EXPECT_TRUE(cabin[1].text.contains(hiddenBy)) << cabin[1].text.toStdString();
    // The comparison is exact, so it fixes the order too: the checks' own findings, the type
    // missing in the game, then the two cabin findings.
    EXPECT_EQ(result.err,
              warningMessages(def, trucks) + messageLine(QStringLiteral("warning: ") + finding->text)
                  + messageLine(QStringLiteral("warning: ") + cabin[0].text)
                  + messageLine(QStringLiteral("warning: ") + cabin[1].text));

    // check says the same, on standard output.
    const CliResult check = runCli({QStringLiteral("check"), QStringLiteral("--game-folder"), ats.gameFolder(),
                                    QStringLiteral("--mod-folder"), ats.modFolder(), ws.project},
                                   copy.launch);
    // The same findings that leave generate at status 0 give check status 1. Only the end of the
    // output is compared, as the checks' own findings come before these lines.
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.endsWith(QFile::encodeName(QStringLiteral("warning: ") + finding->text + u'\n'
                                                     + QStringLiteral("warning: ") + cabin[0].text + u'\n'
                                                     + QStringLiteral("warning: ") + cabin[1].text)
                                   + '\n'))
        << check.out.toStdString();
}

// --- the settings file's choice, as the window makes it ----------------------------------------

namespace {

// Adds the section's header; the caller passes the lines below it, each ended with \r\n. The keys
// begin with the game's name, such as ATSSource or ETS2Source, so each game has a choice of its
// own.
void saveTruckSource(const ProgramCopy& copy, const QByteArray& trucksSection)
{
    copy.saveSettings("[Trucks]\r\n" + trucksSection);
}

} // namespace

TEST(TruckSourceSetting, GenerateAndTrucksFollowTheSettingsFileInUseAndTheOptionsOverrideIt)
{
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
    const StandIn ats("ats");
    Workspace ws;
    atsProject(ws);
    ProgramCopy copy(ws.temp);
    saveTruckSource(copy,
                    "ATSSource=game\r\nATSGameFolder=" + ats.gameFolder().toUtf8()
                        + "\r\nATSMods=1\r\nATSModFolder=" + ats.modFolder().toUtf8() + "\r\n");
    // The whole output of a dry run for these trucks, in this order, so a truck too many, one
    // missing or one out of place fails the comparison.
    const auto wouldWrite = [&](const QStringList& trucks) {
        QByteArray out;
        for (const QString& truck : trucks)
            out += QFile::encodeName(QStringLiteral("would write ") + ws.fileOf(truck)) + '\n';
        return out + "0 written, 0 kept\n";
    };

    // The game and its mods, then the user's ATS list less what the game has.
    CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--dry-run"), ws.project}, copy.launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, wouldWrite(ats.ids(true) << QStringLiteral("my.ats")));

    // trucks without folders reads the saved ones.
    result = runCli({QStringLiteral("trucks"), QStringLiteral("--game"), QStringLiteral("ats")}, copy.launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(splitTruckList(result.out), ats.ids(true));

    // --game-folder replaces the saved folder only: the saved mods stay.
    result = runCli({QStringLiteral("trucks"), QStringLiteral("--game"), QStringLiteral("ats"),
                     QStringLiteral("--game-folder"), ats.gameFolder()},
                    copy.launch);
    // ids(true) shows that the mods were still read: had the option replaced the whole saved
    // choice, the trucks that mods add would be missing.
    EXPECT_EQ(splitTruckList(result.out), ats.ids(true));

    // The lists chosen in the settings: the lists, whatever the game holds.
    saveTruckSource(copy, "ATSSource=lists\r\nATSGameFolder=" + ats.gameFolder().toUtf8() + "\r\n");
    result = runCli({QStringLiteral("generate"), QStringLiteral("--dry-run"), ws.project}, copy.launch);
    EXPECT_EQ(result.out,
              wouldWrite({QStringLiteral("kenworth.w900"), QStringLiteral("peterbilt.389"), QStringLiteral("my.ats"),
                          QStringLiteral("peterbilt.579")}));
    // ... and --game-folder chooses the game over them (without mods).
    result = runCli({QStringLiteral("generate"), QStringLiteral("--dry-run"), QStringLiteral("--game-folder"),
                     ats.gameFolder(), ws.project},
                    copy.launch);
    // The settings text saved last has no ATSMods line, so the game's own ids are expected here,
    // unlike in the run above where the mods were saved. my.ats still follows from the user's
    // list.
    EXPECT_EQ(result.out, wouldWrite(ats.ids(false) << QStringLiteral("my.ats")));
}

TEST(TruckSourceSetting, AGameThatIsNotFoundEndsTheRunWithHowToNameIt)
{
    Workspace ws;
    ProgramCopy copy(ws.temp);
    // The source is the game but no folder is saved, so the program has to look for it. The
    // project is the workspace's ETS2 one, which is why the ETS2 key counts and the message names
    // ETS2.
    saveTruckSource(copy, "ETS2Source=game\r\n");
    const CliResult result = runCli({QStringLiteral("check"), ws.project}, copy.launch);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, messageLine(gameNotFoundTextJa() + QStringLiteral(" (--game-folder DIR)")));
}

TEST(OnlyWithType, WritesTheTrucksThatHaveTheTypeAndNamesTheOthers)
{
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
    const StandIn ats("ats");
    Workspace ws;
    const AccessoryDefinition def = toyhangAtsProject(ws);
    ProgramCopy copy(ws.temp);

    const auto [with, without] = gameTrucksByType(ats, QStringLiteral("toyhang"));
    // Both groups must have trucks in them: with either one empty, the comparisons below could
    // pass without showing that the option tells the two apart.
    ASSERT_FALSE(with.isEmpty());
    ASSERT_FALSE(without.isEmpty());

    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--only-with-type"),
                                     QStringLiteral("--game-folder"), ats.gameFolder(), ws.project},
                                    copy.launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QByteArray out;
    // The lines for the trucks left out come first, all together, before the first "wrote" line.
    for (const QString& truck : without)
        out += "left out " + truck.toUtf8() + '\n';
    // my.ats is written although the game does not know it: the option leaves out the game's
    // trucks that lack the type, not trucks of the user's list that the game has nothing on.
    const QStringList written = QStringList(with) << QStringLiteral("my.ats");
    const QStringList run = ats.ids(false) << QStringLiteral("my.ats");
    for (const QString& truck : run) {
        if (written.contains(truck))
            out += QFile::encodeName(QStringLiteral("wrote ") + definitionFilePath(def, truck)) + '\n';
        // Checked in both directions, so a file written for a truck reported as left out fails as
        // well as a missing one.
        EXPECT_EQ(QFileInfo::exists(definitionFilePath(def, truck)), written.contains(truck)) << truck.toStdString();
    }
    EXPECT_EQ(result.out, out + QByteArray::number(written.size()) + " written, 0 kept\n");
    EXPECT_TRUE(result.err.contains(without.join(QStringLiteral(", ")).toUtf8())) << result.err.toStdString();
}

// The trucks left out keep no file of an earlier run unless the user says
// so: the files are named with why, and --remove-stale removes them.
TEST(OnlyWithType, OffersTheFilesAnEarlierRunWroteForTheTrucksLeftOut)
{
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
    const StandIn ats("ats");
    Workspace ws;
    const AccessoryDefinition def = toyhangAtsProject(ws);
    ProgramCopy copy(ws.temp);
    const QStringList game{QStringLiteral("--game-folder"), ats.gameFolder()};
    // The earlier run, without --only-with-type, writes files for the trucks that lack the type
    // too. Those are the files the next two runs are about, so the test stops here if it fails.
    ASSERT_EQ(runCli(QStringList{QStringLiteral("generate")} + game + QStringList{ws.project}, copy.launch).exitCode,
              0);

    const QStringList without = gameTrucksByType(ats, QStringLiteral("toyhang")).second;
    ASSERT_FALSE(without.isEmpty());

    // The project is left off so that the last run can put --remove-stale before it.
    const QStringList onlyWithType = QStringList{QStringLiteral("generate"), QStringLiteral("--only-with-type")} + game;
    const CliResult kept = runCli(onlyWithType + QStringList{ws.project}, copy.launch);
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    for (const QString& truck : without) {
        const QString file = QDir::toNativeSeparators(definitionFilePath(def, truck));
        EXPECT_TRUE(QFileInfo::exists(file));
        // Giving both values to one arg call replaces %1 and %2 in a single pass, so a percent
        // sign followed by a digit in a path is not taken for a placeholder.
        EXPECT_TRUE(kept.err.contains(QFile::encodeName(
            QStringLiteral("warning: an earlier run wrote this file for %1, which this run leaves out "
                           "(--only-with-type, or the accessory's choice of trucks); it stays (--remove-stale "
                           "removes it): %2")
                .arg(truck, file))))
            << kept.err.toStdString();
    }

    const CliResult removed
        = runCli(onlyWithType + QStringList{QStringLiteral("--remove-stale"), ws.project}, copy.launch);
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    for (const QString& truck : without) {
        const QString file = QDir::toNativeSeparators(definitionFilePath(def, truck));
        EXPECT_TRUE(removed.out.contains(QFile::encodeName(QStringLiteral("removed ") + file + u'\n')));
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    // One removal for each truck left out and no more: the files of the trucks that have the type,
    // and of my.ats, must not be among them.
    EXPECT_EQ(removed.out.count("removed "), without.size());
}
