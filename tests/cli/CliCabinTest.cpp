// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli archive model and cabin, run as a process on the stand-in
// game of ../shared/gamedata and on models the test writes.
#include "CliRunner.h"

#include "support/SharedGameData.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"
#include "support/TestModels.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList outLines(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

TEST(CliArchiveModel, PrintsWhatTheStandInCabinHolds)
{
    const QJsonObject expected = standInExpected(u"ets2"_s);
    if (expected.isEmpty())
        GTEST_SKIP() << "no stand-in game data";
    const QString path = u"/vehicle/truck/volvo_fh_2024/interior/model.pmd"_s;
    // The JSON lists models under the same path the command is given, so one string serves for the
    // lookup and for the call.
    const QJsonObject model = expected[u"models"][path].toObject();
    const CliResult result = runCli({u"archive"_s, u"model"_s, standInGameFolder(u"ets2"_s) + u"/base.scs"_s, path});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = outLines(result.out);
    // value() gives an empty string when the line is missing, so short output fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(lines.value(0), u"model %1 version 4"_s.arg(path));
    EXPECT_EQ(lines.value(1), u"geometry %1 version 0x15"_s.arg(model[u"geometry"].toString()));
    // A variant's line names the parts it shows, here base and roof_low for standard_low.
    EXPECT_TRUE(lines.contains(u"  standard_low: base roof_low"_s)) << result.out.toStdString();
    EXPECT_TRUE(lines.contains(u"pieces %1 vertices %2 triangles %3"_s.arg(model[u"piece_count"].toInt())
                                   .arg(model[u"vertex_count"].toInt())
                                   .arg(model[u"triangle_count"].toInt())));
    // Each locator with the file's float written shortest: 0.706 is the
    // float nearest 0.706, which the JSON writes as a longer double.
    EXPECT_TRUE(
        lines.contains(u"  toyhang_1 part base position 0.706 0.329 -0.47 rotation 0.9914449 0 0.13052619 0 scale 1"_s))
        << result.out.toStdString();
    // Locator lines are the ones with a part in them; equal numbers mean that none was left out or
    // printed twice.
    EXPECT_EQ(lines.filter(u" part "_s).size(), model[u"locators"].toArray().size());
}

TEST(CliArchiveModel, NamesTheFileAndTheVersionItRefuses)
{
    TempFolder temp;
    GameModel model = boxesModel(u"/m/toy.pmd"_s, {boxPiece({{0, 0, 0}, {1, 1, 1}})});
    QByteArray geometry = testGeometryBytes(model);
    // Overwrites the version at the start of the geometry before it goes into the zip. The
    // descriptor stays valid, so the refusal can come only from the second file.
    geometry[0] = char(0x13);
    writeBytes(temp.file(u"toy.zip"_s),
               zipBytes({{u"m/toy.pmd"_s, {testDescriptorBytes(model)}}, {u"m/toy.pmg"_s, {geometry}}}));
    const CliResult result = runCli({u"archive"_s, u"model"_s, temp.file(u"toy.zip"_s), u"m/toy.pmd"_s});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    const QString err = QString::fromUtf8(result.err);
    // The command was asked for the .pmd, yet the message has to name the .pmg, the file that was
    // refused, and the version found in it.
    EXPECT_TRUE(err.contains(u"/m/toy.pmg"_s) && err.contains(u"0x13"_s)) << err.toStdString();
}

// A project whose accessory sits in slot `type`, its model in the base folder
// or, named by path, in the game.
QString writeProjectFile(const TempFolder& temp, const QString& type, const QString& model)
{
    const QString base = temp.file(u"base"_s);
    QDir().mkpath(base);
    const QString project = temp.file(u"toy.trnprj"_s);
    // The project is written as text, with a byte order mark and CRLF line ends, and not through
    // saveProject. All three values go into one arg() call, which fills them in a single pass, so
    // a percent sign in the temporary path is not taken for a placeholder.
    writeBytes(project,
               (u"\ufeff[ProjectFormat]\r\nRevision=2\r\n[Data1]\r\nBasePath=%1\r\nCategory=%2\r\n"
                u"AccName=toy\r\n[Data2]\r\nMenuName=Toy\r\nMenuModel=%3\r\n"_s)
                   .arg(base, type, model)
                   .toUtf8());
    return project;
}

