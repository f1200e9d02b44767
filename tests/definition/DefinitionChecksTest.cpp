// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CaseNames.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include "definition/DefinitionChecks.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two different, well-formed trucks that give no finding themselves. A case that is only about
// fields runs with these, so its expected list holds nothing about the truck list.
const QStringList TwoTrucks{QStringLiteral("daf.xf"), QStringLiteral("man.tgx")};

// The texts each rule gives, written out here as the mod maker reads them.

Finding token(const char* field, const char* label, const char* value)
{
    // The three texts go into one arg() call, which fills the places in a single pass. With
    // chained calls, a "%1" inside a value would itself be replaced.
    return {QString::fromUtf8(field),
            QStringLiteral("%1 (%2) の「%3」はゲームのユニット名に使えません。ユニット名の各部分は a～z・0～9・_ "
                           "だけの12文字以内で、大文字・ハイフン・空白・日本語などがあるとゲームは MOD "
                           "全体を読み込めません。小文字の英数字と _ だけの12文字以内にしてください。")
                .arg(QString::fromUtf8(label), QString::fromUtf8(field), QString::fromUtf8(value))};
}

// Used for text that ends up in a quoted SII string. The value is shown as typed, quotes included,
// unlike in control(), where it is shown escaped.
Finding quote(const char* field, const char* label, const char* value)
{
    return {QString::fromUtf8(field),
            QStringLiteral("%1 (%2) の「%3」に二重引用符 (\") があります。SII "
                           "の文字列はそこで終わってしまい、ゲームは定義を読めずに MOD "
                           "の読み込みに失敗します。二重引用符を取り除くか、「」などの別の文字に替えてください。")
                .arg(QString::fromUtf8(label), QString::fromUtf8(field), QString::fromUtf8(value))};
}

// The value has to be passed in its escaped form: for a real tab the caller writes "\\t", because
// the finding shows the characters that could not be seen otherwise.
Finding control(const char* field, const char* label, const char* value)
{
    return {QString::fromUtf8(field),
            QStringLiteral("%1 (%2) の「%3」に改行やタブなどの制御文字があります。SII "
                           "の文字列には入れられず、ゲームは定義を読めません。その文字を取り除いてください。")
                .arg(QString::fromUtf8(label), QString::fromUtf8(field), QString::fromUtf8(value))};
}

// What follows for the player when the file is missing. The same sentence goes into the texts for
// an empty path, a missing slash and a file not found, so the path helpers take it as an argument.
const char* const ModelGone = "モデルが見つからないと、アクセサリはゲームの中で見えません。";
const char* const IncludeGone = "include ファイルが見つからないと、ゲームはこの定義を読み込めません。";

// Expected for the models when they are empty. The include file may be empty, so no case uses this
// for it.
Finding emptyPath(const char* field, const char* label, const char* consequence)
{
    return {QString::fromUtf8(field),
            QStringLiteral("%1 (%2) が空です。%3「...」ボタンでファイルを選んでください。")
                .arg(QString::fromUtf8(label), QString::fromUtf8(field), QString::fromUtf8(consequence))};
}

// Stands in place of notFound(), not beside it: a path without the leading slash is not looked up
// as well, and gives this one finding.
Finding noSlash(const char* field, const char* label, const char* value, const char* consequence)
{
    return {QString::fromUtf8(field),
            QStringLiteral("%1 (%2) の「%3」は「/」で始まっていません。ゲームのパスは MOD "
                           "のルートから「/model/…」のように書きます。%4「...」ボタンでファイルを選び直してください。")
                .arg(QString::fromUtf8(label), QString::fromUtf8(field), QString::fromUtf8(value),
                     QString::fromUtf8(consequence))};
}

// "@ROOT@" stands for the base folder until the test knows it; the path it
// begins runs to the next blank or parenthesis.
Finding notFound(const char* field, const char* label, const char* value, const char* consequence)
{
    // %3 appears twice, as the value and again behind @ROOT@, and arg() fills both. The closing
    // parenthesis after the second one is what ends the path when the test puts the real folder
    // in.
    return {QString::fromUtf8(field),
            QStringLiteral("%1 (%2) の「%3」がベースパスの下にありません (@ROOT@%3)。%4ゲーム本体のファイルなら"
                           "このままで構いません。そうでなければパスを直すか、ファイルをそこに置いてください。")
                .arg(QString::fromUtf8(label), QString::fromUtf8(field), QString::fromUtf8(value),
                     QString::fromUtf8(consequence))};
}

