// SPDX-License-Identifier: GPL-3.0-or-later
// The session's state: which actions mark the project modified and which
// leave it clean, the question about unsaved changes, the last project.
#include "session/Session.h"
#include "base/TrinketeerError.h"
#include "storage/SettingsFile.h"
#include "support/CaseNames.h"
#include "support/ErrorOf.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives a Session through edits, saves, loads and restarts in temporary folders, with lambdas
// standing in for the user's dialogs. SessionFixture's callbacks answer from the fields answer and
// saveAsPath and count the questions, so a test sets those fields before the call that may ask.
// Project files come from savedProject, which works through a second Session and leaves the one
// under test as it was. The ModifiedCase table runs one short action per fresh fixture; the longer
// tests follow state across several calls and compare file bytes, settings or a second Session's
// reading with what the session under test reports.
AccessoryDefinition duck()
{
    AccessoryDefinition d;
    d.rootFolder = QStringLiteral("/mods/duck");
    d.accName = QStringLiteral("duck");
    d.menuName = QStringLiteral("アヒル");
    return d;
}

// The callbacks capture this and read the fields when they are called, so a test can change its
// answer between two calls without setting the callbacks again.
struct SessionFixture : ::testing::Test {
    SessionFixture()
        : session(program.path())
    {
        SessionCallbacks callbacks;
        callbacks.askSaveChanges = [this] {
            ++questions;
            return answer;
        };
        // An empty path stands for a cancelled dialog: saveAsPath starts empty, so a Save without
        // a path is refused until a test names a file.
        callbacks.chooseSavePath = [this] {
            ++saveAsQuestions;
            return saveAsPath;
        };
        session.setCallbacks(callbacks);
    }

    // Writes def to a project file in folder and returns its path. The local Session has no
    // callbacks, which works because saveTo is given its path and has nothing to ask.
    QString savedProject(const AccessoryDefinition& def, const QString& name)
    {
        Session other(program.path());
        other.setDefinition(def);
        const QString path = folder.file(name);
        other.saveTo(path);
        return path;
    }

    // Must stay above session: members are constructed in the order of declaration, and session
    // takes program.path() in the constructor. Destruction runs the other way, so the folders
    // outlast the session.
    TempFolder program;
    TempFolder folder;
    Session session;
    SaveChoice answer = SaveChoice::Cancel;
    QString saveAsPath;
    int questions = 0;
    int saveAsQuestions = 0;
};

// One row of the table: act gets the fixture's session and the path of a project file holding
// duck(), and modified is what isModified() has to say afterwards.
struct ModifiedCase {
    const char* name;
    std::function<void(Session&, const QString& saved)> act;
    bool modified;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModifiedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModifiedCase& c, std::ostream* os)
{
    *os << c.name;
}

// SessionFixture brings the Test base and WithParamInterface the parameter, which together make
// TEST_P possible; each row gets a newly built session and folders.
struct ModifiedFlag : SessionFixture, ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedFlag, FollowsEditsLoadsAndSaves)
{
    const QString saved = savedProject(duck(), QStringLiteral("duck.trnprj"));
    saveAsPath = folder.file(QStringLiteral("as.trnprj"));
    // Needed by the row that edits and then calls New: with the fixture's default, Cancel,
    // newProject would refuse and the project would stay modified.
    answer = SaveChoice::Discard;
    GetParam().act(session, saved);
    EXPECT_EQ(session.isModified(), GetParam().modified);
}

