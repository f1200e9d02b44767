// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one definition with every value of the definition file set, for the
// tests that need them all: a file written from it, a project saved and read
// back, a window filled and reset.

#include "definition/AccessoryDefinition.h"

#include <QString>

// Below root. No value is at its default but the type (toyhang, which the
// game knows); the name carries a backslash and double quotes, the price and
// unlock are the spinners' ends, the extra lines start blank and indented.
// Neither a picture nor a translation: the file names the icon and the name
// as they are.
AccessoryDefinition fullDefinition(const QString& root);