// The field holds a bare icon name, so the text builds the whole path from it. The blank after
// ".mat" ends that path for the replacement in the test.
Finding noIcon(const char* value)
{
    return {QStringLiteral("MenuIcon"),
            QStringLiteral("icon (MenuIcon) の「%1」のアイコン @ROOT@/material/ui/accessory/%1.mat "
                           "がありません。メニューにアイコンが表示されません。「...」ボタンでアイコンを選び直すか、mat "
                           "ファイルをそこに置いてください。")
                .arg(QString::fromUtf8(value))};
}

// Lines count from 1 and include comment and blank lines, so the number is the one seen in the
// editor. A tab in the value is passed as "\\t", as for control().
Finding extraLine(int line, const char* value)
{
    return {
        QStringLiteral("ExtendSetting"),
        QStringLiteral("追加設定 (ExtendSetting) の %1 行目「%2」に「:」がありません。SII "
                       "の属性は「名前: 値」の形で、ゲームはこの行を読めずに定義の読み込みに失敗します。「:」を補うか、"
                       "コメントなら行頭に # か // を付けてください。")
            .arg(line)
            .arg(QString::fromUtf8(value))};
}

// Only fits a list that has a truck elsewhere; with none at all the finding is a different one.
// The unit name in the text is spelled out with duck and toyhang, and the case that uses it leaves
// the name and type alone.
Finding emptyTruck(int line)
{
    return {QStringLiteral("TruckList"),
            QStringLiteral("トラック一覧の %1 行目が空です。フォルダ truck と accessory が隣り合い、ユニット名「duck.."
                           "toyhang」ではピリオドが続くため、ゲームは MOD を読み込めません。その空行を消してください。")
                .arg(line)};
}

Finding sameTruck(int line, const char* truck, int first)
{
    return {
        QStringLiteral("TruckList"),
        QStringLiteral("トラック一覧の %1 行目「%2」は %3 行目と同じです。同じファイルに2回書き出し、後の書き出しが先の"
                       "ファイルを上書きします。どちらかの行を消してください。")
            .arg(line)
            .arg(QString::fromUtf8(truck))
            .arg(first)};
}

// The entry is passed with its blanks, tabs written as "\\t", since they are the whole point of
// the finding.
Finding blanks(int line, const char* truck)
{
    return {
        QStringLiteral("TruckList"),
        QStringLiteral("トラック一覧の %1 行目「%2」の前後に空白があります。空白もフォルダ名とユニット名に入り、ゲーム"
                       "はそのユニット名を読めません。空白を取り除いてください。")
            .arg(line)
            .arg(QString::fromUtf8(truck))};
}

// refusal is the message of the path rules, quoted word for word inside the parentheses. If that
// message changes, the cases that use this helper change with it.
Finding stopsTheRun(int line, const char* truck, const char* refusal)
{
    return {QStringLiteral("TruckList"),
            QStringLiteral("トラック一覧の %1 行目「%2」で書き出しが止まります (%3)。それより前の行のファイルだけが書き"
                           "出されます。その行を直すか消してください。")
                .arg(line)
                .arg(QString::fromUtf8(truck), QString::fromUtf8(refusal))};
}

// %2 is used twice: for the entry and inside the unit name it would lead to, so "daf" gives
// "duck.daf.toyhang". Used for entries that are usable as paths but not as a brand and a model.
Finding notATruck(int line, const char* truck)
{
    return {QStringLiteral("TruckList"),
            QStringLiteral("トラック一覧の %1 行目「%2」はトラック識別子の形 (a～z・0～9・_ の12文字以内の2語をピリオド"
                           "でつないだ brand.model) ではありません。ゲームはユニット名「duck.%2.toyhang」を読めず、MOD "
                           "全体を読み込めません。その行を直すか消してください。")
                .arg(line)
                .arg(QString::fromUtf8(truck))};
}

// Shared by the texts for a field and for a truck. It is inserted as an argument, so both findings
// must carry exactly the same rule.
const char* const WindowsNamesRule = "CON・PRN・AUX・NUL・COM1～COM9・LPT1～LPT9 "
                                     "は大文字小文字を問わず、拡張子が付いても使えず、末尾のピリオドや空白は "
                                     "Windows が取り除きます。";

