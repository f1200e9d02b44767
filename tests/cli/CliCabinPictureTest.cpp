// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli cabin --png on the stand-in game: the picture of one truck's
// cabin with the accessory highlighted at its place, as the window draws it.
#include "CliRunner.h"

#include "cabin/CabinPlacement.h"
#include "cabin/CabinRenderer.h"
#include "cabin/CabinSceneBuilder.h"
#include "gamedata/GameMount.h"
#include "storage/ProjectFile.h"
#include "support/CabinPictureChecks.h"
#include "support/SharedGameData.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CabinPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test meets an empty game path or
        // a half-filled def.
        if (!haveSharedGameData())
            GTEST_SKIP() << "no stand-in game folders at " << sharedGameData().toStdString();
        game = standInGameFolder(QStringLiteral("ets2"));
        def.rootFolder = temp.file(QStringLiteral("base"));
        QDir().mkpath(def.rootFolder);
        def.accName = QStringLiteral("skull");
        def.menuModel = QStringLiteral("/vehicle/truck/upgrade/interior_decors/toyac/skull.pmd");
    }

    // The project with an accessory of that type, and the command's result.
    CliResult draw(const QString& type, const QStringList& options)
    {
        // The type stays in def after the call, so a test can pass the same values to the cabin
        // library. The project is saved again on every call, which lets one test draw several
        // times through one path.
        def.accType = type;
        saveProject(project, def);
        QStringList arguments{QStringLiteral("cabin"), project, QStringLiteral("--game-folder"), game};
        arguments += options;
        return runCli(arguments);
    }

    // Has to stay above project and png, whose initialisers take their paths from it.
    TempFolder temp;
    QString game;
    QString project = temp.file(QStringLiteral("skull.trnprj"));
    QString png = temp.file(QStringLiteral("cabin.png"));
    AccessoryDefinition def;
};

TEST_F(CabinPicture, DrawsTheToyAtItsPlaceAsTheWindowDoes)
{
    const CliResult result = draw(QStringLiteral("toystand"),
                                  {QStringLiteral("--truck"), QStringLiteral("renault.premium"),
                                   QStringLiteral("--png"), png, QStringLiteral("--size"), QStringLiteral("320x180")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              QStringLiteral("wrote %1 (320x180): renault.premium, exclusive.sii, variant exclusive, "
                             "1 place(s) of toystand\n")
                  .arg(QDir::toNativeSeparators(png))
                  .toUtf8());
    const QImage picture(png);
    ASSERT_EQ(picture.size(), QSize(320, 180));
    // (160, 90) is the middle of a 320x180 picture. The camera is made from the accessory's
    // places, so the toy has to cover that pixel.
    EXPECT_TRUE(isHighlightTinted(picture.pixel(160, 90)));

    // The same picture the cabin layer draws of the same unit, seen from the driver's seat.
    GameMount mount = mountGame(game);
    CabinFiles files(def.rootFolder, mount);
    const TruckCabinPlacement placement = placeInCabins(files, def, QStringLiteral("renault.premium"));
    // Fatal, like the pointer check after it, because front() on an empty list is undefined and
    // both pointers are dereferenced below.
    ASSERT_FALSE(placement.units.empty());
    const CabinUnitPlacement& unit = placement.units.front();
    ASSERT_TRUE(unit.cabin && unit.accessory);
    const QImage expected
        = renderCabin(cabinScene(unit.cabin->model, unit.variant, &unit.accessory->model, unit.places),
                      driverSeatCamera(unit.places), QSize(320, 180));
    // A PNG may load in another pixel format than the renderer uses. Converting first leaves only
    // the pixels to differ, and they all have to match.
    EXPECT_EQ(picture.convertToFormat(expected.format()), expected);
}

TEST_F(CabinPicture, TheVariantDecidesWhetherTheToyIsThereAndTheFindingsAreWarned)
{
    // renault.premium's toyseat is in part "exclusive", which its standard variant hides.
    struct Case {
        const char* variant;
        const char* unit;
        int places;
    };
    // The place count follows the variant and not the unit file: exclusive.sii has one place in
    // the first row and none in the last, where standard_low is drawn from it.
    const std::vector<Case> cases{{"exclusive", "exclusive.sii", 1},
                                  {"standard", "standard.sii", 0},
                                  {"standard_low", "exclusive.sii", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // The cases share one path, so a picture left by the case before could otherwise pass for
        // this one's.
        QFile::remove(png);
        const CliResult result
            = draw(QStringLiteral("toyseat"),
                   {QStringLiteral("--truck"), QStringLiteral("renault.premium"), QStringLiteral("--variant"),
                    QString::fromLatin1(c.variant), QStringLiteral("--png"), png, QStringLiteral("--size=200x120")});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.endsWith(QStringLiteral("renault.premium, %1, variant %2, %3 place(s) of toyseat\n")
                                            .arg(QString::fromLatin1(c.unit), QString::fromLatin1(c.variant))
                                            .arg(c.places)
                                            .toUtf8()))
            << result.out.toStdString();
        // The unit without a place is a finding, whichever variant is drawn.
        EXPECT_TRUE(result.err.contains("warning: ")) << result.err.toStdString();
        const QImage picture(png);
        // A file that is missing or unreadable loads as a null image of size 0x0 and fails here,
        // before any pixel is counted.
        ASSERT_EQ(picture.size(), QSize(200, 120));
        // With a place, a clear patch of highlight is enough and its exact size is left open.
        // Without one, not a single tinted pixel is allowed.
        if (c.places > 0)
            EXPECT_GT(highlightedPixels(picture), 50);
        else
            EXPECT_EQ(highlightedPixels(picture), 0);
    }
}

TEST_F(CabinPicture, WhatCannotBeDrawnEndsWithStatus1AndWritesNothing)
{
    struct Case {
        const char* type;
        QStringList options;
        QString message;
    };
    // The Japanese message says that the project has no accessory named duck and then lists the
    // ones it has, here toyseat/skull.
    const std::vector<Case> cases{
        {"toyseat",
         {QStringLiteral("--truck"), QStringLiteral("renault.premium"), QStringLiteral("--variant"),
          QStringLiteral("huge")},
         QStringLiteral(
             "the cabin of renault.premium has no variant 'huge'; it has: standard, standard_low, exclusive")},
        {"toyseat",
         {QStringLiteral("--truck"), QStringLiteral("daf.2021")},
         QStringLiteral(
             "daf.2021 has no cabin: no accessory_interior_data unit in def/vehicle/truck/daf.2021/interior/*.sii")},
        {"toyseat",
         {QStringLiteral("--truck"), QStringLiteral("renault.premium"), QStringLiteral("--accessory"),
          QStringLiteral("duck")},
         QStringLiteral("アクセサリ「duck」はプロジェクトにありません。プロジェクトのアクセサリ: toyseat/skull")},
        {"toy-ac",
         {QStringLiteral("--truck"), QStringLiteral("renault.premium")},
         QStringLiteral("the accessory's type toy-ac names no place in a cabin")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // --png is added to every case, because --truck without it is refused earlier as a wrong
        // option, with status 2 instead of 1.
        const CliResult result
            = draw(QString::fromLatin1(c.type), c.options + QStringList{QStringLiteral("--png"), png});
        EXPECT_EQ(result.exitCode, 1);
        // Only the end is compared, which leaves room for warnings printed before the error.
        EXPECT_TRUE(result.err.endsWith(messageLine(c.message))) << result.err.toStdString();
        EXPECT_EQ(result.out, QByteArray());
        // The temporary folder is new for this test and no case may write the picture, so it needs
        // no removal between cases.
        EXPECT_FALSE(QFileInfo::exists(png));
    }

    // A folder that is not there: the message names the file, and nothing is left behind.
    const QString nowhere = temp.file(QStringLiteral("missing/cabin.png"));
    const CliResult result
        = draw(QStringLiteral("toystand"),
               {QStringLiteral("--truck"), QStringLiteral("renault.premium"), QStringLiteral("--png"), nowhere});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(nowhere).toUtf8())) << result.err.toStdString();
    // Looks for the folder and not just the picture, so it also fails if the command creates the
    // missing folder.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("missing"))));
}

