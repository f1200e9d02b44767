// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ImportDefinition.h"

#include "definition/UnitKinds.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

using F = ValueForm;

// Entry in keyOrder that stands for one extra line. It is appended together with a line of
// extendSetting, so the n-th "*" belongs to the n-th extra line.
const QString Extra = QStringLiteral("*");

// True for the class of either sub-unit kind, whichever accessory the file holds; importDefinition
// decides later whether the sub-unit fits that accessory.
bool isPhysicsClass(const QString& className)
{
    return className == toyPhysics().className || className == patchPhysics().className;
}

// Takes the accessory unit's lines one at a time into the definition. A line whose key and value
// are understood sets a member and puts its key in keyOrder; the others go whole into
// extendSetting with a "*" in keyOrder. So each line leaves exactly one entry in the order, and no
// line of the unit is dropped. It serves one read() call and keeps only references, so the
// definition, place and notes must outlive it.
class UnitReader {
public:
    UnitReader(AccessoryDefinition& def, const DefinitionPlace& place, QList<ImportNote>& notes)
        : def_(def)
        , place_(place)
        , notes_(notes)
    {
    }

    // sub is the sub-unit that fits this unit's kind, or null. It is set before the first line
    // because take() accepts the data pointer only when there is one. def_.kind must be set
    // already: it decides which keys are known.
    void read(const ModSiiUnit& unit, const ModSiiUnit* sub)
    {
        sub_ = sub;
        for (const ModSiiLine& line : unit.lines)
            take(line);
    }

private:
    void note(ImportNoteKind kind, const QString& detail) { notes_.append({kind, place_.path, detail}); }
    // The line as it can be written again, such as "price: 100" for the key price and the value
    // 100.
    static QString lineText(const ModSiiLine& line)
    {
        // An include has no colon between its key and its value.
        if (line.key == u"@include")
            return QStringLiteral("@include ") + line.value;
        return line.key + QStringLiteral(": ") + line.value;
    }
    // Both appends belong together: one without the other would shift the later "*" entries
    // against their lines.
    void extra(const ModSiiLine& line)
    {
        def_.extendSetting.append(lineText(line));
        def_.keyOrder.append(Extra);
    }
    // Keeps the line but says so in a note, with its number in the file, such as "price: 060
    // (12)".
    void unreadable(const ModSiiLine& line)
    {
        note(ImportNoteKind::UnreadableValue, QStringLiteral("%1 (%2)").arg(lineText(line)).arg(line.line));
        extra(line);
    }
    // Called only after the value was accepted; a refused one has already left its "*" through
    // extra().
    void known(const QString& key) { def_.keyOrder.append(key); }

    // A string key's text, or nothing (the line kept as an extra line): an
    // empty string is kept as it stands too, since we write no empty optional key.
    std::optional<QString> string(const ModSiiLine& line, bool emptyWritten)
    {
        // Nothing comes back when the value is not a quoted string; a quoted one must still have
        // the form of a string.
        const std::optional<QString> text = quotedText(line.value);
        if (!text || !hasValueForm(*text, F::String)) {
            unreadable(line);
            return std::nullopt;
        }
        // With coll: "" the line is kept as an extra line and coll stays unset, whereas name: ""
        // counts as a value, since its caller passes emptyWritten as true.
        if (text->isEmpty() && !emptyWritten) {
            extra(line);
            return std::nullopt;
        }
        return text;
    }
    // When string() gives nothing it has already kept the line, so nothing more is done here;
    // adding the key as well would enter the line in the order twice.
    void stringInto(const ModSiiLine& line, QString& member, bool emptyWritten)
    {
        if (const std::optional<QString> text = string(line, emptyWritten)) {
            member = *text;
            known(line.key);
        }
    }
    // Accepts whole numbers from 0 to max, both included. One too large for an int fails in toInt
    // and is kept as an extra line like the others.
    void numberInto(const ModSiiLine& line, qint32& member, qint32 max)
    {
        bool ok = false;
        const int value = line.value.toInt(&ok);
        // Only a number as we write it: "060" or "+60" would come back as "60".
        if (!ok || value < 0 || value > max || QString::number(value) != line.value) {
            unreadable(line);
            return;
        }
        member = value;
        known(line.key);
    }
    // Tokens stand without quotes in the file, so the value is checked and stored as it is.
    void tokenInto(const ModSiiLine& line, QString& member)
    {
        if (!hasValueForm(line.value, F::Token)) {
            unreadable(line);
            return;
        }
        member = line.value;
        known(line.key);
    }

