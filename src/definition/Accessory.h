// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One accessory of a project: its values, the trucks of a run it goes on,
// and the values it sets for single trucks or groups of them. Everything
// that writes, checks or shows an accessory takes it resolved for one truck
// (resolve()): the accessory's values with that truck's own laid over them.

#include "definition/AccessoryDefinition.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Which trucks of a run the accessory goes on.
enum class TruckChoice { Every, Only, AllBut };

// A truck's own values: field name (AccessoryFields.h) -> its text.
using TruckValues = QMap<QString, QString>;

struct AccessoryTrucks {
    TruckChoice choice = TruckChoice::Every;
    QStringList chosen; // the trucks Only and AllBut name
    // truck -> the values set for it; a truck without any has no entry.
    QMap<QString, TruckValues> values;

    bool isDefault() const { return choice == TruckChoice::Every && chosen.isEmpty() && values.isEmpty(); }
    bool operator==(const AccessoryTrucks&) const = default;
};

struct Accessory {
    AccessoryDefinition values;
    AccessoryTrucks trucks;

    bool operator==(const Accessory&) const = default;
};

// The trucks of the run (in its order) that the accessory goes on.
QStringList accessoryTrucks(const Accessory& accessory, const QStringList& runTrucks);

// The accessory's values for truck: its own with the truck's laid over them.
// A truck's value that no longer reads as one (an unknown field) is passed over.
AccessoryDefinition resolve(const Accessory& accessory, const QString& truck);

// Sets a value for each of trucks. False, with nothing set, for a field
// that is not set per truck or a text that is no value of it.
bool setTruckValue(Accessory& accessory, const QStringList& trucks, const QString& field, const QString& text);
// The trucks return to the accessory's own value of field.
void resetTruckValue(Accessory& accessory, const QStringList& trucks, const QString& field);
// Whether truck has its own value of field.
bool hasTruckValue(const Accessory& accessory, const QString& truck, const QString& field);
// How many values the accessory sets per truck, counted once per truck and field.
qsizetype truckValueCount(const Accessory& accessory);

// One accessory of a run, resolved: its values, and the definition of each
// truck it goes on, in the run's order.
struct TruckDefinition {
    QString truck;
    AccessoryDefinition definition;
};
struct PlannedAccessory {
    AccessoryDefinition values;
    QString label; // accessoryLabel
    QList<TruckDefinition> trucks;
};
QList<PlannedAccessory> planRun(const QList<Accessory>& accessories, const QStringList& runTrucks);

// "<slot>/<file name>", which names an accessory for the user.
QString accessoryLabel(const AccessoryDefinition& values);
