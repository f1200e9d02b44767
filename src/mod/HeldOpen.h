// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether another program holds a file open so that it cannot be replaced:
// on Windows the running game keeps its mods' packages open.

#include <QString>

// Windows: the file is open elsewhere without leave to share it. Other
// systems replace an open file all the same: always false there.
bool isHeldOpenElsewhere(const QString& path);
