// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SiiText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name)
{
    return readBytes(QStringLiteral(TRINKETEER_FIXTURES "/") + QLatin1String(name));
}

} // namespace

TEST(SiiText, AllOptionsOnMatchesFixtureByteForByte)
{
    AccessoryDefinition def;
    def.RootFolder = QStringLiteral("/mods/duck");
    def.AccName = QStringLiteral("duck");
    def.MenuName = QStringLiteral("アヒル 100% \\ \"特製\"");
    def.MenuPrice = 100000;
    def.MenuUnlock = 50;
    def.MenuIcon = QStringLiteral("duck_icon");
    def.MenuAftermarket = true;
    def.MenuModel = QStringLiteral("/model/duck/duck.pmd");
    def.UKEnabled = true;
    def.MenuUKModel = QStringLiteral("/model/duck/duck_uk.pmd");
    def.ExtendSetting = {QString(), QStringLiteral("\tcolor: (1, 0.5, 0)")};
    def.IncludeFile = QStringLiteral("/def/duck_common.sui");

    EXPECT_EQ(siiText(def, QStringLiteral("daf.xf")), fixture("all_options.sii"));
}

TEST(SiiText, AllOptionsOffMatchesFixtureByteForByte)
{
    AccessoryDefinition def;
    def.RootFolder = QStringLiteral("/mods/duck");
    def.AccName = QStringLiteral("duck");
    def.MenuAftermarket = false;
    def.UKEnabled = false;
    def.MenuUKModel = QStringLiteral("/model/duck/duck_uk.pmd"); // kept, but not written while off

    EXPECT_EQ(siiText(def, QStringLiteral("daf.xf")), fixture("all_options_off.sii"));
}

TEST(SiiText, TrucksDifferOnlyInTheUnitName)
{
    AccessoryDefinition def;
    def.AccName = QStringLiteral("duck");
    def.AccType = QStringLiteral("flag_l");
    const QList<QByteArray> a = siiText(def, QStringLiteral("man.tgx")).split('\n');
    const QList<QByteArray> b = siiText(def, QString()).split('\n');
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (i == 2) {
            EXPECT_EQ(a[i], "\taccessory_addon_int_data : duck.man.tgx.flag_l\r");
            EXPECT_EQ(b[i], "\taccessory_addon_int_data : duck..flag_l\r");
        } else {
            EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
        }
    }
}
