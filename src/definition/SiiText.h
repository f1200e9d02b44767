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

// Whether bytes are a definition file this program wrote, in any version and
// with any values, for the internal name and type of def on this truck: its
// first line says so and its unit is named for them.
bool isDefinitionWrittenFor(const QByteArray& bytes, const AccessoryDefinition& def, const QString& truck);

// Whether a file's bytes hold the same definition as text (siiText's): equal
// bytes, or equal but for the version in our first line, so that a file an
// earlier release wrote with the same values is no older than the project.
bool sameDefinitionText(const QByteArray& file, const QByteArray& text);