TEST(CabinPictureOptions, AreRefusedWhereTheyMeanNothing)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    const QString sizeMessage = QStringLiteral("option '--size' takes WIDTHxHEIGHT, each 1 to 8192 pixels, not '%1'");
    // The size rows give no --png, yet expect the message about the size, so a bad value is
    // reported before a bad combination; 64x64 is valid and gets the other message. They cover a
    // zero width, one pixel above 8192, a missing height and negative numbers.
    const std::vector<Case> cases{
        {{QStringLiteral("--png"), QStringLiteral("a.png")},
         QStringLiteral("option '--png' needs '--truck ID': the truck whose cabin is drawn")},
        {{QStringLiteral("--truck"), QStringLiteral("volvo.fh16")},
         QStringLiteral("options '--truck', '--variant' and '--size' of cabin are for the picture: give '--png FILE'")},
        {{QStringLiteral("--size"), QStringLiteral("64x64")},
         QStringLiteral("options '--truck', '--variant' and '--size' of cabin are for the picture: give '--png FILE'")},
        {{QStringLiteral("--png"), QStringLiteral("a.png"), QStringLiteral("--truck"), QStringLiteral("volvo.fh16"),
          QStringLiteral("--accessory"), QStringLiteral("a"), QStringLiteral("--accessory"), QStringLiteral("b")},
         QStringLiteral("the picture shows one accessory: give '--accessory' once")},
        {{QStringLiteral("--size"), QStringLiteral("0x10")}, sizeMessage.arg(QStringLiteral("0x10"))},
        {{QStringLiteral("--size"), QStringLiteral("8193x10")}, sizeMessage.arg(QStringLiteral("8193x10"))},
        {{QStringLiteral("--size"), QStringLiteral("640")}, sizeMessage.arg(QStringLiteral("640"))},
        {{QStringLiteral("--size"), QStringLiteral("-4x-4")}, sizeMessage.arg(QStringLiteral("-4x-4"))},
        {{QStringLiteral("--png=")}, QStringLiteral("option '--png' needs a path, not an empty value")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliResult result = runCli(QStringList{QStringLiteral("cabin"), QStringLiteral("p.trnprj")} + c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // Only the start is compared, so further text may follow the message.
        EXPECT_TRUE(result.err.startsWith(messageLine(c.message))) << result.err.toStdString();
    }
}

} // namespace
