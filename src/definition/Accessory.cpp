// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/Accessory.h"

#include "definition/AccessoryFields.h"

QStringList accessoryTrucks(const Accessory& accessory, const QStringList& runTrucks)
{
    const AccessoryTrucks& trucks = accessory.trucks;
    if (trucks.choice == TruckChoice::Every)
        return runTrucks;
    const bool only = trucks.choice == TruckChoice::Only;
    QStringList chosen;
    for (const QString& truck : runTrucks) {
        // Comparing with only serves both remaining choices. With A chosen in a run of A and B,
        // Only keeps A (true == true) and AllBut keeps B (false == false). With nothing chosen,
        // Only keeps no truck and AllBut keeps them all; a chosen truck outside the run has no
        // effect.
        if (trucks.chosen.contains(truck) == only)
            chosen.append(truck);
    }
    return chosen;
}

AccessoryDefinition resolve(const Accessory& accessory, const QString& truck)
{
    AccessoryDefinition resolved = accessory.values;
    const auto own = accessory.trucks.values.constFind(truck);
    if (own == accessory.trucks.values.cend())
        return resolved;
    for (auto value = own->cbegin(); value != own->cend(); ++value)
        setFieldText(resolved, value.key(), value.value());
    // The picture is made into the accessory's own icon alone: a truck with
    // an icon of its own names a material that the mod must hold already.
    if (resolved.menuIcon != accessory.values.menuIcon)
        resolved.iconPicture.clear();
    return resolved;
}

bool setTruckValue(Accessory& accessory, const QStringList& trucks, const QString& field, const QString& text)
{
    // The text is tried on a throwaway copy first, so a refused field or value leaves the
    // accessory as it was for all the trucks.
    AccessoryDefinition probe = accessory.values;
    if (!isTruckValueField(field) || !setFieldText(probe, field, text))
        return false;
    for (const QString& truck : trucks)
        accessory.trucks.values[truck].insert(field, text);
    return true;
}

void resetTruckValue(Accessory& accessory, const QStringList& trucks, const QString& field)
{
    for (const QString& truck : trucks) {
        const auto own = accessory.trucks.values.find(truck);
        if (own == accessory.trucks.values.end())
            continue;
        own->remove(field);
        // An entry left empty would break the rule that a truck without values has none:
        // isDefault() would return false, and two otherwise equal accessories would compare as
        // different.
        if (own->isEmpty())
            accessory.trucks.values.erase(own);
    }
}

bool hasTruckValue(const Accessory& accessory, const QString& truck, const QString& field)
{
    const auto own = accessory.trucks.values.constFind(truck);
    return own != accessory.trucks.values.cend() && own->contains(field);
}

qsizetype truckValueCount(const Accessory& accessory)
{
    qsizetype count = 0;
    for (const TruckValues& values : accessory.trucks.values)
        count += values.size();
    return count;
}

QString accessoryLabel(const AccessoryDefinition& values)
{
    return values.accType + u'/' + values.accName;
}

QList<PlannedAccessory> planRun(const QList<Accessory>& accessories, const QStringList& runTrucks)
{
    QList<PlannedAccessory> plan;
    plan.reserve(accessories.size());
    for (const Accessory& accessory : accessories) {
        // An accessory that goes on no truck still gets its entry, with an empty truck list, so
        // positions in the plan match those in accessories.
        PlannedAccessory& planned = plan.emplace_back();
        // The values stay unresolved here, so that checkRun() can tell which truck definitions
        // differ from them.
        planned.values = accessory.values;
        planned.label = accessoryLabel(accessory.values);
        const QStringList trucks = accessoryTrucks(accessory, runTrucks);
        planned.trucks.reserve(trucks.size());
        for (const QString& truck : trucks)
            planned.trucks.append(TruckDefinition{truck, resolve(accessory, truck)});
    }
    return plan;
}
