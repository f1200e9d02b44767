// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game as the truck source: the folders found below a home the
// test writes (Steam's library, the mod folder, Workshop items), the types
// that mean something, what a reading reports, and the session that runs on
// it.
#include "session/GameTruckSource.h"

#include "definition/DefinitionPaths.h"
#include "session/Session.h"
#include "support/ErrorOf.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Builds a throwaway home holding a Steam library with a small game in it, reads it back through
// readGameTruckSource, and then runs a Session on the same home. Machine writes the game's
// archives when constructed; a test adds mods or Workshop items next, and only then asks for a
// request and reads, since a reading reflects what is on disk at that moment. The results are
// compared through ids and truckOf. In the session test the chosen source yields trucks only after
// readGameTrucks, and changing the setting makes that step necessary again.
QByteArray truckData(const char* id)
{
    return QByteArray("SiiNunit\n{\naccessory_truck_data : ") + id + ".data\n{\n}\n}\n";
}

// The path of a file in a truck's folder, used both as an entry name in archives and, behind a
// folder, for loose Workshop files. With "daf.xf" alone it gives
// def/vehicle/truck/daf.xf/data.sii, the file that makes the folder a truck in these tests.
QString truckFile(const QString& id, const QString& rest = QStringLiteral("data.sii"))
{
    return QStringLiteral("def/vehicle/truck/%1/%2").arg(id, rest);
}

// A home with Steam, the game in its library (ETS2 1.53), and what the test adds.
struct Machine {
    // Writes the game at once, so a new Machine can already be read without mods. It makes no mod
    // folder and no Workshop item; the test that expects a warning depends on that.
    Machine()
    {
        // Both systems' places, so the test runs on either.
        user.home = home.path();
        user.documents = home.file(QStringLiteral("Documents"));
        // The library lies below the home and is also registered as Steam's folder, so there are
        // two ways to find the game. A test that wants no game has to close both.
        library = home.file(QStringLiteral(".local/share/Steam"));
        user.registeredSteam = library;
        gameFolder = library + QStringLiteral("/steamapps/common/Euro Truck Simulator 2");
        writeBytes(gameFolder + QStringLiteral("/version.scs"),
                   hashFsV2Bytes({{QStringLiteral("version.sii"),
                                   {"SiiNunit\n{\nversion_info : .version\n{\n version: \"1.53.3.14s\"\n}\n}\n"}}}));
        // Both trucks have their data here, but only daf.xf has a toyhang folder. The accessory
        // files hold just "x", as the tests look at the folder's name and not at what the file
        // says.
        writeBytes(
            gameFolder + QStringLiteral("/def.scs"),
            hashFsV2Bytes({{truckFile(QStringLiteral("daf.xf")), {truckData("daf.xf")}},
                           {truckFile(QStringLiteral("daf.xf"), QStringLiteral("accessory/toyhang/a.sii")), {"x"}},
                           {truckFile(QStringLiteral("volvo.fh16")), {truckData("volvo.fh16")}}}));
        // The DLC gives volvo.fh16 its only type without repeating the truck's data.sii, so a
        // truck's types have to be gathered from more archives than the one that defines it.
        writeBytes(gameFolder + QStringLiteral("/dlc_toys.scs"),
                   hashFsV2Bytes(
                       {{truckFile(QStringLiteral("volvo.fh16"), QStringLiteral("accessory/toyseat/b.sii")), {"x"}}}));
    }

    // A mod archive that adds a truck of its own with a type, and folders for
    // every type of every truck (as the modder's own package does).
    QByteArray modArchive(const char* truck) const
    {
        // A zip, where the game's own archives above are HashFS. The last entry puts a toyhang
        // folder under the game's volvo.fh16, which must not become one of that truck's types.
        return zipBytes(
            {{truckFile(QString::fromLatin1(truck)), {truckData(truck)}},
             {truckFile(QString::fromLatin1(truck), QStringLiteral("accessory/beacon/c.sii")), {"x"}},
             {truckFile(QStringLiteral("volvo.fh16"), QStringLiteral("accessory/toyhang/duck.sii")), {"x"}}});
    }

    // Each call builds a new request, so a test can change its folders or setting without touching
    // the machine. The mod folder stays unset, which leaves the reader to search for one.
    GameTruckRequest request(bool withMods) const
    {
        GameTruckRequest request;
        request.setting.source = TruckSource::Game;
        request.setting.withMods = withMods;
        request.user = user;
        return request;
    }