// Can stand beside token(): "con" has the form of a unit name and gives only this one, while
// "COM7" breaks both rules and gives the token finding first.
Finding windowsName(const char* field, const char* label, const char* value)
{
    return {QString::fromUtf8(field),
            QStringLiteral("%1 (%2) の「%3」は Windows ではファイルやフォルダの名前にできません。%4Windows "
                           "ではこのファイルを作れず、MOD を Windows で使えません。別の名前にしてください。")
                .arg(QString::fromUtf8(label), QString::fromUtf8(field), QString::fromUtf8(value),
                     QString::fromUtf8(WindowsNamesRule))};
}

// Takes the place of notATruck(). "Lpt1.x" and "daf.xf." are no well-formed trucks either, but
// each expects just this finding. Only the exact device names count: "com10.x" and "con_x.y" in
// the same list expect none.
Finding windowsTruck(int line, const char* truck)
{
    return {QStringLiteral("TruckList"),
            QStringLiteral("トラック一覧の %1 行目「%2」は Windows ではフォルダの名前にできません。%3Windows "
                           "ではこのトラックのファイルを作れません。その行を直すか消してください。")
                .arg(line)
                .arg(QString::fromUtf8(truck), QString::fromUtf8(WindowsNamesRule))};
}

// A small picture below the base folder, as a picker would name it.
QString pictureIn(const AccessoryDefinition& d)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is saved.
    picture.fill(Qt::red);
    const QString path = d.rootFolder + QStringLiteral("/duck.png");
    // save() does not create folders, so the base folder has to exist by now. A failure is
    // reported here, as otherwise the case would fail later with a puzzling finding about the
    // picture.
    EXPECT_TRUE(picture.save(path));
    return path;
}

} // namespace

// One row of the tables below. The label names the test through ByLabel() and also appears when it
// fails.
struct CheckCase {
    const char* label;
    // A function and not a finished definition, because the base folder is known only while the
    // test runs, and some changes write a file into it.
    std::function<void(AccessoryDefinition&)> change; // on checkedDefinition()
    // Left empty, it stands for TwoTrucks, so a list that is really empty cannot be tested with
    // this table.
    QStringList trucks;
    // Compared as a whole, so the order counts and an extra finding fails the case. Paths in it
    // may start with @ROOT@.
    QList<Finding> expected;
};

// GoogleTest finds this by the type of its argument, so it has to be in the namespace of
// CheckCase. Without it a failure would print the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.label;
}

class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, FindExactlyTheseFindings)
{
    const CheckCase& c = GetParam();
    // Has to live until the check is done, as the definition points to files in it.
    TempFolder temp;
    const QString root = temp.file(QStringLiteral("mod"));
    AccessoryDefinition def = checkedDefinition(root);
    // Runs after checkedDefinition() so that it can overwrite any value and can use the base
    // folder.
    c.change(def);

    // A copy, because the parameter is const and the paths differ from run to run.
    QList<Finding> expected = c.expected;
    // A file below the base folder is named as the system writes paths.
    static const QRegularExpression local(QStringLiteral("@ROOT@([^ )]*)"));
    for (Finding& finding : expected) {
        // The text is searched again after each replacement, since the old positions no longer
        // hold. "@ROOT@/model/duck/gone.pmd" becomes the base folder followed by
        // "/model/duck/gone.pmd", with the system's separators throughout. The loop ends when no
        // mark is left.
        for (QRegularExpressionMatch m = local.match(finding.text); m.hasMatch(); m = local.match(finding.text))
            finding.text.replace(m.capturedStart(), m.capturedLength(), QDir::toNativeSeparators(root + m.captured(1)));
    }
    // The cases about the fields leave the list out; a list without a truck
    // is a finding of its own (below).
    EXPECT_EQ(checkDefinition(def, c.trucks.isEmpty() ? TwoTrucks : c.trucks), expected);
}