    // Sorts one line by its key. The tests run in order: includes first, then repeated keys, then
    // the known keys, some of them only for certain unit kinds. Whatever no branch takes ends as
    // an extra line without a note, since nothing of it is lost.
    void take(const ModSiiLine& line)
    {
        const QString& key = line.key;
        const bool list = key == u"suitable_for[]";
        // Before the repeat test, so that several includes within a unit are each kept without a
        // note.
        if (key == u"@include") {
            extra(line);
            return;
        }
        // An array's key stands once per item; the pointer at the sub-unit once.
        const bool array = key.endsWith(QLatin1String("[]")) && key != u"data[]";
        // The first one wins: after price: 100, a line price: 200 becomes an extra line and
        // menuPrice stays 100. A key counts as seen even when its value was refused.
        if (!array && seen_.contains(key)) {
            note(ImportNoteKind::RepeatedKey, key);
            extra(line);
            return;
        }
        seen_.append(key);
        const bool ui = def_.kind == UnitKind::InteriorUi;
        const bool patch = def_.kind == UnitKind::Patch;
        if (key == u"name") {
            stringInto(line, def_.menuName, true);
            // "@@toy_name@@" gives the key toy_name. A name with other text around the marks, or
            // with a space between them, is plain text and gives no key.
            static const QRegularExpression localised(QStringLiteral(R"(^@@([^@\s]+)@@$)"));
            if (const QRegularExpressionMatch match = localised.match(def_.menuName); match.hasMatch())
                def_.localeKey = match.captured(1);
        } else if (key == u"price") {
            numberInto(line, def_.menuPrice, MenuPriceMax);
        } else if (key == u"unlock" && !patch) {
            // A patch's unlock line falls through to the extra lines.
            numberInto(line, def_.menuUnlock, MenuUnlockMax);
        } else if (key == u"icon") {
            stringInto(line, def_.menuIcon, true);
        } else if (key == u"part_type" && line.value == u"aftermarket") {
            // Only the value aftermarket has a member; another part_type goes to the extra lines
            // with its value.
            def_.menuAftermarket = true;
            known(key);
        } else if (key == u"interior_model") {
            stringInto(line, def_.menuModel, true);
        } else if (key == u"interior_model_uk") {
            stringInto(line, def_.menuUkModel, true);
            def_.ukEnabled = true;
        } else if (key == u"exterior_model") {
            stringInto(line, def_.exteriorModel, false);
        } else if (key == u"exterior_model_uk") {
            stringInto(line, def_.exteriorUkModel, false);
            def_.ukEnabled = true;
        } else if (key == u"coll") {
            stringInto(line, def_.coll, false);
        } else if (key == u"look") {
            tokenInto(line, def_.look);
        } else if (key == u"variant") {
            tokenInto(line, def_.variant);
        } else if (list) {
            // Each item adds its own entry to the order, so items that stand apart in the file
            // keep their places.
            if (const std::optional<QString> text = string(line, false)) {
                def_.suitableFor.append(*text);
                def_.keyOrder.append(key);
            }
        } else if (ui && key == u"ui_path") {
            stringInto(line, def_.uiPath, true);
        } else if (ui && key == u"ui_drawable_texture_path") {
            stringInto(line, def_.uiDrawableTexturePath, true);
        } else if (ui && key == u"ui_drawable_size") {
            if (hasValueForm(line.value, F::Pair)) {
                def_.uiDrawableSize = line.value;
                known(key);
            } else {
                unreadable(line);
            }
        } else if (sub_ && (key == u"data[]" || key == u"data") && key == pointer().pointerKey
                   && line.value == pointer().name) {
            // The pointer counts as known only if its key and value are the ones this kind writes
            // and the sub-unit was found. Otherwise the line is kept as it stands. A patch has no
            // flag for it; for the other kinds hangingToy records that the pointer was there.
            def_.hangingToy = !patch;
            known(key);
        } else {
            extra(line);
        }
    }

