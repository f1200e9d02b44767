// SPDX-License-Identifier: GPL-3.0-or-later
// The run and the checks through the session: the truck lists are read
// afresh every time, and a list without a truck writes nothing.
#include "session/Session.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs a Session on truck lists in one temporary folder and a mod root in another, then checks
// what the run reported and what it left on disk. runOnce turns the writer's callbacks into a
// RunResult, and the SessionRun fixture supplies a definition that is ready to write. The tests
// rewrite the list files between calls without telling the session, so each run has to pick up the
// change by itself.
struct RunResult {
    RunOutcome outcome;
    QStringList written;
    QStringList refusals;
    int completions = 0;
};

RunResult runOnce(Session& session)
{
    // The braces matter for outcome, which has no initializer of its own. The callbacks hold
    // references to this local, so they may only be called while session.run is under way.
    RunResult run{};
    WriterCallbacks callbacks;
    callbacks.refuse = [&](const QString& message) { run.refusals.append(message); };
    callbacks.complete = [&](const QString&) { ++run.completions; };
    // Keeps the bare file name and ignores the action, so two trucks' files appear as two equal
    // entries, duck.sii and duck.sii.
    callbacks.fileDone = [&](const QString& path, FileAction) { run.written.append(QFileInfo(path).fileName()); };
    run.outcome = session.run(WriterOptions{}, callbacks);
    return run;
}

struct SessionRun : ::testing::Test {
    SessionRun()
        : session(program.path())
    {
        // The accessory type is left at its default, and writtenFor relies on that default being
        // toyhang.
        AccessoryDefinition d;
        d.rootFolder = mod.path();
        d.accName = QStringLiteral("duck");
        session.setDefinition(d);
    }

    // Looks at the disk and not at the callbacks, so a file from an earlier run in the same test
    // counts too.
    bool writtenFor(const QString& truck) const
    {
        return QFile::exists(
            QDir(mod.path()).filePath(QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/duck.sii").arg(truck)));
    }

    // Must stay declared before session, which is built from its path: members are initialized in
    // the order of declaration.
    TempFolder program;
    TempFolder mod;
    Session session;
};

TEST_F(SessionRun, ListsEditedBetweenTwoRunsCountAtOnce)
{
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
    EXPECT_EQ(runOnce(session).outcome, RunOutcome::Completed);
    EXPECT_TRUE(writtenFor(QStringLiteral("daf.xf")));
    // The window made the user's list, empty, for the user to fill.
    EXPECT_TRUE(QFileInfo(program.file(QStringLiteral("UserTrucks.txt"))).isFile());

    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "my.truck\n");
    const RunResult second = runOnce(session);
    EXPECT_EQ(second.outcome, RunOutcome::Completed);
    // daf.xf is reported again although its file already exists, so the second run counts two
    // files and not just the new one.
    EXPECT_EQ(second.written.size(), 2);
    EXPECT_TRUE(writtenFor(QStringLiteral("my.truck")));
    EXPECT_EQ(session.trucks(), (QStringList{QStringLiteral("daf.xf"), QStringLiteral("my.truck")}));
}

TEST_F(SessionRun, AListWithoutATruckWritesNothingAndSaysSo)
{
    // An empty file and one with only blank lines must both count as having no truck.
    for (const QByteArray& trucks : {QByteArray(), QByteArray("\r\n  \r\n")}) {
        writeBytes(program.file(QStringLiteral("Trucks.txt")), trucks);
        const RunResult run = runOnce(session);
        EXPECT_EQ(run.outcome, RunOutcome::Refused);
        EXPECT_EQ(run.refusals, QStringList{session.noTrucksMessage()});
        EXPECT_EQ(run.completions, 0);
        EXPECT_TRUE(run.written.isEmpty());
        // Not even the folder may be made, so the refusal has to come before the first write.
        EXPECT_FALSE(QDir(mod.file(QStringLiteral("def"))).exists());
        EXPECT_TRUE(session.noTrucksMessage().contains(
            QDir::toNativeSeparators(QFileInfo(program.file(QStringLiteral("UserTrucks.txt"))).absoluteFilePath())));

        // The checks say so first among the list's findings (the blank lines follow).
        const QList<Finding> findings = session.check();
        const auto list = std::find_if(findings.cbegin(), findings.cend(),
                                       [](const Finding& f) { return f.field == QStringLiteral("TruckList"); });
        // Stops here if there is no such finding, since the next line dereferences the iterator.
        ASSERT_NE(list, findings.cend());
        EXPECT_TRUE(list->text.contains(QStringLiteral("1台もありません"))) << list->text.toStdString();
    }
}

// No list is written here, so both reasons to refuse hold at once, and exactly one message, the
// missing name's, may appear.
TEST_F(SessionRun, TheRunsOwnRefusalComesBeforeTheEmptyList)
{
    AccessoryDefinition d = session.definition();
    d.accName.clear();
    session.setDefinition(d);
    const RunResult run = runOnce(session);
    EXPECT_EQ(run.outcome, RunOutcome::Refused);
    EXPECT_EQ(run.refusals, QStringList{noAccNameMessage()});
}

} // namespace

namespace {

TEST_F(SessionRun, AnAtsProjectReadsTheAtsLists)
{
    // Each game's list names a different truck, so reading the wrong one shows both in trucks()
    // and in the files written.
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
    writeBytes(program.file(QStringLiteral("TrucksATS.txt")), "kenworth.w900\r\n");
    session.setGame(Game::Ats);
    EXPECT_EQ(session.trucks(), QStringList{QStringLiteral("kenworth.w900")});
    EXPECT_TRUE(QFileInfo(program.file(QStringLiteral("UserTrucksATS.txt"))).isFile());
    EXPECT_EQ(runOnce(session).outcome, RunOutcome::Completed);
    EXPECT_TRUE(writtenFor(QStringLiteral("kenworth.w900")));
    EXPECT_FALSE(writtenFor(QStringLiteral("daf.xf")));
}

} // namespace
