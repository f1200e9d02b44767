// SPDX-License-Identifier: GPL-3.0-or-later
// The labels the window shows beside the values, as the checks name them.
#include "definition/DefinitionChecks.h"

#include <QCoreApplication>

namespace {

// One row of the table that fieldLabel searches. field is compared with the whole field name, and
// text is either the source string for a translation lookup or, when translated is false, the
// label itself.
struct Label {
    const char16_t* field;
    const char* text;
    bool translated; // the game's own keys go by themselves in every language
};

// QT_TRANSLATE_NOOP only marks a string for extraction. The lookup happens in fieldLabel at each
// call, so a label follows the language loaded then, and the context here must match the one used
// there.
constexpr Label Labels[] = {
    {u"AccType", QT_TRANSLATE_NOOP("DefinitionChecks", "アクセ種類"), true},
    {u"AccName", QT_TRANSLATE_NOOP("DefinitionChecks", "内部アクセサリ名"), true},
    {u"MenuName", "name", false},
    {u"MenuPrice", "price", false},
    {u"MenuUnlock", "unlock", false},
    {u"MenuAftermarket", "aftermarket", false},
    {u"UKEnabled", QT_TRANSLATE_NOOP("DefinitionChecks", "UKモデル"), true},
    {u"ExtendSetting", QT_TRANSLATE_NOOP("DefinitionChecks", "追加設定"), true},
    {u"MenuIcon", "icon", false},
    {u"MenuModel", QT_TRANSLATE_NOOP("DefinitionChecks", "モデルファイル"), true},
    {u"MenuUKModel", QT_TRANSLATE_NOOP("DefinitionChecks", "モデルファイル(UK)"), true},
    {u"IncludeFile", QT_TRANSLATE_NOOP("DefinitionChecks", "include設定"), true},
    {u"Token", QT_TRANSLATE_NOOP("DefinitionChecks", "ユニット名のトークン"), true},
    {u"Kind", QT_TRANSLATE_NOOP("DefinitionChecks", "ユニットの種類"), true},
    {u"ExteriorModel", QT_TRANSLATE_NOOP("DefinitionChecks", "外装モデル"), true},
    {u"ExteriorUKModel", QT_TRANSLATE_NOOP("DefinitionChecks", "外装モデル(UK)"), true},
    {u"HangingToy", QT_TRANSLATE_NOOP("DefinitionChecks", "吊り下げ玩具"), true},
    {u"Coll", "coll", false},
    {u"Look", "look", false},
    {u"Variant", "variant", false},
    {u"SuitableFor", "suitable_for[]", false},
    {u"UiPath", "ui_path", false},
    {u"UiDrawableTexturePath", "ui_drawable_texture_path", false},
    {u"UiDrawableSize", "ui_drawable_size", false},
};

} // namespace

QString fieldLabel(const QString& field)
{
    for (const Label& label : Labels) {
        // The match is exact, case included. Untranslated texts are read as Latin-1, which holds
        // while they stay plain ASCII.
        if (field == QStringView(label.field))
            return label.translated ? QCoreApplication::translate("DefinitionChecks", label.text)
                                    : QString::fromLatin1(label.text);
    }
    // The prefix is 8 characters long, so "Physics.mass" would give "mass".
    if (field.startsWith(QLatin1String("Physics.")))
        return field.sliced(8);
    // A name without a row, such as "TruckList", is shown as it came.
    return field;
}
