// SPDX-License-Identifier: GPL-3.0-or-later
// What the session remembers of runs and packing, in the project and its
// file: an earlier name's files offered and removed around a run, the root
// files packing wrote, the definition files a pack would find out of date,
// and the game whose files a pack may rely on.
#include "session/Session.h"

#include "definition/SiiText.h"
#include "storage/WrittenRecordFile.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct SessionRecord : ::testing::Test {
    SessionRecord()
        : session(program.path())
    {
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\nscania.r\r\n");
        AccessoryDefinition d;
        d.rootFolder = mod.file(QStringLiteral("duck"));
        d.accName = QStringLiteral("duck");
        d.menuName = QStringLiteral("Duck");
        session.setDefinition(d);
        SessionCallbacks callbacks;
        callbacks.askRemoveStale = [this](const StaleOffer& offer) {
            asked.append(offer.paths());
            return answer;
        };
        session.setCallbacks(callbacks);
    }

    QString file(const QString& name, const QString& truck = QStringLiteral("daf.xf")) const
    {
        return mod.file(QStringLiteral("duck/def/vehicle/truck/%1/accessory/toyhang/%2.sii").arg(truck, name));
    }

    RunOutcome run()
    {
        WriterCallbacks callbacks;
        callbacks.fileDone = [this](const QString& path, FileAction action) {
            if (action == FileAction::Removed)
                removed.append(path);
        };
        return session.run(WriterOptions{}, callbacks);
    }

    void rename(const QString& name)
    {
        AccessoryDefinition d = session.definition();
        d.accName = name;
        session.setDefinition(d);
    }

    TempFolder program;
    TempFolder mod;
    Session session;
    StaleChoice answer = StaleChoice::Keep;
    QList<QStringList> asked;
    QStringList removed;
};

} // namespace

TEST_F(SessionRecord, ARenamedAccessorysOldFilesAreOfferedAndRemovedOnlyWhenTheAnswerSaysSo)
{
    const QString project = mod.file(QStringLiteral("duck.trnprj"));
    session.saveTo(project);
    ASSERT_EQ(run(), RunOutcome::Completed);
    // Recorded in the project's file at once; the project itself is as saved.
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(readWrittenRecord(KeyValueFile(project)), session.project().written);
    ASSERT_EQ(session.project().written.accessories.size(), 1);
    EXPECT_EQ(session.project().written.accessories[0].files.size(), 2);

    rename(QStringLiteral("goose"));
    const QStringList old{file(QStringLiteral("duck")), file(QStringLiteral("duck"), QStringLiteral("scania.r"))};
    EXPECT_EQ(session.staleFiles(), old);

    // Cancel: no run at all.
    answer = StaleChoice::Cancel;
    EXPECT_EQ(run(), RunOutcome::Declined);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("goose"))));

    // Keep: the new files are written, the old stay and are asked about again.
    answer = StaleChoice::Keep;
    ASSERT_EQ(run(), RunOutcome::Completed);
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("goose"))));
    EXPECT_TRUE(QFileInfo::exists(old[0]));
    EXPECT_EQ(session.staleFiles(), old);

    // Remove: gone after the run, and said so; the record keeps the new name.
    answer = StaleChoice::Remove;
    ASSERT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(asked, (QList<QStringList>{old, old, old}));
    EXPECT_EQ(removed, old);
    EXPECT_FALSE(QFileInfo::exists(old[0]));
    EXPECT_FALSE(QFileInfo::exists(old[1]));
    EXPECT_EQ(session.staleFiles(), QStringList());
    const WrittenRecord record = readWrittenRecord(KeyValueFile(project));
    ASSERT_EQ(record.accessories.size(), 1);
    EXPECT_EQ(record.accessories[0].accName, QStringLiteral("goose"));
}

// Save As makes another project: it owns nothing the first one wrote, which
// keeps its record and still offers its own files.
TEST_F(SessionRecord, SavedAsAnotherFileTheProjectStartsWithAnEmptyRecord)
{
    const QString first = mod.file(QStringLiteral("duck.trnprj"));
    session.saveTo(first);
    ASSERT_EQ(run(), RunOutcome::Completed);
    const WrittenRecord record = session.project().written;
    ASSERT_FALSE(record.isEmpty());

    const QString copy = mod.file(QStringLiteral("copy.trnprj"));
    session.saveTo(copy);
    EXPECT_TRUE(session.project().written.isEmpty());
    EXPECT_EQ(readWrittenRecord(KeyValueFile(copy)), WrittenRecord{});
    EXPECT_EQ(readWrittenRecord(KeyValueFile(first)), record);
    rename(QStringLiteral("goose"));
    EXPECT_EQ(session.staleFiles(), QStringList());

    session.open(first);
    rename(QStringLiteral("goose"));
    EXPECT_EQ(session.staleFiles(),
              (QStringList{file(QStringLiteral("duck")), file(QStringLiteral("duck"), QStringLiteral("scania.r"))}));
}