TEST(Checks, AListWithoutATruckIsFoundOnce)
{
    TempFolder temp;
    const AccessoryDefinition def = checkedDefinition(temp.file(QStringLiteral("mod")));
    // Has no line number, as it is about the list as a whole.
    const Finding none{QStringLiteral("TruckList"),
                       QStringLiteral("トラック一覧にトラックが1台もありません。実行しても何も書き出されません。"
                                      "トラックIDを1行に1つずつトラック一覧に書いてください。")};
    EXPECT_EQ(checkDefinition(def, {}), QList<Finding>{none});
    // An entry of blanks does not count as a truck, so the list is still found to have none. The
    // line itself is reported too, but as one with blanks and not as an empty one.
    EXPECT_EQ(checkDefinition(def, {QStringLiteral(" ")}), (QList<Finding>{none, blanks(1, " ")}));
}

// The rule for names applies to each part of a unit name by itself. Findings about the type come
// before those about the name. An empty type is a finding, whereas an empty name is not, and a
// type that every truck's path would contain is still found just once.
INSTANTIATE_TEST_SUITE_P(
    UnitNames, Checks,
    ::testing::Values(
        CheckCase{"a complete project: nothing", [](AccessoryDefinition&) {}, TwoTrucks, {}},
        CheckCase{"twelve characters of a to z, digits and _ are a token",
                  [](AccessoryDefinition& d) {
                      // Exactly 12 characters, the longest allowed. The truck of this case tests
                      // the same limit in its parts: 11 before the dot and 12 after it, so the 24
                      // characters of the whole entry do not matter.
                      d.accName = QStringLiteral("duck_2024_ab");
                      d.accType = QStringLiteral("steering_w");
                  },
                  {QStringLiteral("scania_2016.s_2024e_long")},
                  {}},
        CheckCase{"upper case and a hyphen in the name, a blank in the type",
                  [](AccessoryDefinition& d) {
                      // A capital and a hyphen in one value make one finding, not two.
                      d.accName = QStringLiteral("Duck-1");
                      d.accType = QStringLiteral("toy hang");
                  },
                  {},
                  {token("AccType", "アクセ種類", "toy hang"), token("AccName", "内部アクセサリ名", "Duck-1")}},
        CheckCase{"thirteen characters in the name, an empty type",
                  [](AccessoryDefinition& d) {
                      // One character over the limit, 13 in all, and otherwise valid, so that only
                      // the length can be the cause.
                      d.accName = QStringLiteral("duckduckduckd");
                      d.accType = QString();
                  },
                  {},
                  {token("AccType", "アクセ種類", ""), token("AccName", "内部アクセサリ名", "duckduckduckd")}},
        CheckCase{"a Japanese name",
                  [](AccessoryDefinition& d) { d.accName = QStringLiteral("アヒル"); },
                  {},
                  {token("AccName", "内部アクセサリ名", "アヒル")}},
        CheckCase{"an empty name is the run's own refusal, not a finding",
                  [](AccessoryDefinition& d) { d.accName = QString(); },
                  {},
                  {}},
        CheckCase{"a type the path rules refuse is found once, not once per truck",
                  [](AccessoryDefinition& d) { d.accType = QStringLiteral("toy|hang"); },
                  TwoTrucks,
                  {token("AccType", "アクセ種類", "toy|hang")}}),
    ByLabel());

// The same findings on every system: a mod made on Linux is played on Windows.
INSTANTIATE_TEST_SUITE_P(
    WindowsNames, Checks,
    ::testing::Values(CheckCase{"a device type, a device name that the file's ending does not save",
                                [](AccessoryDefinition& d) {
                                    // Both values are valid unit name parts, so only the Windows
                                    // rule can find them.
                                    d.accType = QStringLiteral("con");
                                    // The file would be "nul.sii"; a device name stays reserved
                                    // with an extension, so the ending does not help.
                                    d.accName = QStringLiteral("nul");
                                },
                                TwoTrucks,
                                {windowsName("AccType", "アクセ種類", "con"),
                                 windowsName("AccName", "内部アクセサリ名", "nul")}},
                      CheckCase{"a device in capitals is also no unit name",
                                [](AccessoryDefinition& d) { d.accType = QStringLiteral("COM7"); },
                                {},
                                {token("AccType", "アクセ種類", "COM7"), windowsName("AccType", "アクセ種類", "COM7")}},
                      CheckCase{"trucks that are devices with an extension or end in a dot",
                                [](AccessoryDefinition&) {},
                                {QStringLiteral("aux.tgx"), QStringLiteral("Lpt1.x"), QStringLiteral("daf.xf."),
                                 QStringLiteral("scania\\prn"), QStringLiteral("com10.x"), QStringLiteral("con_x.y")},
                                {windowsTruck(1, "aux.tgx"), windowsTruck(2, "Lpt1.x"), windowsTruck(3, "daf.xf."),
                                 windowsTruck(4, "scania\\prn")}}),
    ByLabel());

