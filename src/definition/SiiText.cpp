// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SiiText.h"

#include "definition/DefinitionPaths.h"
#include "definition/LocalizedNames.h"
#include "definition/UnitKinds.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace {

// The first line says which program wrote the file; the version follows it.
const QString HeaderLine = QStringLiteral("SiiNunit\t\t# Made by Trinketeer");
const QString VersionMark = QStringLiteral(" Ver ");
const QString UnitSeparator = QStringLiteral(" : ");
const QString PhysicsPrefix = QStringLiteral("Physics.");

class TextLines {
public:
    void line(int indent, const QString& content)
    {
        text_ += QString(indent, u'\t');
        text_ += content;
        text_ += QStringLiteral("\r\n");
    }
    // "key: value", with a string's quotes.
    void value(const QString& key, const QString& value, ValueForm form = ValueForm::String)
    {
        line(2, key + QStringLiteral(": ") + siiValue(value, form));
    }
    const QString& text() const { return text_; }

private:
    QString text_;
};

void subUnitText(TextLines& out, const AccessoryDefinition& def)
{
    const SubUnit* sub = subUnitOf(def);
    if (!sub)
        return;
    out.line(1, sub->className + UnitSeparator + sub->name);
    out.line(1, QStringLiteral("{"));
    // A mod's own order first, then the keys it did not name, in ours.
    QStringList written;
    for (const QString& entry : def.keyOrder) {
        if (!entry.startsWith(PhysicsPrefix))
            continue;
        const QString key = entry.sliced(PhysicsPrefix.size());
        const auto found = std::find_if(sub->keys.cbegin(), sub->keys.cend(),
                                        [&key](const SubUnitKey& known) { return known.key == key; });
        const auto value = def.physics.constFind(key);
        if (found == sub->keys.cend() || value == def.physics.cend() || written.contains(key))
            continue;
        out.value(key, *value, found->form);
        written.append(key);
    }
    for (const SubUnitKey& key : sub->keys) {
        if (const auto value = def.physics.constFind(key.key);
            value != def.physics.cend() && !written.contains(key.key))
            out.value(key.key, *value, key.form);
    }
    out.line(1, QStringLiteral("}"));
}

// An extra line as the unit holds it; a directive goes at the start of its
// line, where alone the game takes it.
void extraLine(TextLines& out, const QString& extra)
{
    out.line(extra.startsWith(u'@') ? 0 : 2, extra);
}

// The accessory unit's keys, each with the lines it writes, in our order.
struct KeyLines {
    QString key;
    QStringList lines;
    bool always; // written whatever its value
};

QList<KeyLines> unitKeyLines(const AccessoryDefinition& def)
{
    QList<KeyLines> keys;
    auto add = [&keys](const QString& key, const QString& value, ValueForm form, bool always) {
        if (always || !value.isEmpty())
            keys.append({key, {key + QStringLiteral(": ") + siiValue(value, form)}, always});
    };
    using F = ValueForm;
    add(QStringLiteral("name"), definitionName(def), F::String, true);
    add(QStringLiteral("price"), QString::number(def.menuPrice), F::Number, true);
    if (def.kind != UnitKind::Patch)
        add(QStringLiteral("unlock"), QString::number(def.menuUnlock), F::Number, true);
    add(QStringLiteral("icon"), def.menuIcon, F::String, true);
    if (def.menuAftermarket)
        add(QStringLiteral("part_type"), QStringLiteral("aftermarket"), F::Token, false);
    add(QStringLiteral("interior_model"), def.menuModel, F::String, true);
    if (def.ukEnabled)
        add(QStringLiteral("interior_model_uk"), def.menuUkModel, F::String, true);
    add(QStringLiteral("exterior_model"), def.exteriorModel, F::String, false);
    if (def.ukEnabled)
        add(QStringLiteral("exterior_model_uk"), def.exteriorUkModel, F::String, false);
    add(QStringLiteral("coll"), def.coll, F::String, false);
    add(QStringLiteral("look"), def.look, F::Token, false);
    add(QStringLiteral("variant"), def.variant, F::Token, false);
    if (!def.suitableFor.isEmpty()) {
        KeyLines& suitable = keys.emplace_back(KeyLines{QStringLiteral("suitable_for[]"), {}, false});
        for (const QString& truckUnit : def.suitableFor)
            suitable.lines.append(QStringLiteral("suitable_for[]: ") + siiValue(truckUnit, F::String));
    }
    if (def.kind == UnitKind::InteriorUi) {
        add(QStringLiteral("ui_path"), def.uiPath, F::String, true);
        add(QStringLiteral("ui_drawable_texture_path"), def.uiDrawableTexturePath, F::String, true);
        add(QStringLiteral("ui_drawable_size"), def.uiDrawableSize, F::Pair, true);
    }
    if (const SubUnit* sub = subUnitOf(def))
        add(sub->pointerKey, sub->name, F::Token, def.kind == UnitKind::Patch); // a patch always has its sub-unit
    return keys;
}

