// SPDX-License-Identifier: GPL-3.0-or-later
// check, and the checks in generate: what is printed where, and what is written.
#include "CliFixtures.h"
#include "CliRunner.h"
#include "ProgramCopy.h"

#include "definition/DefinitionChecks.h"
#include "definition/DefinitionWriter.h"
#include "definition/SiiText.h"
#include "storage/ProjectFile.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs check and generate through runCli on temporary projects and compares the exit code, both
// output streams and, where it matters, the files on disk with what the definition code gives
// inside the test process. Workspace starts from a project with findings, CleanWorkspace from one
// without, and a test then alters the truck list, the saved project or the base folder before the
// run. The helper here builds the lines check prints on standard output, in the local 8-bit
// encoding; warningMessages is its counterpart for generate, whose warnings go to standard error.
QByteArray warningLines(const AccessoryDefinition& def, const QStringList& trucks)
{
    QByteArray bytes;
    for (const Finding& finding : checkDefinition(def, trucks, linesOf(trucks.size())))
        bytes += (QStringLiteral("warning: ") + finding.text).toLocal8Bit() + '\n';
    return bytes;
}

// A project whose files are all in place below its base folder.
struct CleanWorkspace {
    // Must stay the first member: the initializers below call temp.file(), and members are
    // initialized in the order they are declared.
    TempFolder temp;
    QString project = temp.file(QStringLiteral("clean.trnprj"));
    QString trucks = temp.file(QStringLiteral("trucks.txt"));
    AccessoryDefinition def = checkedDefinition(temp.file(QStringLiteral("base")));

    CleanWorkspace()
    {
        // The project file holds def as it is at this point. A test that changes def afterwards
        // has to save it again before the program can see the change.
        saveProject(project, def);
        writeBytes(trucks, ThreeTrucks);
    }
};

} // namespace

TEST(Check, PrintsEveryFindingOnStandardOutputAndWritesNothing)
{
    Workspace ws(QStringLiteral("revision2.trnprj"), "daf.xf\r\n\r\nDAF.XF\r\ndaf.xf\r\n");
    // The same four lines as the list file above, written out by hand, the blank second line
    // included; change both together, or the expected findings no longer match.
    const QStringList trucks{QStringLiteral("daf.xf"), QString(), QStringLiteral("DAF.XF"), QStringLiteral("daf.xf")};
    const QMap<QString, QByteArray> before = snapshot(ws.temp.path());

    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 1);
    // The fixture's name holds a double quote, its icon and models are not
    // below the base folder, its include file has no leading slash; the list
    // adds three.
    EXPECT_EQ(checkDefinition(ws.values(), trucks).size(), 8);
    // The expected text comes from the same checkDefinition the program is tested against, so the
    // literal 8 above is what keeps this from passing when the checks find too little.
    EXPECT_EQ(result.out, warningLines(ws.values(), trucks));
    // In the system's narrow encoding, as printed (UTF-8 on Linux).
    EXPECT_TRUE(result.out.startsWith(
        QString::fromUtf8("warning: name (MenuName) の「アヒル 100% \"big\"」に二重引用符").toLocal8Bit()));
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(snapshot(ws.temp.path()), before);
}

// With several lists, a finding names the list file and the line in it,
// never the line in the lists joined; two files of one name by their paths.
TEST(Check, AFindingNamesTheListFileAndItsOwnLine)
{
    struct Case {
        const char* label;
        QStringList files; // below the workspace
        // Parallel to files: contents[i] is written to files[i].
        QList<QByteArray> contents;
        // @a@ and @b@ stand for the native paths of the two trucks.txt files, which are known only
        // once the temporary folder exists.
        QStringList expected; // the findings' first words, in order
    };
    const QList<Case> cases{
        {"two lists",
         {QStringLiteral("Trucks.txt"), QStringLiteral("UserTrucks.txt")},
         {ThreeTrucks, "bad truck\r\nman.tgx\r\n\r\n"},
         {QStringLiteral("UserTrucks.txt の 1 行目「bad truck」は"),
          QStringLiteral("UserTrucks.txt の 2 行目「man.tgx」は Trucks.txt の 2 行目と同じです。"),
          QStringLiteral("UserTrucks.txt の 3 行目が空です。")}},
        {"one name in two folders",
         {QStringLiteral("a/trucks.txt"), QStringLiteral("b/trucks.txt")},
         {"daf.xf\r\n", "daf.xf\r\n"},
         {QStringLiteral("@b@ の 1 行目「daf.xf」は @a@ の 1 行目と同じです。")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A clean project, so every line printed comes from the lists. The workspace's own
        // trucks.txt is not passed.
        CleanWorkspace ws;
        QStringList arguments{QStringLiteral("check")};
        for (qsizetype i = 0; i < c.files.size(); ++i) {
            const QString file = ws.temp.file(c.files[i]);
            QDir().mkpath(QFileInfo(file).absolutePath());
            writeBytes(file, c.contents[i]);
            // One --trucks option for each file, in the order of the case, since a repeated truck
            // is reported against the earlier list.
            arguments += {QStringLiteral("--trucks"), file};
        }
        arguments.append(ws.project);
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 1);
        // Every line ends in a newline, so a plain split would leave an empty last part and the
        // count would be one too high.
        const QStringList printed = QString::fromLocal8Bit(result.out).split(u'\n', Qt::SkipEmptyParts);
        // Has to be an ASSERT: the loop below indexes c.expected by the position in printed.
        ASSERT_EQ(printed.size(), c.expected.size()) << result.out.toStdString();
        for (qsizetype i = 0; i < printed.size(); ++i) {
            QString expected = c.expected[i];
            expected.replace(QStringLiteral("@a@"),
                             QDir::toNativeSeparators(ws.temp.file(QStringLiteral("a/trucks.txt"))));
            expected.replace(QStringLiteral("@b@"),
                             QDir::toNativeSeparators(ws.temp.file(QStringLiteral("b/trucks.txt"))));
            EXPECT_TRUE(printed[i].startsWith(QStringLiteral("warning: ") + expected)) << printed[i].toStdString();
        }
    }
}

TEST(Check, ACleanProjectPrintsNothingAndExits0)
{
    CleanWorkspace ws;
    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, QByteArray());
    // The base folder itself exists in a clean workspace, so the test looks for the folder that
    // definitions would go into.
    EXPECT_FALSE(QFileInfo::exists(ws.temp.file(QStringLiteral("base/def/vehicle"))));
}

