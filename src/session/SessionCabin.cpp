// SPDX-License-Identifier: GPL-3.0-or-later
// The accessory in the cabins of the run's trucks: the placement and its
// findings on the files the game will see with the mod.

#include "session/Session.h"

#include "base/TrinketeerError.h"
#include "cabin/CabinFindings.h"

#include <QCoreApplication>

namespace {

GameMount mountForCabins(const QString& folder)
{
    if (folder.isEmpty())
        throw TrinketeerError(QCoreApplication::translate("Session",
                                                          "インストールされたゲームが見つからないため、車内を確かめられ"
                                                          "ません。ゲームのフォルダを指定してください。"));
    return mountGame(folder);
}

} // namespace

std::vector<TruckCabinPlacement> Session::cabinPlacements(const Accessory& accessory, const QStringList& trucks) const
{
    GameMount mount = mountForCabins(gameFolder());
    CabinFiles files(project_.definition.rootFolder, mount);
    std::vector<TruckCabinPlacement> placements;
    placements.reserve(std::size_t(trucks.size()));
    for (const QString& truck : trucks)
        placements.push_back(placeInCabins(files, resolve(accessory, truck), truck));
    return placements;
}

QList<Finding> Session::cabinFindings(const QList<Accessory>& chosen, const QStringList& trucks) const
{
    const GameTruckSource* source = gameTruckSource();
    const bool anyInside = std::any_of(chosen.cbegin(), chosen.cend(), [](const Accessory& accessory) {
        return isInteriorAccessory(accessory.values);
    });
    if (source == nullptr || !source->isRead() || !anyInside)
        return {};
    QList<Finding> findings;
    try {
        // One mount for every accessory: the game's archives are read once.
        GameMount mount = mountForCabins(gameFolder());
        CabinFiles files(project_.definition.rootFolder, mount);
        for (const Accessory& accessory : chosen) {
            for (const QString& truck : accessoryTrucks(accessory, trucks)) {
                const AccessoryDefinition def = resolve(accessory, truck);
                if (!isInteriorAccessory(def))
                    continue;
                for (const Finding& finding : placeInCabins(files, def, truck).findings) {
                    if (!findings.contains(finding))
                        findings.append(finding);
                }
            }
        }
    } catch (const TrinketeerError&) {
        // The reading of the game already says what keeps it from being read.
    }
    return findings;
}
