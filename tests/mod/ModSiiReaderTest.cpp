// SPDX-License-Identifier: GPL-3.0-or-later
// The tolerant reader of a mod's SII text: the forms hand-written files take.
#include "mod/ModSiiReader.h"

#include <gtest/gtest.h>

namespace {

// What a case expects of one unit. The lines are a list and not a map, so their order counts and a
// key may occur twice.
struct Expected {
    QString className;
    QString name;
    QList<QPair<QString, QString>> lines;
};

// One input and what reading it must give. A case that leaves out the last member expects no
// comments to be counted.
struct ReaderCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* label;
    QByteArray bytes;
    QList<Expected> units;
    int comments = 0;
};

// Reduces a unit's lines to key and value pairs, which can be compared with the expected list in
// one step; whatever else a line carries is not compared.
QList<QPair<QString, QString>> linesOf(const ModSiiUnit& unit)
{
    QList<QPair<QString, QString>> lines;
    for (const ModSiiLine& line : unit.lines)
        lines.append({line.key, line.value});
    return lines;
}

// Values stand as written in the file: the quotes belong to the name's value, and the price is the
// text 120, not a number.
const QList<QPair<QString, QString>> DuckLines{{QStringLiteral("name"), QStringLiteral("\"Duck\"")},
                                               {QStringLiteral("price"), QStringLiteral("120")}};
// Copies DuckLines when it is initialised, so it has to stay below it.
const Expected DuckUnit{QStringLiteral("accessory_addon_int_data"), QStringLiteral("duck.daf.xf.toyhang"), DuckLines};

class ModSiiReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(ModSiiReaderCases, ReadsTheUnitsInOrderWithTheirValuesAsWritten)
{
    const ReaderCase& c = GetParam();
    const ModSiiFile file = readModSii(c.bytes);
    ASSERT_TRUE(file.isText);
    // The streamed part is evaluated only when the check fails, so first() is never called on an
    // empty list.
    EXPECT_TRUE(file.unreadable.isEmpty()) << file.unreadable.first().value.toStdString();
    // Has to stop the test on a mismatch, because the loop indexes both lists by the expected
    // count.
    ASSERT_EQ(file.units.size(), c.units.size());
    for (qsizetype i = 0; i < c.units.size(); ++i) {
        EXPECT_EQ(file.units[i].className, c.units[i].className);
        EXPECT_EQ(file.units[i].name, c.units[i].name);
        EXPECT_EQ(linesOf(file.units[i]), c.units[i].lines);
    }
    EXPECT_EQ(file.comments, c.comments);
}

// Cases that share DuckUnit differ only in layout, so line ends, a byte order mark, indentation, a
// missing space after the colon or a header split over two lines must not change the result. In
// inline_comments the four are the # line, the // after the header, the # after the name and the
// block comment; that block hides a price of 5, so only the 120 may come back.
INSTANTIATE_TEST_SUITE_P(
    UntidyForms, ModSiiReaderCases,
    testing::Values(
        ReaderCase{
            "tabs_lf",
            "SiiNunit\n{\naccessory_addon_int_data : duck.daf.xf.toyhang\n{\n\tname: \"Duck\"\n\tprice: 120\n}\n}\n",
            {DuckUnit}},
        ReaderCase{"crlf_bom_spaces",
                   "\xEF\xBB\xBFSiiNunit\r\n{\r\naccessory_addon_int_data : duck.daf.xf.toyhang\r\n{\r\n    name: "
                   "\"Duck\"\r\n    price:120\r\n}\r\n}\r\n",
                   {DuckUnit}},
        ReaderCase{"inline_comments",
                   "SiiNunit\n{\n# a mod\naccessory_addon_int_data : duck.daf.xf.toyhang // the duck\n{\n\tname: "
                   "\"Duck\" # shown\n/*\tprice: 5\n*/\tprice: 120\n}\n}\n",
                   {DuckUnit},
                   4},
        ReaderCase{"comment_marks_inside_a_string",
                   "SiiNunit\n{\nx_data : a.b\n{\n\tpath: \"/a#b//c\" # real\n}\n}\n",
                   {{QStringLiteral("x_data"),
                     QStringLiteral("a.b"),
                     {{QStringLiteral("path"), QStringLiteral("\"/a#b//c\"")}}}},
                   1},
        ReaderCase{
            "no_final_line_break",
            "SiiNunit\n{\naccessory_addon_int_data : duck.daf.xf.toyhang\n{\n\tname: \"Duck\"\n\tprice: 120\n}\n}",
            {DuckUnit}},
        ReaderCase{
            "header_over_two_lines_and_braces_on_one",
            "SiiNunit {\naccessory_addon_int_data :\n   duck.daf.xf.toyhang {\n\tname: \"Duck\"\n\tprice: 120 }\n}",
            {DuckUnit}},
        ReaderCase{"sub_unit_and_a_truck_id_with_two_dots",
                   "SiiNunit\n{\naccessory_addon_int_data : t.volvo.fh.2024.toyhang\n{\n\tdata[]: .tag.phys_data\n}\n"
                   "physics_toy_data : .tag.phys_data\n{\n\ttoy_mass: 0.2\n}\n}\n",
                   {{QStringLiteral("accessory_addon_int_data"),
                     QStringLiteral("t.volvo.fh.2024.toyhang"),
                     {{QStringLiteral("data[]"), QStringLiteral(".tag.phys_data")}}},
                    {QStringLiteral("physics_toy_data"),
                     QStringLiteral(".tag.phys_data"),
                     {{QStringLiteral("toy_mass"), QStringLiteral("0.2")}}}}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.label); });

