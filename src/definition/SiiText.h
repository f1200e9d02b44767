// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SII text of one accessory definition file for one truck: the exact
// bytes the game reads (UTF-8 without a byte-order mark, CR LF line ends).

#include "definition/AccessoryDefinition.h"

#include <QByteArray>
#include <QString>

// `AccName`.truck.`AccType`, the name the game knows the accessory unit by.
QString unitName(const AccessoryDefinition& def, const QString& truck);

QByteArray siiText(const AccessoryDefinition& def, const QString& truck);

// Whether a file's bytes hold the same definition as text (siiText's): equal
// bytes, or equal but for the version in our first line, so that a file an
// earlier release wrote with the same values is no older than the project.
bool sameDefinitionText(const QByteArray& file, const QByteArray& text);
// The one rule of "this is our definition file": the truck for which this
// program wrote the file of this name below the base folder (its place is
// def/vehicle/truck/<truck>/accessory/<accType>/<accName>.sii) with these
// bytes, in any version and with any values: its first line says so and its
// unit is named for that accessory and truck. Empty when any of it does not.
QString ownDefinitionTruck(const QString& accType, const QString& accName, const QString& name,
                           const QByteArray& bytes);