    // Only names the folder; the item exists once a test writes a file into it.
    QString workshopItem(const char* id) const
    {
        return library + QStringLiteral("/steamapps/workshop/content/227300/") + QString::fromLatin1(id);
    }

    TempFolder home;
    UserFolders user;
    QString library;
    QString gameFolder;
};

// Keeps the order of the source, so comparing with a list checks the sorting by id as well as the
// trucks themselves.
QStringList ids(const GameTruckSource& source)
{
    QStringList result;
    for (const GameTruck& truck : source.trucks)
        result.append(truck.id);
    return result;
}

// Points into source.trucks, so the source must outlive the result. Null when no truck has the id.
const GameTruck* truckOf(const GameTruckSource& source, const QString& id)
{
    for (const GameTruck& truck : source.trucks) {
        if (truck.id == id)
            return &truck;
    }
    return nullptr;
}

} // namespace

// Each place adds a truck with an id of its own, so a place that was skipped shows up as a missing
// id.
TEST(GameTruckSource, ReadsTheGameAndEveryPlaceOfItsModsNamingEachFolder)
{
    Machine machine;
    const QString modFolder = modFolderCandidates(Game::Ets2, machine.user).first();
    writeBytes(modFolder + QStringLiteral("/mine.scs"), machine.modArchive("my.truck"));
    // A Workshop item whose versions.sii points the installed version at a
    // folder, and an item without versions.sii.
    const QString item = machine.workshopItem("1001");
    writeBytes(item + QStringLiteral("/versions.sii"),
               "SiiNunit\n{\npackage_version_info : .old\n{\n package_name: \"old\"\n"
               " compatible_versions[]: \"1.52.*\"\n}\npackage_version_info : .now\n{\n package_name: \"now\"\n"
               " compatible_versions[]: \"1.53.*\"\n}\n}\n");
    // The folder for the older version really exists with a truck in it. That old.truck is absent
    // from the ids below therefore comes from the version choice and not from a missing folder.
    writeBytes(item + QStringLiteral("/old/") + truckFile(QStringLiteral("old.truck")), truckData("old.truck"));
    writeBytes(item + QStringLiteral("/now/") + truckFile(QStringLiteral("new.truck")), truckData("new.truck"));
    const QString plain = machine.workshopItem("1002");
    writeBytes(plain + QStringLiteral("/") + truckFile(QStringLiteral("plain.truck")), truckData("plain.truck"));

    const GameTruckSource source = readGameTruckSource(machine.request(true));
    ASSERT_TRUE(source.isRead()) << source.error.toStdString();
    EXPECT_EQ(source.gameFolder, machine.gameFolder);
    EXPECT_EQ(source.gameVersion, QStringLiteral("1.53.3.14s"));
    // The order counts: the game, the mod folder, then the Workshop items. An item is listed by
    // its own folder, while the version folder chosen inside it appears only in the truck's
    // archive name, as in 1001/now.
    EXPECT_EQ(source.folders,
              (std::vector<FolderRead>{{FolderRead::Kind::Game, machine.gameFolder},
                                       {FolderRead::Kind::ModFolder, modFolder},
                                       {FolderRead::Kind::Workshop, item},
                                       {FolderRead::Kind::Workshop, plain}}));
    EXPECT_EQ(ids(source),
              (QStringList{QStringLiteral("daf.xf"), QStringLiteral("my.truck"), QStringLiteral("new.truck"),
                           QStringLiteral("plain.truck"), QStringLiteral("volvo.fh16")}));
    EXPECT_EQ(truckOf(source, QStringLiteral("new.truck"))->archive, QStringLiteral("1001/now"));
    EXPECT_EQ(truckOf(source, QStringLiteral("new.truck"))->origin, ArchiveOrigin::Workshop);
    EXPECT_TRUE(source.warnings.isEmpty()) << source.warnings.join(u'\n').toStdString();

    // The mount can be made again from what was read, for a later look.
    GameMount again = source.mount();
    // Stops the test on a mismatch, because the next line takes the last archive. That one belongs
    // to item 1002, read last.
    ASSERT_EQ(again.archives.size(), source.archives.size());
    EXPECT_TRUE(again.archives.back().archive->isFile(truckFile(QStringLiteral("plain.truck"))));
}