TEST(CliCabin, PrintsEachTrucksPlacesAndWarnsOfWhatTheCabinsFind)
{
    const QJsonObject expected = standInExpected(u"ets2"_s);
    if (expected.isEmpty())
        GTEST_SKIP() << "no stand-in game data";
    // The JSON names a truck with two units: shown_by, whose variant shows the part with the
    // place, and hidden_by, whose variant hides it.
    const QJsonObject hidden = expected[u"interior_cases"][u"type_only_in_hidden_part"].toObject();
    TempFolder temp;
    // A toy of the mod's own, standing on its origin: it neither floats nor
    // cuts into a seat.
    const QString toy = u"/vehicle/truck/upgrade/interior_decors/toyseat/mine.pmd"_s;
    GameModel model = boxesModel(toy, {boxPiece({{-0.04f, 0.001f, -0.04f}, {0.04f, 0.1f, 0.04f}})});
    QDir().mkpath(temp.file(u"base/vehicle/truck/upgrade/interior_decors/toyseat"_s));
    // The model's path starts with a slash, so it is simply appended to the base folder;
    // descriptor and geometry are both needed.
    writeBytes(temp.file(u"base"_s) + toy, testDescriptorBytes(model));
    writeBytes(temp.file(u"base"_s) + model.geometryPath, testGeometryBytes(model));
    const QString project = writeProjectFile(temp, hidden[u"type"].toString(), toy);
    // The truck list is empty on purpose: the lines expected below can then come only from the
    // trucks found in the game.
    writeBytes(temp.file(u"trucks.txt"_s), "");

    const CliResult result = runCli({u"cabin"_s, u"--game-folder"_s, standInGameFolder(u"ets2"_s), u"--trucks"_s,
                                     temp.file(u"trucks.txt"_s), project});
    // Warnings alone give status 1 here, although the places are printed in full.
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QStringList lines = outLines(result.out);
    const QString truck = hidden[u"truck"].toString();
    EXPECT_TRUE(lines.contains(
        u"%1: %2 variant exclusive: toyseat at 1.45 -0.8 0.06"_s.arg(truck, hidden[u"shown_by"].toString())))
        << result.out.toStdString();
    EXPECT_TRUE(
        lines.contains(u"%1: %2 variant standard: no place for toyseat"_s.arg(truck, hidden[u"hidden_by"].toString())));
    // Every game truck has a line; those without a cabin in the stand-in say so.
    for (const QJsonValue& id : expected[u"game_truck_ids"].toArray())
        EXPECT_FALSE(lines.filter(id.toString() + u": "_s).isEmpty()) << id.toString().toStdString();
    const QStringList warnings = QString::fromUtf8(result.err).split(u'\n', Qt::SkipEmptyParts);
    const QString missing = expected[u"interior_cases"][u"type_without_locator"][u"truck"].toString();
    // Exactly two warnings, one for the unit that hides the place and one for the truck whose
    // cabin has no such locator. The two checks below tie each to its cause, so a doubled warning
    // cannot stand in for a missing one.
    EXPECT_EQ(warnings.filter(u"warning: "_s).size(), 2) << result.err.toStdString();
    EXPECT_EQ(warnings.filter(hidden[u"hidden_by"].toString()).size(), 1);
    EXPECT_EQ(warnings.filter(missing).size(), 1);
}

TEST(CliCabin, AModelThatIsNowhereIsAWarningAndAnUnknownGameFolderAnError)
{
    if (!haveSharedGameData())
        GTEST_SKIP() << "no stand-in game data";
    TempFolder temp;
    const QString project = writeProjectFile(temp, u"toyac"_s, u"/vehicle/nowhere/toy.pmd"_s);
    writeBytes(temp.file(u"trucks.txt"_s), "");
    const CliResult result = runCli({u"cabin"_s, u"--game-folder"_s, standInGameFolder(u"ets2"_s), u"--trucks"_s,
                                     temp.file(u"trucks.txt"_s), project});
    EXPECT_EQ(result.exitCode, 1);
    const QStringList warnings = QString::fromUtf8(result.err).split(u'\n', Qt::SkipEmptyParts);
    // One warning for the model, however many trucks have a cabin.
    EXPECT_EQ(warnings.filter(u"/vehicle/nowhere/toy.pmg"_s).size(), 1) << result.err.toStdString();

    // Both runs end with status 1, so the output tells them apart: with an unknown game folder
    // there are no cabins to report and nothing is printed.
    const CliResult noGame = runCli(
        {u"cabin"_s, u"--game-folder"_s, temp.file(u"no-game"_s), u"--trucks"_s, temp.file(u"trucks.txt"_s), project});
    EXPECT_EQ(noGame.exitCode, 1);
    EXPECT_TRUE(noGame.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(noGame.err).contains(u"no-game"_s)) << noGame.err.toStdString();
}

} // namespace
