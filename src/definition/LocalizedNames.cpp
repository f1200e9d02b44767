// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/LocalizedNames.h"

#include <algorithm>

namespace {

// One piece of the key: a-z and 0-9 stay, '_' is doubled, anything else is
// '_' and four hex digits. No piece holds a lone '_' followed by 'x', which
// is how the joint of the two pieces is told apart.
QString keyPiece(const QString& value)
{
    // For example "My_hook 1" becomes "_004dy__hook_00201": the capital M and the space turn into
    // escapes, and the underscore is doubled. Since 'x' is no hex digit, an escape can never look
    // like the joint "_x_" that nameKey adds.
    QString piece;
    piece.reserve(value.size());
    // The loop goes by UTF-16 units, so a character outside the basic plane gives two escapes, one
    // for each surrogate. The width of 4 with '0' as fill keeps every escape the same length,
    // without which two values could run together into one key.
    for (const QChar c : value) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            piece += c;
        else if (c == u'_')
            piece += QStringLiteral("__");
        else
            piece += QStringLiteral("_%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return piece;
}

} // namespace

// The list is built on the first call and shared from then on, so the reference stays valid for
// callers to keep while the program runs.
const QList<GameLanguage>& gameLanguages()
{
    // Serbian has two folders, one per script, and each list must tell them
    // apart: sr_sp for the Latin script, sr_sr for the Cyrillic, each named
    // in its own script.
    static const QList<GameLanguage> languages{
        {QStringLiteral("bg_bg"), QStringLiteral("Български")},
        {QStringLiteral("ca_es"), QStringLiteral("Català")},
        {QStringLiteral("cs_cz"), QStringLiteral("Čeština")},
        {QStringLiteral("da_dk"), QStringLiteral("Dansk")},
        {QStringLiteral("de_de"), QStringLiteral("Deutsch")},
        {QStringLiteral("el_gr"), QStringLiteral("Ελληνικά")},
        {QStringLiteral("en_gb"), QStringLiteral("English (United Kingdom)")},
        {QStringLiteral("en_us"), QStringLiteral("English (United States)")},
        {QStringLiteral("es_es"), QStringLiteral("Español (España)")},
        {QStringLiteral("es_la"), QStringLiteral("Español (Latinoamérica)")},
        {QStringLiteral("et_ee"), QStringLiteral("Eesti")},
        {QStringLiteral("eu_es"), QStringLiteral("Euskara")},
        {QStringLiteral("fi_fi"), QStringLiteral("Suomi")},
        {QStringLiteral("fr_ca"), QStringLiteral("Français (Canada)")},
        {QStringLiteral("fr_fr"), QStringLiteral("Français (France)")},
        {QStringLiteral("gl_es"), QStringLiteral("Galego")},
        {QStringLiteral("hr_hr"), QStringLiteral("Hrvatski")},
        {QStringLiteral("hu_hu"), QStringLiteral("Magyar")},
        {QStringLiteral("it_it"), QStringLiteral("Italiano")},
        {QStringLiteral("ja_jp"), QStringLiteral("日本語")},
        {QStringLiteral("ka_ge"), QStringLiteral("ქართული")},
        {QStringLiteral("ko_kr"), QStringLiteral("한국어")},
        {QStringLiteral("lt_lt"), QStringLiteral("Lietuvių")},
        {QStringLiteral("lv_lv"), QStringLiteral("Latviešu")},
        {QStringLiteral("mk_mk"), QStringLiteral("Македонски")},
        {QStringLiteral("nl_nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("no_no"), QStringLiteral("Norsk")},
        {QStringLiteral("pl_pl"), QStringLiteral("Polski")},
        {QStringLiteral("pl_si"), QStringLiteral("Ślōnskŏ gŏdka")},
        {QStringLiteral("pt_br"), QStringLiteral("Português (Brasil)")},
        {QStringLiteral("pt_pt"), QStringLiteral("Português (Portugal)")},
        {QStringLiteral("ro_ro"), QStringLiteral("Română")},
        {QStringLiteral("ru_ru"), QStringLiteral("Русский")},
        {QStringLiteral("sk_sk"), QStringLiteral("Slovenčina")},
        {QStringLiteral("sl_sl"), QStringLiteral("Slovenščina")},
        {QStringLiteral("sr_sp"), QStringLiteral("Srpski (latinica)")},
        {QStringLiteral("sr_sr"), QStringLiteral("Српски (ћирилица)")},
        {QStringLiteral("sv_se"), QStringLiteral("Svenska")},
        {QStringLiteral("tr_tr"), QStringLiteral("Türkçe")},
        {QStringLiteral("uk_uk"), QStringLiteral("Українська")},
        {QStringLiteral("vi_vn"), QStringLiteral("Tiếng Việt")},
        {QStringLiteral("zh_cn"), QStringLiteral("简体中文")},
        {QStringLiteral("zh_tw"), QStringLiteral("繁體中文")},
    };
    return languages;
}

// Folder names are compared exactly, so "ja_JP" is not found and gives an empty string.
QString languageOwnName(const QString& folder)
{
    const QList<GameLanguage>& languages = gameLanguages();
    const auto found = std::find_if(languages.cbegin(), languages.cend(),
                                    [&](const GameLanguage& language) { return language.folder == folder; });
    return found == languages.cend() ? QString() : found->ownName;
}

QString languageFolder(Language language)
{
    // Every language other than Japanese ends at en_us, and a value added to Language would do so
    // too until it gets its own case here.
    return language == Language::Japanese ? QStringLiteral("ja_jp") : QStringLiteral("en_us");
}

QString nameKey(const AccessoryDefinition& def)
{
    // A key given by the mod is used unchanged, without the escaping of keyPiece, and goes in that
    // form into the definition, the locale file's name and its text.
    if (!def.localeKey.isEmpty())
        return def.localeKey;
    // The internal name "red_hook" with the type "toy" gives "red__hook_x_toy".
    return keyPiece(def.accName) + QStringLiteral("_x_") + keyPiece(def.accType);
}

QString definitionName(const AccessoryDefinition& def)
{
    // This asks whether there are entries, not whether they hold text. An entry with an empty name
    // still selects the key, and localizedName then supplies the menu name for that language.
    if (def.localizedNames.isEmpty())
        return def.menuName;
    return QStringLiteral("@@") + nameKey(def) + QStringLiteral("@@");
}

QString localizedName(const AccessoryDefinition& def, const QString& folder)
{
    // A folder without an entry and one with an empty name both come out empty here, so both fall
    // back. With only de_de set to "Haken" and the menu name "Hook", fr_fr gets "Hook".
    const QString name = def.localizedNames.value(folder);
    return name.isEmpty() ? def.menuName : name;
}

QString localeFileGamePath(const AccessoryDefinition& def, const QString& folder)
{
    // The key comes from nameKey, as in definitionName, so the file name and the definition's "@@"
    // reference agree.
    return QStringLiteral("locale/%1/local_module.%2.sii").arg(folder, nameKey(def));
}

// modLocaleHoldsKey recognises the project's own files by building this text with an empty value
// and comparing the bytes around it. After a change of layout here, files written earlier would
// count as someone else's and their key as already taken.
QByteArray localeFileText(const QString& key, const QString& value)
{
    // Both values are filled in by one arg call, so a "%1" or "%2" typed into a name stays as
    // typed.
    const QString text = QStringLiteral("SiiNunit\r\n"
                                        "{\r\n"
                                        "localization_db : .localization\r\n"
                                        "{\r\n"
                                        "\tkey[]: \"%1\"\r\n"
                                        "\tval[]: \"%2\"\r\n"
                                        "}\r\n"
                                        "}\r\n")
                             .arg(key, value);
    return text.toUtf8();
}
