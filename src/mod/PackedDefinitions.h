// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project's own definition files among a package's files
// (def/vehicle/truck/<truck>/accessory/<slot>/<file name>.sii, one per
// accessory and truck), and whether they are what a run with the project's
// values would write now.

#include "definition/Accessory.h"
#include "definition/AccessoryDefinition.h"
#include "mod/PackageContents.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PackedDefinition {
    QString truck;
    PackedFile file;
    qsizetype accessory = 0; // the accessory's place in the list the files were found for
};

// In the package's order. A blank truck's files are not among them: the
// package leaves them out. A file two accessories of one slot and file name
// would share is the first one's.
QList<PackedDefinition> packedDefinitions(const QList<Accessory>& accessories, const PackageContents& contents);
// The same for one accessory's values.
QList<PackedDefinition> packedDefinitions(const AccessoryDefinition& def, const PackageContents& contents);

// The files (paths on the disk) whose values differ from what a run would
// write for their truck now (each accessory resolved for that truck), in the
// package's order: the version in our first line is no value, so an upgrade
// alone outdates nothing. A file that cannot be read counts as differing. A
// file for a truck the accessory is set not to go on is no run's to write
// again; the checks before packing name it instead (checkMod).
QStringList outdatedDefinitions(const QList<Accessory>& accessories, const PackageContents& contents);
QStringList outdatedDefinitions(const AccessoryDefinition& def, const PackageContents& contents);