// The rules for text inside quotes. A value that breaks one of them gives that finding alone, and
// no second one about a missing file or icon.
INSTANTIATE_TEST_SUITE_P(
    Strings, Checks,
    ::testing::Values(CheckCase{"a double quote in the name and in the model; the model is not looked up",
                                [](AccessoryDefinition& d) {
                                    d.menuName = QStringLiteral("Big \"duck\"");
                                    d.menuModel = QStringLiteral("/model/\"duck\".pmd");
                                },
                                {},
                                {quote("MenuName", "name", "Big \"duck\""),
                                 quote("MenuModel", "モデルファイル", "/model/\"duck\".pmd")}},
                      CheckCase{"a tab in the icon, a line break in the UK model, a line separator in the include file",
                                [](AccessoryDefinition& d) {
                                    // The expected text shows this tab as a backslash and a t, so
                                    // the reader can see what to remove.
                                    d.menuIcon = QStringLiteral("duck\ticon");
                                    // Two control characters in a row still make one finding,
                                    // which shows both of them escaped.
                                    d.menuUkModel = QStringLiteral("/model/duck\r\n.pmd");
                                    // U+2028 lies outside the ASCII control characters but also
                                    // breaks a line, so it is treated the same. The escape takes
                                    // exactly four digits, and the b after it belongs to the name.
                                    d.includeFile = QStringLiteral("/def/a\u2028b.sui");
                                },
                                {},
                                {control("MenuIcon", "icon", "duck\\ticon"),
                                 control("MenuUKModel", "モデルファイル(UK)", "/model/duck\\r\\n.pmd"),
                                 control("IncludeFile", "include設定", "/def/a\\u2028b.sui")}},
                      CheckCase{"a UK model that is not written is not checked",
                                [](AccessoryDefinition& d) {
                                    // Switched off, the UK model may hold anything: the value set
                                    // next has a quote and no leading slash, which would otherwise
                                    // be a finding.
                                    d.ukEnabled = false;
                                    d.menuUkModel = QStringLiteral("C:\\\"uk\".pmd");
                                },
                                {},
                                {}}),
    ByLabel());

// These cases depend on what checkedDefinition() leaves below the base folder. A path is checked
// in steps, and the first that fails is the one reported: empty, then no leading slash, then no
// such file. A folder of that name does not count as the file.
INSTANTIATE_TEST_SUITE_P(
    ModFiles, Checks,
    ::testing::Values(
        CheckCase{"an empty model, a model without the leading slash",
                  [](AccessoryDefinition& d) {
                      d.menuModel = QString();
                      // Names a file with the right folders but lacks the slash, so the finding is
                      // about the form of the path.
                      d.menuUkModel = QStringLiteral("model/duck/duck_uk.pmd");
                  },
                  {},
                  {emptyPath("MenuModel", "モデルファイル", ModelGone),
                   noSlash("MenuUKModel", "モデルファイル(UK)", "model/duck/duck_uk.pmd", ModelGone)}},
        CheckCase{"a model and an include file not below the base folder",
                  [](AccessoryDefinition& d) {
                      d.menuModel = QStringLiteral("/model/duck/gone.pmd");
                      // Reported after the model and with its own consequence: a missing include
                      // file stops the definition from loading, while a missing model only leaves
                      // the accessory unseen.
                      d.includeFile = QStringLiteral("/def/gone.sui");
                  },
                  {},
                  {notFound("MenuModel", "モデルファイル", "/model/duck/gone.pmd", ModelGone),
                   notFound("IncludeFile", "include設定", "/def/gone.sui", IncludeGone)}},
        CheckCase{"a folder where the model should be is no model",
                  [](AccessoryDefinition& d) { d.menuModel = QStringLiteral("/model/duck"); },
                  {},
                  {notFound("MenuModel", "モデルファイル", "/model/duck", ModelGone)}},
        CheckCase{"an include file without the leading slash; no include file is fine",
                  [](AccessoryDefinition& d) { d.includeFile = QStringLiteral("duck_extra.sui"); },
                  {},
                  {noSlash("IncludeFile", "include設定", "duck_extra.sui", IncludeGone)}},
        CheckCase{"no include file", [](AccessoryDefinition& d) { d.includeFile = QString(); }, {}, {}},
        CheckCase{"an icon not in material/ui/accessory",
                  [](AccessoryDefinition& d) { d.menuIcon = QStringLiteral("duck_icon2"); },
                  {},
                  {noIcon("duck_icon2")}},
        CheckCase{
            "an empty icon",
            [](AccessoryDefinition& d) { d.menuIcon = QString(); },
            {},
            {{QStringLiteral("MenuIcon"),
              QStringLiteral("icon (MenuIcon) が空です。メニューにアイコンが表示されません。「...」ボタンでアイコンの "
                             "mat ファイルを選んでください。")}}},
        CheckCase{"without a base folder nothing is looked up",
                  [](AccessoryDefinition& d) {
                      // With no folder to search in, the icon and the include file named next
                      // cannot be called missing. Both would be findings if a base folder were
                      // set.
                      d.rootFolder = QString();
                      d.menuIcon = QStringLiteral("gone");
                      d.includeFile = QStringLiteral("/def/gone.sui");
                  },
                  {},
                  {}}),
    ByLabel());

