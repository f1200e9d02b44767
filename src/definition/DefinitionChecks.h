#pragma once
// The checks before a run: what the game will not take from these values and
// this truck list, and what the mod's folder lacks. Each finding is a warning
// for the mod maker; none of them stops a run by itself.

#include "definition/AccessoryDefinition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Finding {
    QString field; // the objectName of the control that holds the value; "TruckList" for the list
    QString text;  // one line: the field, its value, what the game will do, the fix

    bool operator==(const Finding&) const = default;
};

// The findings in the window's order of the fields, the truck list last.
// What the writer refuses on its own (no base folder, no internal name) is no
// finding; the files below the base folder are looked up only when it is set.
// A truck entry the path rules refuse is a finding, because the run would
// stop there with the earlier trucks' files already written.
QList<Finding> checkDefinition(const AccessoryDefinition& def, const QStringList& trucks);

// The accessory types that the installed game offers for each truck it
// knows: truck id -> the sub-folders of its accessory/ folder.
using GameAccessoryTypes = QHash<QString, QStringList>;

// With the installed game as the source of the trucks: one finding naming
// the trucks of the list that the game knows and that have no folder for the
// accessory type, where the accessory will probably not show. Nothing when
// there is no such truck, or no type to look for.
std::optional<Finding> checkTypeInGame(const AccessoryDefinition& def, const QStringList& trucks,
                                       const GameAccessoryTypes& gameTypes);
