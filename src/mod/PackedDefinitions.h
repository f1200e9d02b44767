// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The accessory's own definition files among a package's files
// (def/vehicle/truck/<truck>/accessory/<type>/<name>.sii), and whether they
// are what a run with the project's values would write now.

#include "definition/AccessoryDefinition.h"
#include "mod/PackageContents.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PackedDefinition {
    QString truck;
    PackedFile file;
};

// In the package's order. A blank truck's files are not among them: the
// package leaves them out.
QList<PackedDefinition> packedDefinitions(const AccessoryDefinition& def, const PackageContents& contents);

// The files (paths on the disk) whose values differ from what a run with def
// would write for their truck now, in the package's order: the version in
// our first line is no value, so an upgrade alone outdates nothing. A file
// that cannot be read counts as differing.
QStringList outdatedDefinitions(const AccessoryDefinition& def, const PackageContents& contents);