// The icon when a picture is given for it, and the translated names. A usable picture removes the
// need for an existing .mat, but not the need for an icon name that files can be written under.
INSTANTIATE_TEST_SUITE_P(
    IconAndNames, Checks,
    ::testing::Values(
        CheckCase{"a readable picture: the icon's .mat is made by the run",
                  [](AccessoryDefinition& d) {
                      d.menuIcon = QStringLiteral("new_icon");
                      // The picture is written here, while the case runs, because the base folder
                      // does not exist when the table is built.
                      d.iconPicture = pictureIn(d);
                  },
                  {},
                  {}},
        CheckCase{
            "an icon name that leads out of the base folder, with a picture",
            [](AccessoryDefinition& d) {
                // The picture is fine, so the finding belongs to MenuIcon. It quotes the refusal
                // of the path rules, and no further finding says that the .mat is missing.
                d.menuIcon = QStringLiteral("../duck");
                d.iconPicture = pictureIn(d);
            },
            {},
            {{QStringLiteral("MenuIcon"),
              QStringLiteral("icon (MenuIcon) の「../duck」ではアイコンのファイルを書き出せません (icon "
                             "\"../duck\" はベースパスの外を指すため使えません)。実行は何も書き出さずに止まります。"
                             "アイコン名を直してください。")}}},
        CheckCase{"translations pass the name's rules, each naming its language",
                  [](AccessoryDefinition& d) {
                      // Three languages and two findings: the French name passes. Both findings
                      // have the same field, Names, so only the label with the language code tells
                      // them apart.
                      d.localizedNames = {{QStringLiteral("de_de"), QStringLiteral("Die \"Ente\"")},
                                          {QStringLiteral("ja_jp"), QStringLiteral("アヒル\t")},
                                          {QStringLiteral("fr_fr"), QStringLiteral("Canard")}};
                  },
                  {},
                  {quote("Names", "name [de_de Deutsch]", "Die \"Ente\""),
                   control("Names", "name [ja_jp 日本語]", "アヒル\\t")}}),
    ByLabel());

TEST(Checks, APictureThatCannotBeReadIsNamedWithTheReason)
{
    TempFolder temp;
    AccessoryDefinition def = checkedDefinition(temp.file(QStringLiteral("mod")));
    def.menuIcon = QStringLiteral("new_icon");
    // Two ways to fail that must read alike to the user: a file that is not there and a file that
    // is no picture. The first is never written.
    for (const QString& name : {QStringLiteral("missing.png"), QStringLiteral("broken.png")}) {
        SCOPED_TRACE(name.toStdString());
        // Outside the base folder, which is allowed for a picture. The path has to be set before
        // the next step writes to it.
        def.iconPicture = temp.file(name);
        if (name == QStringLiteral("broken.png"))
            writeBytes(def.iconPicture, "not a picture");
        const QList<Finding> findings = checkDefinition(def, TwoTrucks);
        // One finding and no more: the icon's missing .mat is not reported on top of the picture.
        ASSERT_EQ(findings.size(), 1);
        EXPECT_EQ(findings[0].field, QStringLiteral("IconPicture"));
        // The path is shown with the system's separators, so the expected text converts it as
        // well.
        const QString start = QStringLiteral("icon の画像: 画像 \"%1\" を読み込めません。")
                                  .arg(QDir::toNativeSeparators(def.iconPicture));
        const QString end
            = QStringLiteral(" 実行してもアイコンのファイル (.mat・.tobj・.dds) は書き出されません。画像を選び"
                             "直すか、外してください。");
        EXPECT_TRUE(findings[0].text.startsWith(start)) << findings[0].text.toStdString();
        EXPECT_TRUE(findings[0].text.endsWith(end)) << findings[0].text.toStdString();
        // The reason stands between the two fixed parts and its wording is left open, so the test
        // only asks that something is there.
        EXPECT_GT(findings[0].text.size(), start.size() + end.size()) << "the reason is missing";
    }
}

