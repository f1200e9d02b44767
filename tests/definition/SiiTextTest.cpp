// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SiiText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The fixtures are the files version 2.0.0 wrote; another version writes its
// own in the header line and the same bytes everywhere else.
QByteArray fixture(const char* name)
{
    QByteArray bytes = readBytes(QStringLiteral(TRINKETEER_FIXTURES "/") + QLatin1String(name));
    const QByteArray header = "SiiNunit\t\t# Made by Trinketeer Ver 2.0.0\r\n";
    EXPECT_TRUE(bytes.startsWith(header)) << name;
    return bytes.replace(0, header.size(), "SiiNunit\t\t# Made by Trinketeer Ver " TRINKETEER_VERSION "\r\n");
}

} // namespace

TEST(SiiText, AllOptionsOnMatchesFixtureByteForByte)
{
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/mods/duck");
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("アヒル 100% \\ \"特製\"");
    def.menuPrice = 100000;
    def.menuUnlock = 50;
    def.menuIcon = QStringLiteral("duck_icon");
    def.menuAftermarket = true;
    def.menuModel = QStringLiteral("/model/duck/duck.pmd");
    def.ukEnabled = true;
    def.menuUkModel = QStringLiteral("/model/duck/duck_uk.pmd");
    def.extendSetting = {QString(), QStringLiteral("\tcolor: (1, 0.5, 0)")};
    def.includeFile = QStringLiteral("/def/duck_common.sui");

    EXPECT_EQ(siiText(def, QStringLiteral("daf.xf")), fixture("all_options.sii"));
}

TEST(SiiText, AllOptionsOffMatchesFixtureByteForByte)
{
    AccessoryDefinition def;
    def.rootFolder = QStringLiteral("/mods/duck");
    def.accName = QStringLiteral("duck");
    def.menuAftermarket = false;
    def.ukEnabled = false;
    def.menuUkModel = QStringLiteral("/model/duck/duck_uk.pmd"); // kept, but not written while off

    EXPECT_EQ(siiText(def, QStringLiteral("daf.xf")), fixture("all_options_off.sii"));
}

TEST(SiiText, TrucksDifferOnlyInTheUnitName)
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.accType = QStringLiteral("flag_l");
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