// The rows come in contrasting pairs. Setting equal values leaves the flag alone while different
// ones raise it, so it is the comparison that counts and not the call; Ets2 counts as no change
// because a fresh session already has that game.
INSTANTIATE_TEST_SUITE_P(
    Table, ModifiedFlag,
    ::testing::Values(ModifiedCase{"a fresh session", [](Session&, const QString&) {}, false},
                      ModifiedCase{"an edit", [](Session& s, const QString&) { s.setDefinition(duck()); }, true},
                      ModifiedCase{"setting the same values",
                                   [](Session& s, const QString&) { s.setDefinition(s.definition()); }, false},
                      ModifiedCase{"switching the game", [](Session& s, const QString&) { s.setGame(Game::Ats); },
                                   true},
                      ModifiedCase{"the same game", [](Session& s, const QString&) { s.setGame(Game::Ets2); }, false},
                      ModifiedCase{"new mod details",
                                   [](Session& s, const QString&) {
                                       ModDetails mod;
                                       mod.author = QStringLiteral("Quack");
                                       s.setModDetails(mod);
                                   },
                                   true},
                      ModifiedCase{"the same mod details",
                                   [](Session& s, const QString&) { s.setModDetails(s.project().mod); }, false},
                      ModifiedCase{"a load", [](Session& s, const QString& saved) { s.open(saved); }, false},
                      ModifiedCase{"an edit, then a load",
                                   [](Session& s, const QString& saved) {
                                       s.setDefinition(duck());
                                       s.open(saved);
                                   },
                                   false},
                      ModifiedCase{"an edit after a load",
                                   [](Session& s, const QString& saved) {
                                       s.open(saved);
                                       // Starts from the loaded definition and changes one field,
                                       // so the price alone must be enough to raise the flag that
                                       // the load left down.
                                       AccessoryDefinition d = s.definition();
                                       d.menuPrice = 10;
                                       s.setDefinition(d);
                                   },
                                   true},
                      ModifiedCase{"an edit, then Save As",
                                   [](Session& s, const QString&) {
                                       s.setDefinition(duck());
                                       s.saveAs();
                                   },
                                   false},
                      ModifiedCase{"an edit, then Save to the loaded file",
                                   [](Session& s, const QString& saved) {
                                       s.open(saved);
                                       // The game is part of what is compared, so this is a real
                                       // edit, and the save has to lower the flag again.
                                       s.setGame(Game::Ats);
                                       s.save();
                                   },
                                   false},
                      ModifiedCase{"an edit, then New (discarding)",
                                   [](Session& s, const QString&) {
                                       s.setDefinition(duck());
                                       s.newProject();
                                   },
                                   false}),
    ByLabel());

TEST_F(SessionFixture, UnsavedChangesAreSavedDiscardedOrKeptAsAnswered)
{
    // The file holds default values, so the later edit to duck() differs from it and any write
    // would show in the bytes.
    const QString saved = savedProject(AccessoryDefinition{}, QStringLiteral("kept.trnprj"));
    const QByteArray before = readBytes(saved);
    session.open(saved);
    session.setDefinition(duck());

    // Cancel: nothing changes, nothing is written.
    answer = SaveChoice::Cancel;
    // False means the project was not replaced; a caller has to stop there, as the definition,
    // path and flag below are all still those of the edit.
    EXPECT_FALSE(session.newProject());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(session.definition(), duck());
    EXPECT_EQ(session.path(), saved);
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(readBytes(saved), before);

    // Discard: the new project, the file as it was.
    answer = SaveChoice::Discard;
    // The refused call left the project modified, so this one asks again and brings the count to
    // two.
    EXPECT_TRUE(session.newProject());
    EXPECT_EQ(session.definition(), AccessoryDefinition{});
    EXPECT_EQ(session.path(), QString());
    EXPECT_EQ(readBytes(saved), before);

    // Save: written to its file first. A clean project asks nothing.
    session.open(saved);
    // The path had been cleared by New, so the file was opened again first; without a path the
    // Save answer would lead on to the question of where to save.
    session.setDefinition(duck());
    answer = SaveChoice::Save;
    EXPECT_TRUE(session.maySetAside());
    // One question each for Cancel, Discard and Save makes three. The save left the project clean,
    // so the New that follows goes through without a fourth.
    EXPECT_EQ(questions, 3);
    EXPECT_TRUE(session.newProject());
    EXPECT_EQ(questions, 3);
    // A second session reads the file, so the comparison is with what reached the disk and not
    // with what the first session still holds in memory.
    Session reread(program.path());
    reread.open(saved);
    EXPECT_EQ(reread.definition(), duck());
}

TEST_F(SessionFixture, SaveWithoutAPathAsksWhereAndACancelledSaveAsKeepsTheChanges)
{
    session.setDefinition(duck());
    answer = SaveChoice::Save;
    saveAsPath.clear(); // the user cancels Save As
    // Two questions in a row: the answer Save finds no path and asks for one, and the empty path
    // cancels that. Nothing was saved, so the project may not be set aside although the user chose
    // Save.
    EXPECT_FALSE(session.maySetAside());
    EXPECT_EQ(saveAsQuestions, 1);
    EXPECT_TRUE(session.isModified());

    saveAsPath = folder.file(QStringLiteral("new.trnprj"));
    EXPECT_TRUE(session.save());
    // One question from the cancelled attempt and one from this save. The chosen path then becomes
    // the session's own, as the next check shows.
    EXPECT_EQ(saveAsQuestions, 2);
    EXPECT_EQ(session.path(), saveAsPath);
    EXPECT_FALSE(session.isModified());
    EXPECT_TRUE(QFile::exists(saveAsPath));
}

