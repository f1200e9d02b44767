// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unit names that the definition files already in a base folder declare:
// the game refuses a whole mod in which two files declare one unit, so a
// unit a run makes that a file it does not write declares too (another
// project's, a hand-written one) is a finding before the run.

#include "definition/Accessory.h"
#include "definition/Finding.h"

#include <QList>
#include <QString>

// One finding per accessory of the plan and other file (by its slot and
// name, whatever its truck), naming the unit, the file the run writes and
// the other file, and counting the further trucks where the same happens.
// Field: Token. Only the files the run does not write are read, so a base
// folder of the run's own files costs a listing.
QList<Finding> checkUnitNamesInBase(const QString& baseFolder, const QList<PlannedAccessory>& plan);