    // The sub-unit the unit's kind points at.
    const SubUnit& pointer() const { return def_.kind == UnitKind::Patch ? patchPhysics() : toyPhysics(); }

    AccessoryDefinition& def_;
    const DefinitionPlace& place_;
    QList<ImportNote>& notes_;
    const ModSiiUnit* sub_ = nullptr;
    // The keys met so far in this unit, to find repeated ones.
    QStringList seen_;
};

// Each key's form and its entry in the key order.
struct SubKey {
    ValueForm form;
    // The key with "Physics." before it, which keeps it apart from a key of the same name in the
    // unit itself.
    QString orderEntry;
};

// Looks up by key what the sub-unit's list holds in order; the order itself comes from the file's
// lines.
QHash<QString, SubKey> formsOf(const SubUnit& kind)
{
    QHash<QString, SubKey> forms;
    for (const SubUnitKey& key : kind.keys)
        forms.insert(key.key, {key.form, QStringLiteral("Physics.") + key.key});
    return forms;
}

// The sub-unit's keys into the physics values, in their order.
void readSubUnit(const ModSiiUnit& unit, const SubUnit& kind, AccessoryDefinition& def, const DefinitionPlace& place,
                 QList<ImportNote>& notes)
{
    // Both tables are built once, on first use, and shared by later imports.
    static const QHash<QString, SubKey> toyForms = formsOf(toyPhysics());
    static const QHash<QString, SubKey> patchForms = formsOf(patchPhysics());
    // Compares addresses, not contents: kind must be the very object patchPhysics() returns, and a
    // copy of it would get the toy's table.
    const QHash<QString, SubKey>& forms = &kind == &patchPhysics() ? patchForms : toyForms;
    for (const ModSiiLine& line : unit.lines) {
        const auto known = forms.constFind(line.key);
        std::optional<QString> value;
        // value stays empty for an unknown key and for one already read, so the first of two wins.
        // Only string keys lose their quotes; the other forms are tested as written.
        if (known != forms.cend() && !def.physics.contains(line.key))
            value = known->form == F::String ? quotedText(line.value) : std::optional<QString>(line.value);
        // A sub-unit has no extra lines, so what cannot be read here is dropped and only the note
        // tells of it.
        if (!value || !hasValueForm(*value, known->form)) {
            notes.append({ImportNoteKind::SubUnitKeyLost, place.path,
                          QStringLiteral("%1: %2 (%3)").arg(line.key, line.value).arg(line.line)});
            continue;
        }
        def.physics.insert(line.key, *value);
        def.keyOrder.append(known->orderEntry);
    }
}

} // namespace