TEST_F(SessionRecord, WithoutAProjectFileTheRecordWaitsForTheSave)
{
    ASSERT_EQ(run(), RunOutcome::Completed);
    EXPECT_TRUE(session.isModified());
    const QString project = mod.file(QStringLiteral("duck.trnprj"));
    session.saveTo(project);
    EXPECT_EQ(readWrittenRecord(KeyValueFile(project)).accessories.value(0).files.size(), 2);

    EXPECT_FALSE(session.isModified());

    // A project file gone from its place keeps the record for the next save.
    rename(QStringLiteral("goose"));
    session.saveTo(mod.file(QStringLiteral("goose.trnprj")));
    QFile::remove(mod.file(QStringLiteral("goose.trnprj")));
    ASSERT_EQ(run(), RunOutcome::Completed);
    EXPECT_TRUE(session.isModified());
    EXPECT_FALSE(QFileInfo::exists(mod.file(QStringLiteral("goose.trnprj")))) << "no project file made from nothing";
}

TEST_F(SessionRecord, APackRemembersItsRootFilesAndDropsWhatIsCleared)
{
    const QString project = mod.file(QStringLiteral("duck.trnprj"));
    session.saveTo(project);
    ASSERT_EQ(run(), RunOutcome::Completed);
    ModDetails details;
    details.description = {QStringLiteral("A duck.")};
    session.setModDetails(details);
    session.save();
    ASSERT_EQ(session.pack(PackOptions{}, PackCallbacks{}).outcome, PackOutcome::Completed);
    const QString description = mod.file(QStringLiteral("duck/mod_description.txt"));
    EXPECT_TRUE(QFileInfo::exists(description));
    EXPECT_EQ(readWrittenRecord(KeyValueFile(project)).packed,
              (QList<WrittenFile>{{QStringLiteral("mod_description.txt"), contentHash("A duck.\r\n")}}));

    session.setModDetails(ModDetails{});
    ASSERT_EQ(session.pack(PackOptions{}, PackCallbacks{}).outcome, PackOutcome::Completed);
    EXPECT_FALSE(QFileInfo::exists(description));
    EXPECT_TRUE(readWrittenRecord(KeyValueFile(project)).packed.isEmpty());
}

TEST_F(SessionRecord, DefinitionFilesOlderThanTheProjectAreNamed)
{
    EXPECT_EQ(session.outdatedDefinitions(), QStringList()); // none yet
    ASSERT_EQ(run(), RunOutcome::Completed);
    EXPECT_EQ(session.outdatedDefinitions(), QStringList());
    AccessoryDefinition d = session.definition();
    d.menuPrice = 500;
    session.setDefinition(d);
    EXPECT_EQ(session.outdatedDefinitions(),
              (QStringList{file(QStringLiteral("duck")), file(QStringLiteral("duck"), QStringLiteral("scania.r"))}));
}

// An upgrade changes the version in the files' first line and nothing else:
// what an earlier release wrote with today's values is not out of date.
TEST_F(SessionRecord, AFileAnEarlierReleaseWroteWithTheSameValuesIsNotOutOfDate)
{
    ASSERT_EQ(run(), RunOutcome::Completed);
    const QString daf = file(QStringLiteral("duck"));
    const QString scania = file(QStringLiteral("duck"), QStringLiteral("scania.r"));
    for (const QString& path : {daf, scania}) {
        QByteArray bytes = readBytes(path);
        const qsizetype firstLineEnd = bytes.indexOf("\r\n");
        ASSERT_GT(firstLineEnd, 0);
        writeBytes(path, bytes.replace(0, firstLineEnd, "SiiNunit\t\t# Made by Trinketeer Ver 1.0.0"));
    }
    EXPECT_EQ(session.outdatedDefinitions(), QStringList());

    // A value tuned by hand in one of them is still told.
    writeBytes(scania, readBytes(scania).replace("name: \"Duck\"", "name: \"Tuned duck\""));
    EXPECT_EQ(session.outdatedDefinitions(), QStringList{scania});
}

