// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the other game's trucks a base folder holds definitions for.
#include "definition/OtherGameCheck.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

// Builds small base folders on disk and checks which of the other game's trucks are found in them,
// then how the finding words the result. A truck counts when it is listed for the other game only
// and has an accessory folder below def/vehicle/truck.
TEST(OtherGameCheck, CountsOnlyTheOtherGamesOwnTrucksWithAnAccessoryFolder)
{
    TempFolder base;
    const auto accessoryFolder = [&](const char* truck) {
        // ASSERT_TRUE returns from the enclosing function, which must return void; here that is
        // the lambda, so the test itself goes on after a failure.
        ASSERT_TRUE(QDir().mkpath(
            base.file(QStringLiteral("def/vehicle/truck/%1/accessory/toyhang").arg(QLatin1String(truck)))));
    };
    accessoryFolder("kenworth.w900");
    accessoryFolder("peterbilt.579");
    accessoryFolder("shared.truck");
    ASSERT_TRUE(QDir().mkpath(base.file(QStringLiteral("def/vehicle/truck/mack.anthem/interior")))); // no accessory
    const QStringList ours{QStringLiteral("daf.xf"), QStringLiteral("shared.truck")};
    // Each entry tries one rule: blanks around a name are trimmed, a truck of both games is
    // dropped, one without an accessory folder is dropped, and a repeated name counts once.
    // "../truck/kenworth.w900" would lead to a folder that exists, so only a check of the name
    // itself can keep it out.
    const QStringList theirs{QStringLiteral("kenworth.w900"),
                             QStringLiteral(" peterbilt.579 "),
                             QStringLiteral("shared.truck"),
                             QStringLiteral("mack.anthem"),
                             QStringLiteral("kenworth.w900"),
                             QStringLiteral("../truck/kenworth.w900"),
                             QStringLiteral("..")};

    EXPECT_EQ(otherGameTrucksInBase(base.path(), ours, theirs),
              (QStringList{QStringLiteral("kenworth.w900"), QStringLiteral("peterbilt.579")}));
    EXPECT_TRUE(otherGameTrucksInBase(QString(), ours, theirs).isEmpty()) << "no base folder";
    EXPECT_TRUE(otherGameTrucksInBase(base.file(QStringLiteral("missing")), ours, theirs).isEmpty());
}

TEST(OtherGameCheck, TheFindingNamesBothGamesAndCountsAlongList)
{
    TempFolder base;
    QStringList theirs;
    // Seven trucks are two more than the text lists by name: truck.0 to truck.4 are written out
    // and the rest becomes a count of 2. An accessory folder without any type folder in it is
    // enough.
    for (int i = 0; i < 7; ++i) {
        theirs.append(QStringLiteral("truck.%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(base.file(QStringLiteral("def/vehicle/truck/truck.%1/accessory").arg(i))));
    }
    // With no trucks of this game's own, nothing is filtered out. The project is for ATS, so the
    // finding has to name ETS2 as the owner of the trucks.
    const std::optional<Finding> finding = checkOtherGameInBase(base.path(), Game::Ats, {}, theirs);
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->field, QStringLiteral("RootFolder"));
    EXPECT_TRUE(finding->text.startsWith(QStringLiteral("ベースパスには ETS2 のトラックのアクセサリ定義があります "
                                                        "(truck.0, truck.1, truck.2, truck.3, truck.4 ほか 2 台)。")))
        << finding->text.toStdString();
    EXPECT_TRUE(finding->text.contains(QStringLiteral("このプロジェクトのゲームは ATS です")));
    EXPECT_FALSE(checkOtherGameInBase(base.path(), Game::Ets2, theirs, theirs)) << "every truck is this game's too";
}
