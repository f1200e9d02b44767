// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which files below a base folder something still uses, so that a file an
// earlier run wrote is never removed while the accessory being written, or
// any definition file in the mod, names it.

#include "definition/AccessoryDefinition.h"

#include <QStringList>

// Every definition file of the mod in baseFolder, by its name below it:
// def/vehicle/truck/<truck>/accessory/<slot>/<name>.sii.
QStringList definitionFilesBelow(const QString& baseFolder);

// Of candidates (absolute paths below baseFolder), those that nothing uses,
// in their order. A file is used when def names it (its icon's .mat, .tobj
// and .dds, the locale files of its name's key, anything its text mentions)
// or any definition file of the base folder does that is not itself among
// the unused candidates: its icon: value leads to the .mat, which leads to
// the .tobj it mentions, which leads to the .dds it mentions; its @@key@@
// to every locale file holding that key. A mention is read generously (the
// file's name anywhere in the text, in any case), so that a path written in
// any form the game accepts keeps its file.
QStringList unusedFiles(const QString& baseFolder, const QStringList& candidates, const AccessoryDefinition& def);
// The same for a run of several accessories: what any of defs names is used.
QStringList unusedFiles(const QString& baseFolder, const QStringList& candidates,
                        const QList<AccessoryDefinition>& defs);
