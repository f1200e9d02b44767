/*
 * Passes short hand-written byte strings to siiFormat and readSiiUnits and compares what comes
 * back. The format test looks at opening bytes alone, while the other two go from well-formed but
 * awkward text to text that breaks off. Together they fix that attributes keep their order, that
 * arrays are built from them on request, and that bad input shortens the result without an error.
 */
#include "gamedata/SiiUnits.h"

#include <gtest/gtest.h>

struct FormatCase {
    QByteArray bytes;
    SiiFormat format;
};

TEST(SiiUnits, TellsTheFormatByTheFirstBytes)
{
    // A QByteArray made from a literal stops at the first zero byte, so the BSII case passes its
    // length, 8, to keep its three zeros. A byte order mark or a comment line before SiiNunit
    // still counts as text.
    for (const FormatCase& c :
         {FormatCase{"SiiNunit\n{\n}\n", SiiFormat::Text}, FormatCase{"\xEF\xBB\xBFSiiNunit{}", SiiFormat::Text},
          FormatCase{"# made by hand\r\nSiiNunit\r\n{\r\n}", SiiFormat::Text},
          FormatCase{QByteArray("BSII\x02\0\0\0", 8), SiiFormat::Binary},
          FormatCase{"ScsC\x01\x02\x03", SiiFormat::Encrypted}, FormatCase{"3nK\x01\x00", SiiFormat::ThreeNK},
          FormatCase{"", SiiFormat::Unknown}, FormatCase{"<xml/>", SiiFormat::Unknown}})
        EXPECT_EQ(siiFormat(c.bytes), c.format) << c.bytes.toStdString();
}

TEST(SiiUnits, ReadsUnitsThroughCommentsIncludesAndOddLayout)
{
    const QByteArray text = "\xEF\xBB\xBFSiiNunit\r\n"
                            "{\r\n"
                            "@include \"shared.sui\"\r\n"
                            "# a comment\r\n"
                            "accessory_truck_data : acme.one.data\r\n"
                            "{\r\n"
                            "\tinfo[]: \"@@brand_acme@@\" // the brand\r\n"
                            "\tinfo[]: \"Series \\\"X\\\" # not a comment\"\r\n"
                            "\t/* info[]: \"commented out\"\r\n"
                            "\t   still out */ top_camera: (0, 3.6, 0.2)\r\n"
                            "\tinfo: 2\r\n"
                            "\tinfo[4]: \"\\xc3\\xa9\\tlast \xF0\x9F\x9A\x9A\"\r\n"
                            "}\r\n"
                            "localization_db : .localization {\n"
                            "key[]: \"k\"\n"
                            "val[]: \"v\" }\n"
                            "broken line without colon\n"
                            "}\n";
    const std::vector<SiiUnit> units = readSiiUnits(text);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].className, QStringLiteral("accessory_truck_data"));
    EXPECT_EQ(units[0].name, QStringLiteral("acme.one.data"));
    // The two info[] lines fill places 0 and 1, the commented one is ignored and info[4] sets
    // place 4, so 2 and 3 are empty strings. The plain "info: 2" puts no element in. Escaped bytes
    // \xc3\xa9 are joined as UTF-8 into one é.
    EXPECT_EQ(units[0].array(QStringLiteral("info")),
              (QStringList{QStringLiteral("@@brand_acme@@"), QStringLiteral("Series \"X\" # not a comment"), QString(),
                           QString(), QStringLiteral("é\tlast \U0001F69A")}));
    // Attributes stay in file order: two info[] lines come first, so top_camera is at 2. Its
    // unquoted value is kept whole, as text.
    EXPECT_EQ(units[0].attributes[2], (std::pair{QStringLiteral("top_camera"), QStringLiteral("(0, 3.6, 0.2)")}));
    EXPECT_EQ(units[1].name, QStringLiteral(".localization"));
    EXPECT_EQ(units[1].array(QStringLiteral("key")), QStringList{QStringLiteral("k")});
    // The brace after "v" on the same line closes the unit and is no part of the value.
    EXPECT_EQ(units[1].array(QStringLiteral("val")), QStringList{QStringLiteral("v")});
}

TEST(SiiUnits, BrokenTextGivesWhatCanBeReadAndNeverFails)
{
    // The open string ends with its line, the two bytes that are not UTF-8 become one U+FFFD each,
    // and the unit is returned although its braces are never closed.
    const std::vector<SiiUnit> units
        = readSiiUnits("SiiNunit\n{\nunit : a.b\n{\n info[]: \"unclosed\n info[]: \xff\xfe\n");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].array(QStringLiteral("info")),
              (QStringList{QStringLiteral("unclosed"), QStringLiteral("\uFFFD\uFFFD")}));
    // Deep nesting must neither fail nor produce units.
    EXPECT_TRUE(readSiiUnits(QByteArray(5000, '{')).empty());
    EXPECT_TRUE(readSiiUnits("}}}: x\n{ a: b").empty());
}