TEST(ModSiiReader, KeepsIncludesWhereTheyStand)
{
    const ModSiiFile file
        = readModSii("SiiNunit\n{\n@include \"first.sui\"\nx_data : a.b\n{\n@include \"inner.sui\"\n\tk: 1\n}\n"
                     "@include \"last.sui\"\n}\n");
    // Only the includes outside a unit are listed here; the one inside x_data is not among them.
    ASSERT_EQ(file.includes.size(), 2);
    EXPECT_EQ(file.includes[0].value, u"\"first.sui\"");
    // The position is kept as the number of units already read: 0 before x_data, 1 after it.
    EXPECT_EQ(file.includes[0].unitsBefore, 0);
    EXPECT_EQ(file.includes[1].unitsBefore, 1);
    ASSERT_EQ(file.units.size(), 1);
    // Inside a unit an include becomes an ordinary line, in its place before k.
    EXPECT_EQ(file.units[0].lines.first().key, u"@include");
}

TEST(ModSiiReader, TellsWhatIsNotSiiTextAndWhatCannotBeRead)
{
    // The explicit length of 8 keeps the zero bytes, where the plain constructor would stop at the
    // first. The fourth input has a proper header and fails for its bytes that are not valid
    // UTF-8; the last is empty input.
    for (const QByteArray& bytes : {QByteArray("BSII\x02\0\0\0", 8), QByteArray("ScsC...."), QByteArray("hello world"),
                                    QByteArray("SiiNunit\n{\n\tname: \"\xFF\xFE\"\n}\n"), QByteArray()})
        EXPECT_FALSE(readModSii(bytes).isText) << bytes.toStdString();

    // Neither the unit nor the outer block is closed, yet the unit is still returned with k, the
    // line after the bad one.
    const ModSiiFile broken = readModSii("SiiNunit\n{\nx_data : a.b\n{\n\tno value here\n\tk: 1\n");
    ASSERT_TRUE(broken.isText);
    ASSERT_EQ(broken.units.size(), 1);
    EXPECT_EQ(broken.units[0].lines.size(), 1);
    ASSERT_EQ(broken.unreadable.size(), 2); // the line, and the unit never closed
    // Lines count from 1: the header, its brace, the unit's header and its brace come first.
    EXPECT_EQ(broken.unreadable[0].line, 5);
}

TEST(ModSiiReader, QuotedTextKeepsEscapesAndRefusesWhatIsNoString)
{
    // The outer quotes go but the backslash stays: six characters in, four out.
    EXPECT_EQ(quotedText(QStringLiteral("\"a\\\"b\"")), u"a\\\"b");
    // An empty string is a result of its own, distinct from the refusals below.
    EXPECT_EQ(quotedText(QStringLiteral("\"\"")), u"");
    EXPECT_FALSE(quotedText(QStringLiteral("token")));
    // Starting and ending with a quote is not enough, as an unescaped quote in between ends the
    // string early.
    EXPECT_FALSE(quotedText(QStringLiteral("\"a\" \"b\"")));
    EXPECT_FALSE(quotedText(QStringLiteral("\"open")));
}

} // namespace