// The accessory unit's keys in a mod's own order (keyOrder): each key where
// the order names it, a list's items one per mention, "*" the next extra
// line; what the order does not name follows, but for a key we always write,
// which a mod's file without it keeps without it.
void orderedUnitText(TextLines& out, const AccessoryDefinition& def)
{
    QList<KeyLines> keys = unitKeyLines(def);
    qsizetype nextExtra = 0;
    auto takeLine = [&keys](const QString& key) -> std::optional<QString> {
        for (KeyLines& entry : keys) {
            if (entry.key == key && !entry.lines.isEmpty())
                return entry.lines.takeFirst();
        }
        return std::nullopt;
    };
    for (const QString& entry : def.keyOrder) {
        if (entry == u"*") {
            if (nextExtra < def.extendSetting.size())
                extraLine(out, def.extendSetting[nextExtra++]);
            continue;
        }
        if (entry.startsWith(PhysicsPrefix))
            continue;
        if (const std::optional<QString> line = takeLine(entry))
            out.line(2, *line);
    }
    for (const KeyLines& entry : keys) {
        if (entry.always)
            continue;
        for (const QString& line : entry.lines)
            out.line(2, line);
    }
    for (; nextExtra < def.extendSetting.size(); ++nextExtra)
        extraLine(out, def.extendSetting[nextExtra]);
}

// The accessory unit's keys in our order, the models after a blank line,
// then the extra lines: what earlier versions wrote, byte for byte.
void fixedUnitText(TextLines& out, const AccessoryDefinition& def)
{
    for (const KeyLines& entry : unitKeyLines(def)) {
        if (entry.key == u"interior_model")
            out.line(0, QString());
        for (const QString& line : entry.lines)
            out.line(2, line);
    }
    for (const QString& extra : def.extendSetting)
        extraLine(out, extra);
}

} // namespace

QString unitName(const AccessoryDefinition& def, const QString& truck)
{
    if (!def.ownUnitName.isEmpty())
        return def.ownUnitName;
    return unitToken(def) + u'.' + truck + u'.' + def.accType;
}

QByteArray siiText(const AccessoryDefinition& def, const QString& truck)
{
    // Values go in literally: the game reads them as they stand, and the mod
    // maker may have put escapes of the game's own into them on purpose.
    TextLines out;
    out.line(0, HeaderLine + VersionMark + QStringLiteral(TRINKETEER_VERSION));
    out.line(0, QStringLiteral("{"));
    out.line(1, unitKindName(def.kind) + UnitSeparator + unitName(def, truck));
    out.line(1, QStringLiteral("{"));
    if (def.keyOrder.isEmpty())
        fixedUnitText(out, def);
    else
        orderedUnitText(out, def);
    out.line(1, QStringLiteral("}"));
    subUnitText(out, def);
    // The game takes the directive only at the very start of a line and
    // without a colon: an indented "@include:" would be silently ignored.
    if (!def.includeFile.isEmpty())
        out.line(0, QStringLiteral("@include ") + QStringLiteral("\"") + def.includeFile + u'"');
    out.line(0, QStringLiteral("}"));
    return out.text().toUtf8();
}

QString ownDefinitionTruck(const QString& accType, const QString& accName, const QString& name, const QByteArray& bytes)
{
    const QString truck = definitionFileTruck(accType, accName, name);
    const QList<QByteArray> lines = bytes.first(std::min<qsizetype>(bytes.size(), 4096)).split('\n');
    if (truck.isEmpty() || lines.size() < 4)
        return {};
    auto line = [&lines](qsizetype i) {
        QByteArray text = lines[i];
        if (text.endsWith('\r'))
            text.chop(1);
        return QString::fromUtf8(text);
    };
    if (!line(0).startsWith(HeaderLine))
        return {};
    // Whatever kind the unit was written as. A unit of a token of its own is
    // not told by this rule (the record knows no token): only its bytes,
    // unchanged, show it is ours, so a hand-edited one is never removed.
    const QString unit = line(2);
    const qsizetype separator = unit.indexOf(UnitSeparator);
    if (separator <= 1 || !unit.startsWith(u'\t') || !unitKindFromName(QStringView(unit).sliced(1, separator - 1)))
        return {};
    AccessoryDefinition def;
    def.accType = accType;
    def.accName = accName;
    const bool ours = QStringView(unit).sliced(separator + UnitSeparator.size()) == unitName(def, truck);
    return ours ? truck : QString();
}

bool sameDefinitionText(const QByteArray& file, const QByteArray& text)
{
    if (file == text)
        return true;
    // Everything after our first line, when the bytes start with it; the
    // version is a comment to the game, the rest of the line with it.
    const QByteArray header = (HeaderLine + VersionMark).toUtf8();
    auto afterHeader = [&header](const QByteArray& bytes) -> std::optional<QByteArrayView> {
        if (!bytes.startsWith(header))
            return std::nullopt;
        const qsizetype end = bytes.indexOf('\n', header.size());
        if (end < 0)
            return std::nullopt;
        return QByteArrayView(bytes).sliced(end + 1);
    };
    const std::optional<QByteArrayView> fileRest = afterHeader(file);
    const std::optional<QByteArrayView> textRest = afterHeader(text);
    return fileRest && textRest && *fileRest == *textRest;
}