// Works in three steps: find the one accessory unit and its sub-unit, read both into the
// definition, then take the includes and note the unreadable lines. A file refused in the first
// step still leaves its notes.
std::optional<AccessoryDefinition> importDefinition(const ModSiiFile& file, const DefinitionPlace& place,
                                                    QList<ImportNote>& notes)
{
    auto note = [&](ImportNoteKind kind, const QString& detail) { notes.append({kind, place.path, detail}); };
    QList<const ModSiiUnit*> accessories;
    const ModSiiUnit* sub = nullptr;
    qsizetype subIndex = -1;
    for (qsizetype i = 0; i < file.units.size(); ++i) {
        const ModSiiUnit& unit = file.units[i];
        if (unitKindFromName(unit.className)) {
            // Points into file.units, which stays unchanged throughout the call.
            accessories.append(&unit);
        } else if (isPhysicsClass(unit.className) && unit.name.startsWith(u'.') && !sub) {
            // Only the first physics unit whose name starts with a dot is taken; a second is noted
            // as another unit.
            sub = &unit;
            subIndex = i;
        } else {
            note(ImportNoteKind::OtherUnitKind, unit.className + QStringLiteral(" : ") + unit.name);
        }
    }
    if (accessories.size() != 1) {
        if (accessories.isEmpty())
            note(ImportNoteKind::NoAccessoryUnit, QString());
        else
            note(ImportNoteKind::TwoAccessoryUnits, QString::number(accessories.size()));
        return std::nullopt;
    }
    const ModSiiUnit& unit = *accessories.first();
    AccessoryDefinition def;
    def.accType = place.slot;
    def.accName = place.fileName;
    def.kind = *unitKindFromName(unit.className);
    // Cleared so that only a line part_type: aftermarket sets it.
    def.menuAftermarket = false;
    // The order starts with the unit's opening, so that a unit of no key we
    // know is still written as the file has it, not in our order.
    def.keyOrder = {QStringLiteral("{")};

    // <token>.<truck>.<slot>; the truck may hold dots of its own.
    const QString suffix = u'.' + place.truck + u'.' + place.slot;
    // For the truck a.b and the slot toys the suffix is ".a.b.toys", so "x.a.b.toys" gives the
    // token x. The size test refuses a name that is the suffix alone, which would leave an empty
    // token.
    if (unit.name.endsWith(suffix) && unit.name.size() > suffix.size()) {
        const QString token = unit.name.first(unit.name.size() - suffix.size());
        if (token != place.fileName)
            def.token = token;
    } else {
        // The whole name is kept, since it cannot be built again from token, truck and slot.
        def.ownUnitName = unit.name;
        note(ImportNoteKind::UnitNameKept, unit.name);
    }

    // The sub-unit this kind can write: the patch's for a patch, a hanging
    // toy's for the others but a screen.
    const SubUnit& subKind = def.kind == UnitKind::Patch ? patchPhysics() : toyPhysics();
    // Class and name must both match, because the pointer is compared with that same fixed name.
    const bool subFits
        = sub && sub->className == subKind.className && sub->name == subKind.name && def.kind != UnitKind::InteriorUi;
    if (sub && !subFits)
        note(ImportNoteKind::OtherUnitKind, sub->className + QStringLiteral(" : ") + sub->name);
    // Comes before the sub-unit is read: it sets hangingToy, tested next, and its keys must
    // precede the "Physics." entries in keyOrder.
    UnitReader(def, place, notes).read(unit, subFits ? sub : nullptr);
    if (subFits && def.kind != UnitKind::Patch && !def.hangingToy)
        note(ImportNoteKind::SubUnitKeyLost, sub->className + QStringLiteral(" : ") + sub->name);
    if (subFits) {
        readSubUnit(*sub, subKind, def, place, notes);
        // The sub-unit is written after its unit, so one that came first in the file changes its
        // place.
        if (subIndex < file.units.indexOf(unit))
            note(ImportNoteKind::OrderChanged, sub->className);
    }
    if (def.kind == UnitKind::Patch && !subFits)
        note(ImportNoteKind::SubUnitAdded, patchPhysics().className);

    for (qsizetype i = 0; i < file.includes.size(); ++i) {
        const ModSiiInclude& include = file.includes[i];
        const std::optional<QString> target = quotedText(include.value);
        // Only the first include can be carried. If its value is not a quoted string it is lost,
        // and a second one does not take its place.
        if (i > 0 || !target) {
            note(ImportNoteKind::IncludeLost, include.value);
            continue;
        }
        def.includeFile = *target;
        // The include is written after the units: with two units, one that stood after the first
        // (unitsBefore 1) is noted, one after both is not.
        if (include.unitsBefore < file.units.size())
            note(ImportNoteKind::OrderChanged, QStringLiteral("@include"));
    }
    for (const ModSiiLine& line : file.unreadable)
        note(ImportNoteKind::UnreadableLine, QStringLiteral("%1 (%2)").arg(line.value).arg(line.line));
    return def;
}
