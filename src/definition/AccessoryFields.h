// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of an accessory that may be set per truck, each by the name the
// project file keeps it under, read and set as text: the one table through
// which values per truck are laid over an accessory's and kept in the file.

#include "definition/AccessoryDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

// The names of those values, in the order of the window's form: MenuName,
// MenuPrice, …, Token, Kind, ExteriorModel, …, then one "Physics.<key>" per
// key of the physics sub-units. The base folder, the internal name (file
// name), the type (slot), the icon's picture and the name's translations
// belong to the accessory as a whole and are not among them.
const QStringList& truckValueFields();
bool isTruckValueField(const QString& field);
// Whether the value is a list (extra lines, suitable_for[]): its text holds
// one item a line, joined by '\n'.
bool isListField(const QString& field);

// The value as text: numbers in decimal, flags "1" or "0", the kind by its
// unit class name, lists joined by '\n'. Empty for an unknown field.
QString fieldText(const AccessoryDefinition& def, const QString& field);
// Sets the value from such a text. False, with def unchanged, for an
// unknown field or a text that is no value of it (a price that is no number
// or outside its range, an unknown kind, a flag other than 1 or 0).
bool setFieldText(AccessoryDefinition& def, const QString& field, const QString& text);