// Only a line that should be an attribute needs a colon. Comments, @include and blank lines are
// passed over, and a block comment reaches across lines, so the check has to remember whether one
// is open.
INSTANTIATE_TEST_SUITE_P(
    ExtraLines, Checks,
    ::testing::Values(CheckCase{"attributes, comments of every kind, @include and blank lines pass",
                                [](AccessoryDefinition& d) {
                                    // "with no colon" passes only because the line before it opens
                                    // a block that the line after it closes; on its own it would
                                    // be a finding.
                                    d.extendSetting = {
                                        QStringLiteral("data_ux: 1"),
                                        QStringLiteral("  # a note"),
                                        QStringLiteral("// a note"),
                                        QStringLiteral("/* a block"),
                                        QStringLiteral("with no colon"),
                                        QStringLiteral("ends here */"),
                                        QStringLiteral("/* one line */"),
                                        QStringLiteral("@include \"more.sui\""),
                                        QStringLiteral("\t "),
                                        QString(),
                                    };
                                },
                                {},
                                {}},
                      CheckCase{"lines without a colon, also after a closed block",
                                [](AccessoryDefinition& d) {
                                    // The block on the second line closes where it opened, so the
                                    // third line is checked again. The comment still counts as a
                                    // line, which is why the findings are at 1 and 3.
                                    d.extendSetting = {QStringLiteral("data_ux 1"), QStringLiteral("/* x */"),
                                                       QStringLiteral("\tcoll_type 2")};
                                },
                                {},
                                {extraLine(1, "data_ux 1"), extraLine(3, "\\tcoll_type 2")}}),
    ByLabel());

// Each entry is judged on its own line. The same truck with and without blanks is not a repeat, as
// the texts differ. "scania.r_2016_blackx" fails because its second part has 13 characters.
// Entries that the path rules refuse are each reported, although a run would already stop at the
// first.
INSTANTIATE_TEST_SUITE_P(
    TruckList, Checks,
    ::testing::Values(CheckCase{"empty entries, each with its line",
                                [](AccessoryDefinition&) {},
                                {QStringLiteral("daf.xf"), QString(), QString()},
                                {emptyTruck(2), emptyTruck(3)}},
                      CheckCase{"an entry given twice is found at its second line, once",
                                [](AccessoryDefinition&) {},
                                {QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("daf.xf"),
                                 QStringLiteral("daf.xf")},
                                {sameTruck(3, "daf.xf", 1), sameTruck(4, "daf.xf", 1)}},
                      CheckCase{"blanks around an entry, and that entry without them, are not the same",
                                [](AccessoryDefinition&) {},
                                {QStringLiteral(" daf.xf\t"), QStringLiteral("daf.xf")},
                                {blanks(1, " daf.xf\\t")}},
                      CheckCase{"entries that are not brand.model",
                                [](AccessoryDefinition&) {},
                                {QStringLiteral("DAF.XF"), QStringLiteral("daf"), QStringLiteral("a.b.c"),
                                 QStringLiteral("daf.xf-105"), QStringLiteral("scania.r_2016_blackx")},
                                {notATruck(1, "DAF.XF"), notATruck(2, "daf"), notATruck(3, "a.b.c"),
                                 notATruck(4, "daf.xf-105"), notATruck(5, "scania.r_2016_blackx")}},
                      CheckCase{"an entry the path rules refuse names the line the run would stop at",
                                [](AccessoryDefinition&) {},
                                {QStringLiteral("daf.xf"), QStringLiteral(".."), QStringLiteral("man\ttgx")},
                                {stopsTheRun(2, "..", "トラック \"..\" はベースパスの外を指すため使えません"),
                                 stopsTheRun(3, "man\\ttgx",
                                             "パスに無効な文字が含まれています: トラック \"man\\ttgx\" の「\\t」")}}),
    ByLabel());

