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

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray warningLines(const AccessoryDefinition& def, const QStringList& trucks)
{
    QByteArray bytes;
    for (const Finding& finding : checkDefinition(def, trucks))
        bytes += (QStringLiteral("warning: ") + finding.text).toLocal8Bit() + '\n';
    return bytes;
}

// A project whose files are all in place below its base folder.
struct CleanWorkspace {
    TempFolder temp;
    QString project = temp.file(QStringLiteral("clean.trnprj"));
    QString trucks = temp.file(QStringLiteral("trucks.txt"));
    AccessoryDefinition def = checkedDefinition(temp.file(QStringLiteral("base")));

    CleanWorkspace()
    {
        saveProject(project, def);
        writeBytes(trucks, ThreeTrucks);
    }
};

} // namespace

TEST(Check, PrintsEveryFindingOnStandardOutputAndWritesNothing)
{
    Workspace ws(QStringLiteral("revision2.trnprj"), "daf.xf\r\n\r\nDAF.XF\r\ndaf.xf\r\n");
    const QStringList trucks{QStringLiteral("daf.xf"), QString(), QStringLiteral("DAF.XF"), QStringLiteral("daf.xf")};
    const QMap<QString, QByteArray> before = snapshot(ws.temp.path());

    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 1);
    // The fixture's name holds a double quote, its icon and models are not
    // below the base folder, its include file has no leading slash; the list
    // adds three.
    EXPECT_EQ(checkDefinition(ws.values(), trucks).size(), 8);
    EXPECT_EQ(result.out, warningLines(ws.values(), trucks));
    // In the system's narrow encoding, as printed (UTF-8 on Linux).
    EXPECT_TRUE(result.out.startsWith(
        QString::fromUtf8("warning: name (MenuName) の「アヒル 100% \"big\"」に二重引用符").toLocal8Bit()));
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(snapshot(ws.temp.path()), before);
}

TEST(Check, ACleanProjectPrintsNothingAndExits0)
{
    CleanWorkspace ws;
    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_FALSE(QFileInfo::exists(ws.temp.file(QStringLiteral("base/def/vehicle"))));
}

TEST(Check, WhatGenerateWouldRefuseEndsItWithTheRefusal)
{
    CleanWorkspace ws;
    ws.def.accName.clear();
    saveProject(ws.project, ws.def);
    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("--trucks"), ws.trucks, ws.project});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, messageLine(noAccNameMessage()));
}

TEST(Generate, StrictWritesNothingWhenTheChecksFindSomething)
{
    Workspace ws;
    const QMap<QString, QByteArray> before = snapshot(ws.temp.path());

    const CliResult result = runCli(
        {QStringLiteral("generate"), QStringLiteral("--strict"), QStringLiteral("--trucks"), ws.trucks, ws.project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err,
              warningMessages(ws.values(), ThreeTruckIds)
                  + messageLine(QStringLiteral("nothing written: --strict, and the checks found something")));
    EXPECT_EQ(snapshot(ws.temp.path()), before);
}

TEST(Generate, ACleanProjectWritesAsBeforeWithOrWithoutStrict)
{
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "--strict" : "without --strict");
        CleanWorkspace ws;
        QStringList arguments{QStringLiteral("generate"), QStringLiteral("--trucks"), ws.trucks, ws.project};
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
    loadProject(ws.project, project, {});
    project.game = Game::Ats;
    saveProject(ws.project, project);
    const CliResult ats = runCli(arguments, copy.launch);
    EXPECT_EQ(ats.exitCode, 0) << ats.out.toStdString();
    EXPECT_EQ(ats.out, QByteArray());
}