TEST_F(SessionFixture, AMissingLastProjectStartsWithDefaultsAndNoPathButIsRemembered)
{
    // The folder "unplugged" is not created, so both the file and its folder are missing, as when
    // a drive is absent.
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("unplugged/duck.trnprj"));
    Settings settings;
    settings.lastProject = missing;
    writeSettings(program.path(), settings);

    // Has to come before openLastProject, which takes the path from the settings read here.
    session.readSettings();
    const QString message = errorOf([&] { session.openLastProject(); });
    EXPECT_EQ(message, missingLastProjectText(missing));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(missing)));
    EXPECT_EQ(session.definition(), AccessoryDefinition{});
    // The missing path is kept for the settings but is not the session's path. The two are
    // separate, which is why the save below asks and the settings written after it still name the
    // missing file.
    EXPECT_EQ(session.path(), QString());
    EXPECT_FALSE(session.isModified());

    // Save cannot reach the missing file: it asks where.
    session.setDefinition(duck());
    saveAsPath.clear();
    EXPECT_FALSE(session.save());
    EXPECT_FALSE(QFile::exists(missing));

    // The next start tries it again, until another project takes its place.
    session.writeSettings();
    EXPECT_EQ(readSettings(program.path()).lastProject, missing);
    saveAsPath = folder.file(QStringLiteral("other.trnprj"));
    // A successful Save As gives the session a path of its own, and that replaces the remembered
    // one at the next writeSettings.
    session.saveAs();
    session.writeSettings();
    EXPECT_EQ(readSettings(program.path()).lastProject, saveAsPath);
}

TEST_F(SessionFixture, ALoadThatStopsMidwayKeepsWhatWasReadWithoutAPath)
{
    const QString first = savedProject(duck(), QStringLiteral("first.trnprj"));
    const QByteArray firstBytes = readBytes(first);
    const QString failed = folder.file(QStringLiteral("old.trnprj"));
    // The reading gets through Data1 and the name in Line00, then stops at Line01, where "abc" is
    // no price. The checks below expect exactly the part before that point.
    writeBytes(failed,
               keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data1]", "BasePath=/mods/old", "Category=flag_l",
                              "AccName=old", "[Data2]", "LineCount=2", "Line00=name: \"Old\"", "Line01=price: abc"}));
    const QByteArray failedBytes = readBytes(failed);
    int warnings = 0;
    SessionCallbacks callbacks;
    callbacks.oldProjectWarning = [&] { ++warnings; };
    callbacks.chooseSavePath = [&] { return folder.file(QStringLiteral("third.trnprj")); };
    session.setCallbacks(callbacks);
    // Gives the session a path and a definition first, so the failed load has something to replace
    // and a later save could hit the wrong file.
    session.open(first);

    EXPECT_FALSE(errorOf([&] { session.open(failed); }).isEmpty());
    // The warning about an old project comes once, even though the load then fails.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(session.definition().rootFolder, QStringLiteral("/mods/old"));
    EXPECT_EQ(session.definition().menuName, QStringLiteral("Old"));
    // With the path empty, a plain Save can overwrite neither the first project nor the file that
    // was half read; the byte comparisons below check both.
    EXPECT_EQ(session.path(), QString());
    // What was read so far matches no file in full, so it counts as unsaved.
    EXPECT_TRUE(session.isModified());

    EXPECT_TRUE(session.save());
    EXPECT_EQ(readBytes(first), firstBytes);
    EXPECT_EQ(readBytes(failed), failedBytes);
    EXPECT_EQ(session.path(), folder.file(QStringLiteral("third.trnprj")));
}

