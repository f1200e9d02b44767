// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks that the unit kinds and the project's many accessories add:
// each kind's keys present and no key of another kind, the physics values in
// their forms, and unit names and files that two accessories would share.

#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionChecks.h"
#include "definition/Finding.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PlannedAccessory;

// What the definition's kind needs and refuses, in the form's order.
QList<Finding> checkKindValues(const AccessoryDefinition& def);

// Two accessories (or one accessory's value for a truck) that make one unit
// name, or one file, or one icon from different pictures: one finding per
// pair, naming both.
QList<Finding> checkSharedNames(const QList<PlannedAccessory>& plan);

// The checks before the run of a plan. One accessory with the same values
// on every truck is checked as checkDefinition checks it; with more, each
// finding about a value names its accessory ("<slot>/<name>: …"), and one
// about a truck's own value its trucks too; unit names and files that two
// of them share are findings.
QList<Finding> checkRun(const QList<PlannedAccessory>& plan, const QStringList& runTrucks,
                        const QList<TruckLine>& lines = {});
