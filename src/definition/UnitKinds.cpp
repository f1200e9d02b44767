// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/UnitKinds.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

// One table serves both directions, unitKindName and unitKindFromName, so what is written and what
// is recognised cannot drift apart. UTF-16 literals let the table be constexpr and be compared
// with a QStringView without a conversion.
struct KindName {
    UnitKind kind;
    const char16_t* name;
};

constexpr KindName KindNames[] = {
    {UnitKind::InteriorAddon, u"accessory_addon_int_data"},
    {UnitKind::Addon, u"accessory_addon_data"},
    {UnitKind::InteriorUi, u"accessory_addon_int_ui_data"},
    {UnitKind::Patch, u"accessory_addon_patch_data"},
};

// The game's numbers: a sign, digits with an optional fraction and
// exponent. In a tuple each may carry the f the game's own files use.
const QString NumberPattern = QStringLiteral(R"([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)");

// match finds a hit anywhere in the text, so the pattern has to bring its own ^ and $. Without
// them "abc1" would pass as a number.
bool matchesWhole(QStringView text, const QRegularExpression& pattern)
{
    return pattern.match(text).hasMatch();
}

// A size of 2 asks for a pair; any other size is taken as a triple.
bool isTuple(QStringView text, int size)
{
    // Each %1 in the two patterns is replaced by this component. "(0.5f, 1)" is a pair, spaces
    // being free inside the brackets, while "(1, 2, 3)" is refused as a pair and accepted as a
    // triple.
    static const QString component = NumberPattern + QStringLiteral("f?");
    static const QRegularExpression pair(QStringLiteral(R"(^\(\s*%1\s*,\s*%1\s*\)$)").arg(component));
    static const QRegularExpression triple(QStringLiteral(R"(^\(\s*%1\s*,\s*%1\s*,\s*%1\s*\)$)").arg(component));
    return matchesWhole(text, size == 2 ? pair : triple);
}

} // namespace

QString unitKindName(UnitKind kind)
{
    for (const KindName& entry : KindNames) {
        if (entry.kind == kind)
            return QString::fromUtf16(entry.name);
    }
    // A kind without a row in KindNames gives an empty name, which siiText would write as a unit
    // without a class.
    return {};
}

std::optional<UnitKind> unitKindFromName(QStringView name)
{
    for (const KindName& entry : KindNames) {
        // The comparison is exact, with no trimming and no change of case, so the caller cuts out
        // the bare class name first, as isDefinitionWrittenFor does.
        if (name == QStringView(entry.name))
            return entry.kind;
    }
    return std::nullopt;
}

const QList<UnitKind>& unitKinds()
{
    // This list is kept by hand beside KindNames: a new kind has to be entered in both.
    static const QList<UnitKind> kinds{UnitKind::InteriorAddon, UnitKind::Addon, UnitKind::InteriorUi, UnitKind::Patch};
    return kinds;
}