TEST_F(SessionFixture, AFileThatCannotBeReadChangesNothing)
{
    const QString first = savedProject(duck(), QStringLiteral("first.trnprj"));
    const QString broken = folder.file(QStringLiteral("broken.trnprj"));
    // 0xFF occurs nowhere in valid UTF-8, so the file fails as a whole. Unlike a load that stops
    // midway, this one leaves the definition, path and flag of the open project in place.
    writeBytes(broken, QByteArray("\xEF\xBB\xBF[Data1]\r\nBasePath=\xFF\xFE\r\n"));
    session.open(first);

    EXPECT_FALSE(errorOf([&] { session.open(broken); }).isEmpty());
    EXPECT_EQ(session.definition(), duck());
    EXPECT_EQ(session.path(), first);
    EXPECT_FALSE(session.isModified());
}

// A file that is no project is refused and set aside: the project and its
// path stay, so a plain Save goes where it went before, never over that file.
TEST_F(SessionFixture, AFileThatIsNoProjectLeavesTheProjectAndItsPath)
{
    const QString first = savedProject(duck(), QStringLiteral("first.trnprj"));
    const QString notes = folder.file(QStringLiteral("notes.trnprj"));
    writeBytes(notes, "Notes, not a project.\r\n");
    session.open(first);
    // Differs from the file's duck(), so the project is modified when the refused open comes.
    session.setDefinition(AccessoryDefinition{});

    EXPECT_EQ(errorOf([&] { session.open(notes); }), notAProjectText(notes));
    EXPECT_EQ(session.path(), first);
    EXPECT_TRUE(session.save());
    EXPECT_EQ(readBytes(notes), QByteArray("Notes, not a project.\r\n"));
    // The refused file gets no entry, and opening and saving the same project leaves one entry,
    // not two.
    EXPECT_EQ(session.recentProjects(), QStringList{first});
}

// What the reading found reaches the caller once, after the load, in order.
TEST_F(SessionFixture, WhatTheReadingFoundIsToldOnceTheProjectIsOpen)
{
    const QString path = folder.file(QStringLiteral("newer.trnprj"));
    // Three things to tell: a revision above the known ones, a price below 0 and an unlock level
    // above its maximum.
    writeBytes(path, keyValueBytes({"[ProjectFormat]", "Revision=4", "[Data2]", "MenuPrice=-5", "MenuUnlock=99"}));
    QList<QStringList> told;
    QString pathWhenTold;
    SessionCallbacks callbacks;
    callbacks.loadNotices = [&](const QStringList& notices) {
        told.append(notices);
        // Records the session's path at the moment of the call; finding the new path there proves
        // the load had finished before the caller was told.
        pathWhenTold = session.path();
    };
    session.setCallbacks(callbacks);

    session.open(path);
    ASSERT_EQ(told.size(), 1);
    // The revision comes first, then the values. The third argument is the value used instead, the
    // fourth the upper limit: -5 becomes 0, and 99 becomes MenuUnlockMax.
    EXPECT_EQ(
        told[0],
        (QStringList{
            newerRevisionText(4), outOfRangeText(QStringLiteral("MenuPrice"), QStringLiteral("-5"), 0, MenuPriceMax),
            outOfRangeText(QStringLiteral("MenuUnlock"), QStringLiteral("99"), MenuUnlockMax, MenuUnlockMax)}));
    EXPECT_EQ(pathWhenTold, path);
    EXPECT_EQ(session.definition().menuUnlock, MenuUnlockMax);
    // Values brought into range while loading do not count as an edit.
    EXPECT_FALSE(session.isModified());

    session.open(savedProject(duck(), QStringLiteral("plain.trnprj")));
    EXPECT_EQ(told.size(), 1) << "a project with nothing to tell tells nothing";
}

TEST_F(SessionFixture, TheRecentProjectsAreTheLastFiveOpenedOrSaved)
{
    QStringList saved;
    for (int i = 1; i <= 6; ++i) {
        // saved[i - 1] is the path of p<i>, so saved[5] is p6.
        saved.append(folder.file(QStringLiteral("p%1.trnprj").arg(i)));
        session.saveTo(saved.last());
    }
    // Newest first. Six saves against five places push out saved[0], the oldest.
    EXPECT_EQ(session.recentProjects(), (QStringList{saved[5], saved[4], saved[3], saved[2], saved[1]}));

    session.open(saved[2]);
    // Opening an entry already listed moves it to the front and drops no other: p3 goes from
    // fourth place to first.
    EXPECT_EQ(session.recentProjects(), (QStringList{saved[2], saved[5], saved[4], saved[3], saved[1]}));
    // The same file under another spelling of its path is the same entry.
    session.open(folder.file(QStringLiteral("./p6.trnprj")));
    EXPECT_EQ(session.recentProjects(), (QStringList{saved[5], saved[2], saved[4], saved[3], saved[1]}));

    // A name for a project yet to be saved, and a file that fails, are none.
    const QStringList before = session.recentProjects();
    // Opening a name with no file behind it raises no error, but gets no entry before the first
    // save.
    session.open(folder.file(QStringLiteral("not yet.trnprj")));
    writeBytes(folder.file(QStringLiteral("bad.trnprj")), "[Data1]\r\nAccName=\xFF\r\n");
    EXPECT_FALSE(errorOf([&] { session.open(folder.file(QStringLiteral("bad.trnprj"))); }).isEmpty());
    EXPECT_EQ(session.recentProjects(), before);

    // Kept in the settings for the next run.
    session.writeSettings();
    // Same program folder, new object: the list can reach it through the settings file alone.
    Session next(program.path());
    next.readSettings();
    EXPECT_EQ(next.recentProjects(), before);
}