// --- the accessory type in the installed game -------------------------------------------

namespace {

std::optional<Finding> typeMissing(const char* type, int count, const char* trucks)
{
    // Wrapped in an optional to match the result of checkTypeInGame(), where no value means
    // nothing was found. count has to agree with the trucks listed, each counted once.
    return Finding{
        QStringLiteral("AccType"),
        QStringLiteral("アクセ種類 (AccType) の「%1」のフォルダが、ゲームの次のトラックにありません (%2 台): "
                       "%3。そのトラックにはこの種類の取り付け位置がなく、アクセサリはおそらく表示"
                       "されません。種類を確かめるか、「種類のあるトラックだけ」(コマンドラインでは "
                       "--only-with-type) で書き出してください。前の実行がそのトラックに書き出したファイルは、削除"
                       "するかどうか尋ねます。")
            .arg(QString::fromUtf8(type))
            .arg(count)
            .arg(QString::fromUtf8(trucks))};
}

} // namespace

// A table of its own, since this check needs the game's folders and gives at most one finding,
// unlike checkDefinition().
struct TypeInGameCase {
    const char* label;
    // An empty string is a case of its own: with no type there is nothing to look for.
    const char* type;
    // The trucks to write for, in list order. They may repeat and may include trucks that the game
    // does not have.
    QStringList trucks;
    std::optional<Finding> expected;
};

// Does for this table what the overload for CheckCase does for the other one.
void PrintTo(const TypeInGameCase& c, std::ostream* os)
{
    *os << c.label;
}

class TypeInGame : public ::testing::TestWithParam<TypeInGameCase> {};

TEST_P(TypeInGame, NamesTheGamesTrucksWithoutAFolderForTheType)
{
    const TypeInGameCase& c = GetParam();
    // The three trucks differ on purpose: one has both types, one has only beacon, and one is
    // known but has no folder at all. An empty list is not the same as a truck missing here: the
    // first lacks every type, the second is passed over.
    const GameAccessoryTypes game{
        {QStringLiteral("daf.xd"), {QStringLiteral("beacon"), QStringLiteral("toyhang")}},
        {QStringLiteral("man.tgx"), {QStringLiteral("beacon")}},
        {QStringLiteral("volvo.fh16"), {}},
    };
    // Needs no base folder or files, as this check looks only at the type and the two lists.
    AccessoryDefinition def;
    // Set even when empty, to replace whatever type a new definition starts with.
    def.accType = QString::fromUtf8(c.type);
    EXPECT_EQ(checkTypeInGame(def, c.trucks, game), c.expected);
}

// The second case traced for toyhang: volvo.fh16 lacks it, my.truck is not in the game and is
// skipped, daf.xd has it, man.tgx lacks it, and the second volvo.fh16 is already counted. That
// leaves two trucks, named in the order of the list.
INSTANTIATE_TEST_SUITE_P(
    Table, TypeInGame,
    ::testing::Values(
        TypeInGameCase{
            "every truck has it", "beacon", {QStringLiteral("daf.xd"), QStringLiteral("man.tgx")}, std::nullopt},
        TypeInGameCase{"in list order, each once, trucks the game does not know left alone",
                       "toyhang",
                       {QStringLiteral("volvo.fh16"), QStringLiteral("my.truck"), QStringLiteral("daf.xd"),
                        QStringLiteral("man.tgx"), QStringLiteral("volvo.fh16")},
                       typeMissing("toyhang", 2, "volvo.fh16, man.tgx")},
        TypeInGameCase{"one truck", "beacon", {QStringLiteral("volvo.fh16")}, typeMissing("beacon", 1, "volvo.fh16")},
        TypeInGameCase{"no type: nothing to look for", "", {QStringLiteral("volvo.fh16")}, std::nullopt},
        TypeInGameCase{"no trucks", "beacon", {}, std::nullopt}),
    ByLabel());