TEST_F(SessionRecord, APackReliesOnTheGameOfTheTruckSource)
{
    TestArchiveFiles game;
    game[QStringLiteral("model/game_duck.pmd")] = {"model"};
    writeBytes(mod.file(QStringLiteral("game/base.scs")), hashFsV2Bytes(game));
    AccessoryDefinition d = session.definition();
    d.menuModel = QStringLiteral("/model/game_duck.pmd");
    session.setDefinition(d);
    ASSERT_EQ(run(), RunOutcome::Completed);

    auto warnings = [this] {
        QList<Finding> found;
        PackCallbacks callbacks;
        callbacks.packDespite = [&](const QList<Finding>& w) {
            found = w;
            return false;
        };
        session.pack(PackOptions{}, callbacks);
        QStringList fields;
        for (const Finding& finding : found)
            fields.append(finding.field);
        return fields;
    };
    // The lists as the source: no game to look in.
    EXPECT_EQ(session.gameFolder(), QString());
    EXPECT_EQ(warnings(), (QStringList{QStringLiteral("MenuModel")}));

    TruckSourceSetting source;
    source.source = TruckSource::Game;
    source.gameFolder = mod.file(QStringLiteral("game"));
    session.settings().trucks(Game::Ets2) = source;
    EXPECT_EQ(session.gameFolder(), source.gameFolder);
    EXPECT_EQ(warnings(), QStringList());

    // A game that cannot be read says so, and the path stays unconfirmed.
    session.setGameFolder(mod.file(QStringLiteral("no game")));
    EXPECT_EQ(warnings(), (QStringList{QStringLiteral("MenuModel"), QStringLiteral("Game")}));
}

// The game a pack relies on, found and mounted apart from the pack (the
// window does it on another thread): what the mount gives the pack in each
// case, and a cancelled mount packs nothing.
TEST_F(SessionRecord, AGameMountedApartFromThePackCountsAsTheGame)
{
    TestArchiveFiles files;
    files[QStringLiteral("model/game_duck.pmd")] = {"model"};
    writeBytes(mod.file(QStringLiteral("game/base.scs")), hashFsV2Bytes(files));
    writeBytes(mod.file(QStringLiteral("game/dlc_toys.scs")), hashFsV2Bytes(files));
    QDir().mkpath(mod.file(QStringLiteral("empty")));
    UserFolders nobody; // no Steam: nothing is found
    nobody.home = mod.file(QStringLiteral("home"));

    PackGameRequest game;
    game.folder = mod.file(QStringLiteral("game"));
    QList<std::pair<int, int>> steps;
    const PackGame mounted = mountPackGame(game, nullptr, [&](int done, int total) { steps.append({done, total}); });
    EXPECT_EQ(mounted.folder, game.folder);
    ASSERT_TRUE(mounted.mount);
    EXPECT_EQ(mounted.mount->archives.size(), 2u);
    EXPECT_EQ(mounted.error, QString());
    EXPECT_EQ(steps, (QList<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 2}}));

    PackGameRequest empty;
    empty.folder = mod.file(QStringLiteral("empty"));
    const PackGame failed = mountPackGame(empty);
    EXPECT_FALSE(failed.mount);
    EXPECT_TRUE(failed.error.contains(QDir::toNativeSeparators(empty.folder))) << failed.error.toStdString();

    PackGameRequest lookedFor;
    lookedFor.lookFor = Game::Ets2;
    lookedFor.user = nobody;
    const PackGame none = mountPackGame(lookedFor);
    EXPECT_EQ(none.folder, QString());
    EXPECT_FALSE(none.mount);
    EXPECT_EQ(none.error, QString()) << "no game found is no failure";

    Cancellation cancelled;
    cancelled.cancel();
    EXPECT_TRUE(mountPackGame(game, &cancelled).cancelled);

    // The pack in each: the model found, a warning with the reason, nothing
    // written at all.
    AccessoryDefinition d = session.definition();
    d.menuModel = QStringLiteral("/model/game_duck.pmd");
    session.setDefinition(d);
    ASSERT_EQ(run(), RunOutcome::Completed);
    auto warnings = [this](const PackGame& with) {
        QStringList found;
        PackCallbacks callbacks;
        callbacks.packDespite = [&](const QList<Finding>& w) {
            for (const Finding& finding : w)
                found.append(finding.field);
            return false;
        };
        session.pack(PackOptions{}, callbacks, with);
        return found;
    };
    EXPECT_EQ(warnings(mounted), QStringList());
    EXPECT_EQ(warnings(failed), (QStringList{QStringLiteral("MenuModel"), QStringLiteral("Game")}));
    EXPECT_EQ(warnings(none), QStringList{QStringLiteral("MenuModel")});
    PackGame cancelledGame;
    cancelledGame.cancelled = true;
    const QStringList before = treeBelow(mod.path());
    bool asked = false;
    PackCallbacks callbacks;
    callbacks.packDespite = [&](const QList<Finding>&) { return asked = true; };
    EXPECT_EQ(session.pack(PackOptions{}, callbacks, cancelledGame).outcome, PackOutcome::Cancelled);
    EXPECT_FALSE(asked);
    EXPECT_EQ(treeBelow(mod.path()), before);
}
