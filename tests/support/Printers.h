// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable values in failure messages: GoogleTest otherwise prints a QString
// as its raw two-byte units.

#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"

#include <QString>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const AccessoryDefinition& d, std::ostream* os);
void PrintTo(const Finding& f, std::ostream* os);