TEST(GameTruckSource, TypesComeFromTheArchivesThatMeanSomethingForTheTruck)
{
    Machine machine;
    const QString modFolder = machine.home.file(QStringLiteral("chosen mods"));
    writeBytes(modFolder + QStringLiteral("/mine.zip"), machine.modArchive("my.truck"));
    GameTruckRequest request = machine.request(true);
    // With a folder chosen, the reader takes mods from there instead of the usual places. The
    // archive is a .zip this time, so that ending has to be accepted like .scs.
    request.setting.modFolder = modFolder;

    const GameTruckSource source = readGameTruckSource(request);
    ASSERT_TRUE(source.isRead()) << source.error.toStdString();
    // The mod's toyhang folder for volvo.fh16 is not the truck's: the game
    // and its DLC decide; a mod's own truck takes its archive's folders.
    EXPECT_EQ(truckOf(source, QStringLiteral("volvo.fh16"))->accessoryTypes, QStringList{QStringLiteral("toyseat")});
    EXPECT_EQ(truckOf(source, QStringLiteral("daf.xf"))->accessoryTypes, QStringList{QStringLiteral("toyhang")});
    EXPECT_EQ(truckOf(source, QStringLiteral("my.truck"))->accessoryTypes, QStringList{QStringLiteral("beacon")});
}

TEST(GameTruckSource, WithModsAndNoModFolderTheGameIsReadWithAWarningNamingWhereItLooked)
{
    Machine machine;
    const GameTruckSource source = readGameTruckSource(machine.request(true));
    ASSERT_TRUE(source.isRead()) << source.error.toStdString();
    EXPECT_EQ(ids(source), (QStringList{QStringLiteral("daf.xf"), QStringLiteral("volvo.fh16")}));
    EXPECT_EQ(source.folders, (std::vector<FolderRead>{{FolderRead::Kind::Game, machine.gameFolder}}));
    ASSERT_EQ(source.warnings.size(), 1);
    // The expected text is built from the same candidate list the search uses, so the warning has
    // to name exactly those places.
    EXPECT_EQ(source.warnings[0], noModFolderText(Game::Ets2, modFolderCandidates(Game::Ets2, machine.user)));
    EXPECT_TRUE(source.warnings[0].startsWith(QStringLiteral("ETS2 の MOD フォルダが見つからないため")));
#ifndef Q_OS_WIN
    // Outside Windows the game may run under Proton, so its prefix inside the Steam library must
    // be among the places named.
    EXPECT_TRUE(source.warnings[0].contains(machine.library + QStringLiteral("/steamapps/compatdata/227300/pfx")))
        << source.warnings[0].toStdString();
#endif

    // Without mods nothing is looked for, and nothing is said.
    EXPECT_TRUE(readGameTruckSource(machine.request(false)).warnings.isEmpty());
}

TEST(GameTruckSource, FailuresAndCancellationAreResultsNotExceptions)
{
    Machine machine;
    // Both ways to the game are closed: the home moves to a folder that was never made, and the
    // registered Steam is cleared.
    GameTruckRequest nowhere = machine.request(false);
    nowhere.user.home = machine.home.file(QStringLiteral("empty"));
    nowhere.user.registeredSteam.clear();
    GameTruckSource source = readGameTruckSource(nowhere);
    EXPECT_EQ(source.error, gameNotFoundText(Game::Ets2));
    EXPECT_TRUE(source.trucks.empty());

    // A mod folder the user chose and that is gone is an error, while one that was merely not
    // found by searching only gives a warning.
    GameTruckRequest goneMods = machine.request(true);
    goneMods.setting.modFolder = machine.home.file(QStringLiteral("gone"));
    source = readGameTruckSource(goneMods);
    EXPECT_TRUE(source.error.contains(QDir::toNativeSeparators(goneMods.setting.modFolder)))
        << source.error.toStdString();

    // Cancelling before the call shows that the flag is looked at before any progress is reported.
    // A cancelled reading has its own flag and leaves the error empty, so callers must check both.
    Cancellation cancellation;
    cancellation.cancel();
    int steps = 0;
    source = readGameTruckSource(machine.request(false), &cancellation, [&](int, int) { ++steps; });
    EXPECT_TRUE(source.cancelled);
    EXPECT_TRUE(source.error.isEmpty());
    EXPECT_TRUE(source.trucks.empty());
    EXPECT_EQ(steps, 0) << "cancelled before the first archive";

    // Progress reaches its end on a full reading.
    int done = -1;
    // The two start out different, so the comparison below fails if progress is never reported.
    int total = -2;
    source = readGameTruckSource(machine.request(false), nullptr, [&](int d, int t) {
        done = d;
        total = t;
    });
    EXPECT_TRUE(source.isRead());
    EXPECT_EQ(done, total);
    // The game folder holds three archives (version, def and dlc_toys), and the total has to be
    // larger than that.
    EXPECT_GT(total, 3);
}

