// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/AccessoryFields.h"

#include "definition/UnitKinds.h"

#include <QHash>

#include <functional>
#include <optional>

namespace {

using Getter = std::function<QString(const AccessoryDefinition&)>;
using Setter = std::function<bool(AccessoryDefinition&, const QString&)>;

// One per-truck value as a pair of closures over text. The table below holds one under each field
// name, and the functions at the end find it by that name and call get or set on the definition
// they were handed. A setter tests the text first and assigns last, so a false return leaves the
// definition as it was.
struct FieldAccess {
    Getter get;
    Setter set;
    bool list = false;
};

// The closures keep the pointer to member, not a definition, so one entry serves whichever
// definition is passed in. A text has no wrong form here: the setter takes anything, the empty
// text included.
FieldAccess text(QString AccessoryDefinition::*member)
{
    return {[member](const AccessoryDefinition& def) { return def.*member; },
            [member](AccessoryDefinition& def, const QString& value) {
                def.*member = value;
                return true;
            }};
}

// Both ends of 0 to max are accepted. With max 50, "50" is set, while "51", "-1", "abc" and the
// empty text return false; a number too large for an int fails in toInt. Nothing is brought to the
// nearest end here.
FieldAccess number(qint32 AccessoryDefinition::*member, qint32 max)
{
    return {[member](const AccessoryDefinition& def) { return QString::number(def.*member); },
            [member, max](AccessoryDefinition& def, const QString& value) {
                bool ok = false;
                const int parsed = value.toInt(&ok);
                if (!ok || parsed < 0 || parsed > max)
                    return false;
                def.*member = parsed;
                return true;
            }};
}

// Exactly "1" or "0": "true" or " 1" is refused rather than read as off.
FieldAccess flag(bool AccessoryDefinition::*member)
{
    return {
        [member](const AccessoryDefinition& def) { return def.*member ? QStringLiteral("1") : QStringLiteral("0"); },
        [member](AccessoryDefinition& def, const QString& value) {
            if (value != u"1" && value != u"0")
                return false;
            def.*member = value == u"1";
            return true;
        }};
}

// The items a, an empty one and b read as "a\n\nb" and come back as three. A list of one empty
// item reads as the empty text, just as an empty list does, and so comes back empty.
FieldAccess list(QStringList AccessoryDefinition::*member)
{
    return {[member](const AccessoryDefinition& def) { return (def.*member).join(u'\n'); },
            [member](AccessoryDefinition& def, const QString& value) {
                // split on an empty text would give one empty item, so the empty text is turned
                // into an empty list by hand.
                def.*member = value.isEmpty() ? QStringList() : value.split(u'\n');
                return true;
            },
            true};
}

// A missing key reads as the empty text, and setting the empty text removes the key. No empty
// entry is stored this way, so a cleared value compares equal to one that was not there.
FieldAccess physics(const QString& key)
{
    return {[key](const AccessoryDefinition& def) { return def.physics.value(key); },
            [key](AccessoryDefinition& def, const QString& value) {
                if (value.isEmpty())
                    def.physics.remove(key);
                else
                    def.physics.insert(key, value);
                return true;
            }};
}

FieldAccess kind()
{
    return {[](const AccessoryDefinition& def) { return unitKindName(def.kind); },
            [](AccessoryDefinition& def, const QString& value) {
                const std::optional<UnitKind> kind = unitKindFromName(value);
                if (!kind)
                    return false;
                def.kind = *kind;
                return true;
            }};
}

// names keeps the order of the add calls, which the hash does not. A name must be added once: a
// second add would list it twice while the hash kept the later entry.
struct Table {
    QStringList names;
    QHash<QString, FieldAccess> access;

    void add(const QString& name, FieldAccess field)
    {
        names.append(name);
        access.insert(name, std::move(field));
    }
};

const Table& table()
{
    // Built on the first call and constant from then on, so the reference that truckValueFields
    // returns stays valid.
    static const Table fields = [] {
        using D = AccessoryDefinition;
        Table t;
        t.add(QStringLiteral("MenuName"), text(&D::menuName));
        t.add(QStringLiteral("MenuPrice"), number(&D::menuPrice, MenuPriceMax));
        t.add(QStringLiteral("MenuUnlock"), number(&D::menuUnlock, MenuUnlockMax));
        t.add(QStringLiteral("MenuIcon"), text(&D::menuIcon));
        t.add(QStringLiteral("MenuAftermarket"), flag(&D::menuAftermarket));
        t.add(QStringLiteral("MenuModel"), text(&D::menuModel));
        t.add(QStringLiteral("UKEnabled"), flag(&D::ukEnabled));
        t.add(QStringLiteral("MenuUKModel"), text(&D::menuUkModel));
        t.add(QStringLiteral("ExtendSetting"), list(&D::extendSetting));
        t.add(QStringLiteral("IncludeFile"), text(&D::includeFile));
        t.add(QStringLiteral("Token"), text(&D::token));
        t.add(QStringLiteral("Kind"), kind());
        t.add(QStringLiteral("ExteriorModel"), text(&D::exteriorModel));
        t.add(QStringLiteral("ExteriorUKModel"), text(&D::exteriorUkModel));
        t.add(QStringLiteral("Coll"), text(&D::coll));
        t.add(QStringLiteral("Look"), text(&D::look));
        t.add(QStringLiteral("Variant"), text(&D::variant));
        t.add(QStringLiteral("SuitableFor"), list(&D::suitableFor));
        t.add(QStringLiteral("UiPath"), text(&D::uiPath));
        t.add(QStringLiteral("UiDrawableTexturePath"), text(&D::uiDrawableTexturePath));
        t.add(QStringLiteral("UiDrawableSize"), text(&D::uiDrawableSize));
        t.add(QStringLiteral("HangingToy"), flag(&D::hangingToy));
        t.add(QStringLiteral("KeyOrder"), list(&D::keyOrder));
        t.add(QStringLiteral("LocaleKey"), text(&D::localeKey));
        t.add(QStringLiteral("UnitName"), text(&D::ownUnitName));
        // A key that both physics sub-units have gets one field, at its place in the toy's list,
        // because both kinds keep their values in the same physics map.
        QStringList keys;
        for (const SubUnit* unit : {&toyPhysics(), &patchPhysics()}) {
            for (const SubUnitKey& key : unit->keys) {
                if (!keys.contains(key.key))
                    keys.append(key.key);
            }
        }
        for (const QString& key : keys)
            t.add(QStringLiteral("Physics.") + key, physics(key));
        return t;
    }();
    return fields;
}

} // namespace

const QStringList& truckValueFields()
{
    return table().names;
}

bool isTruckValueField(const QString& field)
{
    return table().access.contains(field);
}

bool isListField(const QString& field)
{
    const auto found = table().access.constFind(field);
    return found != table().access.cend() && found->list;
}

QString fieldText(const AccessoryDefinition& def, const QString& field)
{
    const auto found = table().access.constFind(field);
    return found == table().access.cend() ? QString() : found->get(def);
}

bool setFieldText(AccessoryDefinition& def, const QString& field, const QString& text)
{
    const auto found = table().access.constFind(field);
    // An unknown name stops at the first test, before found is dereferenced; otherwise the
    // setter's own answer is passed on.
    return found != table().access.cend() && found->set(def, text);
}
