// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/LocalizedNames.h"
#include "definition/SiiText.h"
#include "support/CaseNames.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// Checks the list of game languages and the way an accessory's name reaches the game in each of
// them. While no language has a name of its own, the definition carries the menu name; as soon as
// one has, it carries a key between "@@" marks, and the locale files map that key to text. The key
// is built from the accessory's name and type, and must be unique for each such pair, because it
// also names the locale file.
TEST(LocalizedNames, TheGamesFortyThreeFoldersWithTheirOwnSpellings)
{
    const QString expected = QStringLiteral(
        "bg_bg ca_es cs_cz da_dk de_de el_gr en_gb en_us es_es es_la et_ee eu_es fi_fi fr_ca fr_fr gl_es hr_hr hu_hu "
        "it_it ja_jp ka_ge ko_kr lt_lt lv_lv mk_mk nl_nl no_no pl_pl pl_si pt_br pt_pt ro_ro ru_ru sk_sk sl_sl sr_sp "
        "sr_sr sv_se tr_tr uk_uk vi_vn zh_cn zh_tw");
    QStringList folders;
    QStringList names;
    for (const GameLanguage& language : gameLanguages()) {
        folders.append(language.folder);
        EXPECT_FALSE(language.ownName.isEmpty()) << language.folder.toStdString();
        // Every list shows these names: no two folders may read alike.
        EXPECT_FALSE(names.contains(language.ownName)) << language.ownName.toStdString();
        names.append(language.ownName);
    }
    // Joining the folders compares their order along with their spelling, so a language added,
    // dropped or moved fails here.
    EXPECT_EQ(folders.join(u' '), expected);
    EXPECT_EQ(languageOwnName(QStringLiteral("sr_sp")), QStringLiteral("Srpski (latinica)"));
    EXPECT_EQ(languageOwnName(QStringLiteral("sr_sr")), QStringLiteral("Српски (ћирилица)"));
    EXPECT_EQ(languageOwnName(QStringLiteral("ja_jp")), QStringLiteral("日本語"));
    // An unknown folder yields an empty name, not the folder itself.
    EXPECT_EQ(languageOwnName(QStringLiteral("xx_xx")), QString());
}

struct KeyCase {
    const char* label;
    const char* accName;
    const char* accType;
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.label;
}

class NameKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NameKey, IsMadeOfTheNameAndTheTypeInKeyCharactersOnly)
{
    AccessoryDefinition def;
    def.accName = QString::fromUtf8(GetParam().accName);
    def.accType = QString::fromUtf8(GetParam().accType);
    const QString key = nameKey(def);
    EXPECT_EQ(key, QString::fromUtf8(GetParam().key));
    // Checked apart from the expected key, so a new row whose expectation holds a forbidden
    // character fails as well.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9_]+$")).match(key).hasMatch());
}

// Lower-case letters and digits stay, an underscore is doubled, and any other character becomes
// "_" and its code in four hex digits: "D" is _0044 and "-" is _002d. The two parts are joined by
// "_x_", which is all that is left when both are empty.
INSTANTIATE_TEST_SUITE_P(Table, NameKey,
                         ::testing::Values(KeyCase{"plain", "duck", "toyhang", "duck_x_toyhang"},
                                           KeyCase{"underscores doubled", "duck_l", "l_pillow", "duck__l_x_l__pillow"},
                                           KeyCase{"other characters by their code", "Duck-1", "toyhang",
                                                   "_0044uck_002d1_x_toyhang"},
                                           KeyCase{"Japanese", "アヒル", "toyhang", "_30a2_30d2_30eb_x_toyhang"},
                                           KeyCase{"empty", "", "", "_x_"}),
                         ByLabel());

TEST(LocalizedNames, KeysDifferWhereverTheUnitNamesDo)
{
    // Pairs that a plain join with '_' would give one key.
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("duck_l"), QStringLiteral("pillow")}, {QStringLiteral("duck"), QStringLiteral("l_pillow")},
        {QStringLiteral("duck_x"), QStringLiteral("toy")},    {QStringLiteral("duck"), QStringLiteral("x_toy")},
        {QStringLiteral("duck_"), QStringLiteral("x_toy")},   {QStringLiteral("duck_x_"), QStringLiteral("toy")},
        {QStringLiteral("a_0041"), QStringLiteral("b")},      {QStringLiteral("aA"), QStringLiteral("b")},
    };
    // A set drops duplicates, so two pairs sharing a key would leave it smaller than the list.
    // Doubling is what keeps them apart: "a_0041" gives a__0041 while "aA" gives a_0041, and
    // "duck_x" with "toy" gives duck__x_x_toy against duck_x_x__toy.
    QSet<QString> keys;
    for (const auto& [name, type] : pairs) {
        AccessoryDefinition def;
        def.accName = name;
        def.accType = type;
        keys.insert(nameKey(def));
    }
    EXPECT_EQ(keys.size(), pairs.size());
}

TEST(LocalizedNames, TheDefinitionNamesTheKeyOnlyWhenALanguageHasAName)
{
    // The type is not set here, so the "toyhang" in the keys below is the definition's default.
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Rubber duck");
    EXPECT_EQ(definitionName(def), QStringLiteral("Rubber duck"));
    EXPECT_TRUE(siiText(def, QStringLiteral("daf.xf")).contains("\t\tname: \"Rubber duck\"\r\n"));

    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Gummiente"));
    EXPECT_EQ(definitionName(def), QStringLiteral("@@duck_x_toyhang@@"));
    EXPECT_TRUE(siiText(def, QStringLiteral("daf.xf")).contains("\t\tname: \"@@duck_x_toyhang@@\"\r\n"));
    EXPECT_EQ(localizedName(def, QStringLiteral("de_de")), QStringLiteral("Gummiente"));
    // A language without a name of its own falls back to the menu name, even when another language
    // has one.
    EXPECT_EQ(localizedName(def, QStringLiteral("ja_jp")), QStringLiteral("Rubber duck"));
    EXPECT_EQ(localeFileGamePath(def, QStringLiteral("de_de")),
              QStringLiteral("locale/de_de/local_module.duck_x_toyhang.sii"));
}

TEST(LocalizedNames, TheLocaleFileIsOneLocalizationUnit)
{
    // The name holds "%1" and a lone "%" on purpose: it must come out as typed, and not be taken
    // for a placeholder while the text is put together.
    EXPECT_EQ(localeFileText(QStringLiteral("duck_x_toyhang"), QStringLiteral("アヒル %1 100%")),
              QByteArray("SiiNunit\r\n"
                         "{\r\n"
                         "localization_db : .localization\r\n"
                         "{\r\n"
                         "\tkey[]: \"duck_x_toyhang\"\r\n"
                         "\tval[]: \"アヒル %1 100%\"\r\n"
                         "}\r\n"
                         "}\r\n"));
}
