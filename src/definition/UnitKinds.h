// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's accessory unit kinds, the keys of the nameless physics
// sub-units (a hanging toy's, a patch's) and the forms their values take in
// SII text: the one table that the text, the checks and the project file read.

#include "definition/AccessoryDefinition.h"

#include <QList>
#include <QString>

#include <optional>

// The class name the unit is written with ("accessory_addon_int_data").
QString unitKindName(UnitKind kind);
std::optional<UnitKind> unitKindFromName(QStringView name);
// Every kind, in the order of the enum.
const QList<UnitKind>& unitKinds();

// How a value stands in SII text: a number (0.35, -15), a tuple of two or
// three numbers, each with the game's optional f suffix ("(0.0, -0.008f,
// 0.0)"), a quoted string (written with its quotes added), or a token
// (aftermarket, a look's name).
enum class ValueForm { Number, Pair, Triple, String, Token };

bool hasValueForm(QStringView text, ValueForm form);
// text as the unit holds it: a string quoted, anything else as it stands.
QString siiValue(const QString& text, ValueForm form);
// The form in words, for a finding: "数値 (例: 0.35)".
QString valueFormText(ValueForm form);

struct SubUnitKey {
    QString key;
    ValueForm form;
};

// A nameless sub-unit of the file: its class, its name, and how the unit
// points at it ("data[]: .tag.phys_data").
struct SubUnit {
    QString className;
    QString name;
    QString pointerKey;
    QList<SubUnitKey> keys; // in the order they are written; every one is required
};

const SubUnit& toyPhysics();
const SubUnit& patchPhysics();
// The sub-unit the definition writes: the patch's for a patch, a hanging
// toy's for an interior accessory or an accessory that is one; else none.
const SubUnit* subUnitOf(const AccessoryDefinition& def);
// The form of a physics key in either sub-unit; none for an unknown key.
std::optional<ValueForm> physicsKeyForm(const QString& key);

// The token the unit name starts with: the token, else the internal name.
QString unitToken(const AccessoryDefinition& def);
