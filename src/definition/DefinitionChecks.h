#pragma once
// The checks before a run: what the game will not take from these values and
// this truck list, and what the mod's folder lacks. Each finding is a warning
// for the mod maker; none of them stops a run by itself.

#include "definition/AccessoryDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Finding {
    QString field; // the objectName of the control that holds the value; "TruckList" for the list
    QString text;  // one line: the field, its value, what the game will do, the fix

    bool operator==(const Finding&) const = default;
};

// The findings in the window's order of the fields, the truck list last.
// What the writer refuses on its own (no base folder, no internal name) is no
// finding; the files below the base folder are looked up only when it is set.
// A truck entry the path rules refuse is a finding, because the run would
// stop there with the earlier trucks' files already written. A truck, type
// or name that Windows cannot make a file or folder of is a finding on every
// system.
QList<Finding> checkDefinition(const AccessoryDefinition& def, const QStringList& trucks);

// A value as it stands in a one-line finding: control characters written as
// escapes (\t, \n, \r, \uXXXX), so that a finding never breaks a line.
QString shownInFinding(const QString& value);
