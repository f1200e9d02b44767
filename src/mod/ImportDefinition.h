// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One accessory definition file of a mod read into the flat values of one
// truck, so that writing them again gives the same units, keys and values
// in the same order: the keys we know become values, the others extra lines,
// and the order they stood in is kept (AccessoryDefinition::keyOrder).

#include "definition/AccessoryDefinition.h"
#include "mod/ImportReport.h"
#include "mod/ModSiiReader.h"

#include <QList>
#include <QString>

#include <optional>

// The place of a definition file: def/vehicle/truck/<truck>/accessory/<slot>/<fileName>.sii.
struct DefinitionPlace {
    QString path; // the game path, for the notes
    QString truck;
    QString slot;
    QString fileName; // without .sii
};

// The file's values for its truck: the accessory's internal name and type
// from its place; a name "@@key@@" gives localeKey (menuName keeps the name
// as written). Nothing, with a note, for a file that holds no accessory or
// more than one. What is not carried, or carried otherwise, is noted.
std::optional<AccessoryDefinition> importDefinition(const ModSiiFile& file, const DefinitionPlace& place,
                                                    QList<ImportNote>& notes);