// The project named on the command line opens in place of the last one; when
// it cannot, the last one is still the one the next start opens.
TEST_F(SessionFixture, AProjectGivenAtStartTakesThePlaceOfTheLast)
{
    const QString last = savedProject(duck(), QStringLiteral("last.trnprj"));
    AccessoryDefinition other = duck();
    // Makes the two projects differ in one field, so the check after the open can tell which of
    // them was read.
    other.menuName = QStringLiteral("other");
    const QString given = savedProject(other, QStringLiteral("given.trnprj"));
    Settings settings;
    settings.lastProject = last;
    writeSettings(program.path(), settings);

    // Two ways to fail: a file that does not exist, and a path that is a folder. Both must name
    // the path in the message and leave lastProject alone.
    for (const QString& failing : {folder.file(QStringLiteral("missing.trnprj")), folder.path()}) {
        SCOPED_TRACE(failing.toStdString());
        // Each pass starts from the settings on disk, as a new start of the program would.
        session.readSettings();
        EXPECT_TRUE(errorOf([&] { session.openInsteadOfLast(failing); }).contains(QDir::toNativeSeparators(failing)));
        EXPECT_EQ(session.path(), QString()) << "no path for a Save to write over";
        EXPECT_EQ(session.definition(), AccessoryDefinition{});
        session.writeSettings();
        EXPECT_EQ(readSettings(program.path()).lastProject, last);
    }

    session.readSettings();
    session.openInsteadOfLast(given);
    EXPECT_EQ(session.path(), given);
    EXPECT_EQ(session.definition().menuName, QStringLiteral("other"));
    session.writeSettings();
    EXPECT_EQ(readSettings(program.path()).lastProject, given);
    // The last project was not opened here and the failing paths are not remembered, so the given
    // one stands alone in the list.
    EXPECT_EQ(readSettings(program.path()).recentProjects, QStringList{given});
}

} // namespace

TEST(SessionTruckSource, IsKeptPerGameAndNotWrittenUntilChosen)
{
    TempFolder program;
    writeBytes(program.file(QStringLiteral("Trinketeer.ini")), "[Option]\r\nOverWrite=1\r\n");
    Session session{program.path()};
    session.readSettings();
    // The setting is an optional: empty means no source was chosen, which is kept apart from a
    // choice of the lists.
    EXPECT_FALSE(session.settings().ets2Trucks);
    session.writeSettings();
    // Settings without a chosen source stay readable by older versions.
    const QByteArray written = readBytes(program.file(QStringLiteral("Trinketeer.ini")));
    EXPECT_FALSE(written.contains("[Trucks]")) << written.constData();
    EXPECT_TRUE(written.contains("OverWrite=1")) << written.constData();

    TruckSourceSetting ats;
    ats.source = TruckSource::Game;
    ats.gameFolder = QStringLiteral("D:/Games/American Truck Simulator");
    ats.withMods = true;
    ats.modFolder = QStringLiteral("D:/mods/ats");
    session.settings().atsTrucks = ats;
    session.writeSettings();
    Session again{program.path()};
    again.readSettings();
    EXPECT_EQ(again.settings().atsTrucks, ats);
    // Choosing a source for one game leaves the other's optional empty; trucksOf then answers with
    // Lists as the fallback.
    EXPECT_FALSE(again.settings().ets2Trucks);
    EXPECT_EQ(again.settings().trucksOf(Game::Ets2).source, TruckSource::Lists);
}
