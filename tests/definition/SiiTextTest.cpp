// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SiiText.h"
#include "support/FullDefinition.h"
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
    AccessoryDefinition def = fullDefinition(QStringLiteral("/mods/duck"));
    def.menuAftermarket = true; // the fixture's part_type line

    EXPECT_EQ(siiText(def, QStringLiteral("daf.xf")), fixture("all_options.sii"));
    // As version 2.0.0 wrote it, the same definition.
    EXPECT_TRUE(sameDefinitionText(readBytes(QStringLiteral(TRINKETEER_FIXTURES "/all_options.sii")),
                                   siiText(def, QStringLiteral("daf.xf"))));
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

// A file an earlier release wrote holds the same definition when only the
// version in our first line differs; anything else that differs is another
// definition.
TEST(SiiText, TheVersionInTheFirstLineIsNoPartOfTheDefinition)
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.menuModel = QStringLiteral("/model/duck/duck.pmd");
    const QByteArray now = siiText(def, QStringLiteral("daf.xf"));
    auto replaced = [&now](const QByteArray& from, const QByteArray& to) { return QByteArray(now).replace(from, to); };
    const QByteArray header = "SiiNunit\t\t# Made by Trinketeer Ver " TRINKETEER_VERSION "\r\n";
    ASSERT_TRUE(now.startsWith(header));
    const QByteArray rest = now.sliced(header.size());

    struct Case {
        const char* label;
        QByteArray file;
        bool same;
    };
    const Case cases[] = {
        {"the same bytes", now, true},
        {"an earlier version", "SiiNunit\t\t# Made by Trinketeer Ver 1.9.3\r\n" + rest, true},
        {"a version with more to it", "SiiNunit\t\t# Made by Trinketeer Ver 3.0.0-rc1 (test)\r\n" + rest, true},
        {"the first line ended by LF alone", "SiiNunit\t\t# Made by Trinketeer Ver 1.0\n" + rest, true},
        {"another value", replaced("interior_model: \"/model/duck/duck.pmd\"", "interior_model: \"/model/x.pmd\""),
         false},
        {"another value and another version",
         "SiiNunit\t\t# Made by Trinketeer Ver 1.9.3\r\n"
             + QByteArray(rest).replace("/model/duck/duck.pmd", "/model/x.pmd"),
         false},
        {"a line added at the end", now + "// tuned\r\n", false},
        {"a first line of another program", "SiiNunit\r\n" + rest, false},
        {"the first line without its version mark", "SiiNunit\t\t# Made by Trinketeer\r\n" + rest, false},
        {"our first line alone", "SiiNunit\t\t# Made by Trinketeer Ver 1.9.3", false},
        {"an empty file", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(sameDefinitionText(c.file, now), c.same);
    }
}