// Checks a text against a form without changing it. siiValue does no such check, so a text that
// fails here would still be written as it stands.
bool hasValueForm(QStringView text, ValueForm form)
{
    // The alternatives in NumberPattern sit in a group, so the anchors hold for both. "0.35",
    // ".5", "5." and "-1e3" pass; an empty text, "1.2.3" and "0.35f" do not, the f being allowed
    // in tuples alone.
    static const QRegularExpression number(QStringLiteral("^%1$").arg(NumberPattern));
    // One to twelve characters: an empty text fails, and so does "rope_material" with its
    // thirteen.
    static const QRegularExpression token(QStringLiteral("^[a-z0-9_]{1,12}$"));
    switch (form) {
    case ValueForm::Number:
        return matchesWhole(text, number);
    case ValueForm::Pair:
        return isTuple(text, 2);
    case ValueForm::Triple:
        return isTuple(text, 3);
    case ValueForm::String:
        // A quote would end the string early in the file, and a line break would split its line.
        // Tabs are refused too, as is every other character below the space. An empty text passes.
        return !text.contains(u'"') && std::none_of(text.begin(), text.end(), [](QChar c) { return c < u' '; });
    case ValueForm::Token:
        return matchesWhole(text, token);
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new form has no case.
    return false;
}

QString siiValue(const QString& text, ValueForm form)
{
    // Quotes are all that is added: nothing inside the text is escaped.
    return form == ValueForm::String ? u'"' + text + u'"' : text;
}

QString valueFormText(ValueForm form)
{
    // Tells the user what hasValueForm accepts, so a change of a rule there needs a change of the
    // text here.
    switch (form) {
    case ValueForm::Number:
        return QCoreApplication::translate("UnitKinds", "数値 (例: 0.35)");
    case ValueForm::Pair:
        return QCoreApplication::translate("UnitKinds", "2つの数値の組 (例: (512, 256))");
    case ValueForm::Triple:
        return QCoreApplication::translate("UnitKinds", "3つの数値の組 (例: (0.0, -0.008, 0.0))");
    case ValueForm::String:
        return QCoreApplication::translate("UnitKinds", "二重引用符と制御文字のない文字列");
    case ValueForm::Token:
        return QCoreApplication::translate("UnitKinds", "a～z・0～9・_ の12文字以内の名前");
    }
    return {};
}

// The order of the keys is the order subUnitText writes them in, and a key the definition has no
// value for is left out. The unit's name is written twice, after the pointer key and at the head
// of the sub-unit; both come from this one field, which keeps the pointer on its target.
const SubUnit& toyPhysics()
{
    using F = ValueForm;
    static const SubUnit unit{QStringLiteral("physics_toy_data"),
                              QStringLiteral(".tag.phys_data"),
                              QStringLiteral("data[]"),
                              {
                                  {QStringLiteral("phys_model"), F::String},
                                  {QStringLiteral("phys_model_coll"), F::String},
                                  {QStringLiteral("phys_model_variant"), F::Token},
                                  {QStringLiteral("phys_model_look"), F::Token},
                                  {QStringLiteral("toy_type"), F::String},
                                  {QStringLiteral("toy_mass"), F::Number},
                                  {QStringLiteral("linear_damping"), F::Number},
                                  {QStringLiteral("linear_stiffness"), F::Number},
                                  {QStringLiteral("locator_hook_offset"), F::Triple},
                                  {QStringLiteral("rope_width"), F::Number},
                                  {QStringLiteral("rope_length"), F::Number},
                                  {QStringLiteral("rope_hook_offset"), F::Triple},
                                  {QStringLiteral("rope_toy_offset"), F::Triple},
                                  {QStringLiteral("rope_resolution"), F::Number},
                                  {QStringLiteral("rope_linear_density"), F::Number},
                                  {QStringLiteral("position_iterations"), F::Number},
                                  {QStringLiteral("node_damping"), F::Number},
                                  {QStringLiteral("rope_material"), F::String},
                              }};
    return unit;
}

const SubUnit& patchPhysics()
{
    using F = ValueForm;
    // linear_stiffness stands in the toy's list as well. A key shared by the two must have the
    // same form in both, because physicsKeyForm looks a key up without knowing the kind.
    static const SubUnit unit{QStringLiteral("physics_patch_data"),
                              QStringLiteral(".patch.phys_data"),
                              QStringLiteral("data"),
                              {
                                  {QStringLiteral("material"), F::String},
                                  {QStringLiteral("area_density"), F::Number},
                                  {QStringLiteral("linear_stiffness"), F::Number},
                                  {QStringLiteral("drag_coefficient"), F::Number},
                                  {QStringLiteral("lift_coefficient"), F::Number},
                                  {QStringLiteral("aero_model_type"), F::String},
                                  {QStringLiteral("x_res"), F::Number},
                                  {QStringLiteral("y_res"), F::Number},
                                  {QStringLiteral("x_size"), F::Number},
                                  {QStringLiteral("y_size"), F::Number},
                              }};
    return unit;
}

// The pointer leads to a static object, so the caller must not delete it and may keep it.
const SubUnit* subUnitOf(const AccessoryDefinition& def)
{
    // A patch has its sub-unit whatever hangingToy says. The flag counts for the two addon kinds
    // alone: an InteriorUi accessory with it set still gets nullptr, and siiText then writes
    // neither pointer nor sub-unit.
    if (def.kind == UnitKind::Patch)
        return &patchPhysics();
    if (def.hangingToy && (def.kind == UnitKind::InteriorAddon || def.kind == UnitKind::Addon))
        return &toyPhysics();
    return nullptr;
}

std::optional<ValueForm> physicsKeyForm(const QString& key)
{
    // The toy's keys are searched first and the first hit wins: "rope_width" gives Number from the
    // toy's list, "area_density" is found in the patch's, and an unknown key gives nullopt.
    for (const SubUnit* unit : {&toyPhysics(), &patchPhysics()}) {
        for (const SubUnitKey& entry : unit->keys) {
            if (entry.key == key)
                return entry.form;
        }
    }
    return std::nullopt;
}

QString unitToken(const AccessoryDefinition& def)
{
    // The token, when set, takes the place of the internal name at the front of the unit's name.
    // nameKey goes on using accName, so setting a token leaves the localisation key as it was.
    return def.token.isEmpty() ? def.accName : def.token;
}