TEST(Check, WhatGenerateWouldRefuseEndsItWithTheRefusal)
{
    CleanWorkspace ws;
    ws.def.accName.clear();
    // The constructor saved the project with its name, so the emptied one must overwrite it.
    saveProject(ws.project, ws.def);
    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, messageLine(noAccNameMessage()));
}

TEST(Generate, StrictWritesNothingWhenTheChecksFindSomething)
{
    // The default list is without faults here; the findings that stop --strict come from the
    // fixture's values.
    Workspace ws;
    const QMap<QString, QByteArray> before = snapshot(ws.temp.path());

    const CliResult result = runCli(
        {QStringLiteral("generate"), QStringLiteral("--strict"), QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    // Order matters: first each warning, then the line saying that nothing was written. Unlike
    // with check, standard output stays empty.
    EXPECT_EQ(result.err,
              warningMessages(ws.values(), ThreeTruckIds)
                  + messageLine(QStringLiteral("nothing written: --strict, and the checks found something")));
    EXPECT_EQ(snapshot(ws.temp.path()), before);
}

TEST(Generate, ACleanProjectWritesAsBeforeWithOrWithoutStrict)
{
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "--strict" : "without --strict");
        // A new workspace for each pass, so that files written without --strict cannot satisfy the
        // comparison for the pass with it.
        CleanWorkspace ws;
        QStringList arguments{QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project};
        // Index 1 is just behind the command name, which has to stay first.
        if (strict)
            arguments.insert(1, QStringLiteral("--strict"));

        const CliResult result = runCli(arguments);

        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, QByteArray());
        EXPECT_TRUE(result.out.endsWith("3 written, 0 kept\n"));
        for (const QString& truck : ThreeTruckIds)
            EXPECT_EQ(readBytes(definitionFilePath(ws.def, truck)), siiText(ws.def, truck));
    }
}

TEST(Check, NamesTheOtherGamesDefinitionsInTheBaseFolder)
{
    // The program's ATS list names kenworth.w900 and peterbilt.389; the base
    // folder holds a definition for the first, as an ATS run would leave it.
    CleanWorkspace ws;
    ProgramCopy copy(ws.temp);
    // An empty file is enough, as the finding rests on the truck's folder name in the path and not
    // on a parsed definition.
    writeBytes(ws.def.rootFolder + QStringLiteral("/def/vehicle/truck/kenworth.w900/accessory/toyhang/duck.sii"), "");
    const QStringList arguments{QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project};

    const CliResult ets2 = runCli(arguments, copy.launch);
    EXPECT_EQ(ets2.exitCode, 1);
    const QString out = QString::fromLocal8Bit(ets2.out);
    EXPECT_TRUE(out.startsWith(
        QStringLiteral("warning: ベースパスには ATS のトラックのアクセサリ定義があります (kenworth.w900)。")))
        << ets2.out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("このプロジェクトのゲームは ETS2 です")));
    EXPECT_EQ(out.count(u'\n'), 1) << "one finding";

    // For an ATS project the same folder is its own.
    Project project;
    // Loads what was saved and changes only the game, so the second run differs from the first in
    // nothing else.
    loadProject(ws.project, project, {});
    project.game = Game::Ats;
    saveProject(ws.project, project);
    const CliResult ats = runCli(arguments, copy.launch);
    EXPECT_EQ(ats.exitCode, 0) << ats.out.toStdString();
    EXPECT_EQ(ats.out, QByteArray());
}