// --- the session on it ---------------------------------------------------------------

TEST(SessionTruckSource, TheGamesTrucksComeFirstWithOnlyTheUsersListAndTheirFindings)
{
    Machine machine;
    TempFolder program;
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "kenworth.w900\n");
    // volvo.fh16 is in the user's list and in the game, to show what happens to a duplicate.
    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "my.ets2\nvolvo.fh16\n");
    Session session{program.path()};
    session.setUserFolders(machine.user);
    EXPECT_EQ(session.trucks(),
              (QStringList{QStringLiteral("kenworth.w900"), QStringLiteral("my.ets2"), QStringLiteral("volvo.fh16")}));

    TruckSourceSetting game;
    game.source = TruckSource::Game;
    // The setting is changed in place, and this alone reads nothing: trucks() throws until
    // readGameTrucks has run.
    session.settings().ets2Trucks = game;
    EXPECT_EQ(errorOf([&] { session.trucks(); }), gameTrucksNotReadText()) << "nothing read yet";
    session.readGameTrucks();
    EXPECT_EQ(session.truckListFiles(), QStringList{program.file(QStringLiteral("UserTrucks.txt"))});
    const QList<RunTruck> trucks = session.runTrucks();
    // Two trucks from the game and two from the user's list make three, because volvo.fh16 is
    // merged into the game's entry. Trucks.txt no longer counts, so kenworth.w900 is gone.
    ASSERT_EQ(trucks.size(), 3);
    EXPECT_EQ(trucks[0].id, QStringLiteral("daf.xf"));
    EXPECT_TRUE(trucks[0].fromGame.has_value());
    EXPECT_EQ(trucks[1].id, QStringLiteral("volvo.fh16")) << "the game's place, once";
    EXPECT_EQ(trucks[2].id, QStringLiteral("my.ets2"));
    EXPECT_FALSE(trucks[2].fromGame.has_value());
    EXPECT_EQ(trucks[2].listFile, QStringLiteral("UserTrucks.txt"));

    // volvo.fh16 has no toyhang folder in the game: the checks name it, and
    // the run offers to leave it out.
    AccessoryDefinition def = checkedDefinition(machine.home.file(QStringLiteral("mod")));
    session.setDefinition(def);
    bool named = false;
    for (const Finding& finding : session.check())
        named = named || finding.text.contains(QStringLiteral("volvo.fh16"));
    EXPECT_TRUE(named);
    QStringList offered;
    WriterCallbacks callbacks;
    // Notes which trucks lack the type and answers that they be left out, so the run goes on to
    // write the others. my.ets2 is not among them: it comes only from the list, and the game has
    // no folders to judge it by.
    callbacks.writeDespite = [&](const QList<Finding>&, const QStringList& withoutType) {
        offered = withoutType;
        return FindingsAnswer::OnlyWithType;
    };
    EXPECT_EQ(session.run({}, callbacks), RunOutcome::Completed);
    EXPECT_EQ(offered, QStringList{QStringLiteral("volvo.fh16")});
    EXPECT_TRUE(QFileInfo::exists(definitionFilePath(def, QStringLiteral("daf.xf"))));
    EXPECT_TRUE(QFileInfo::exists(definitionFilePath(def, QStringLiteral("my.ets2"))));
    EXPECT_FALSE(QFileInfo::exists(definitionFilePath(def, QStringLiteral("volvo.fh16"))));

    // Another choice is another source: what was read no longer counts.
    game.withMods = true;
    session.settings().ets2Trucks = game;
    EXPECT_EQ(session.gameTruckSource(), nullptr);
    EXPECT_EQ(errorOf([&] { session.trucks(); }), gameTrucksNotReadText());

    // A failed reading stops a run with its reason.
    game.gameFolder = machine.home.file(QStringLiteral("no game"));
    session.settings().ets2Trucks = game;
    // The failure is kept in the session and not thrown here; it surfaces when run() needs the
    // trucks.
    session.readGameTrucks();
    const QString reason = errorOf([&] { session.run({}, callbacks); });
    EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(game.gameFolder))) << reason.toStdString();
}
