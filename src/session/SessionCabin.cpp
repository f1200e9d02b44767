// SPDX-License-Identifier: GPL-3.0-or-later
// The accessory in the cabins of the run's trucks: the placement and its
// findings on the files the game will see with the mod.

#include "session/Session.h"

#include "base/TrinketeerError.h"
#include "cabin/CabinFindings.h"

#include <QCoreApplication>

std::vector<TruckCabinPlacement> Session::cabinPlacements(const QStringList& trucks) const
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        throw TrinketeerError(QCoreApplication::translate("Session",
                                                          "インストールされたゲームが見つからないため、車内を確かめられ"
                                                          "ません。ゲームのフォルダを指定してください。"));
    GameMount mount = mountGame(folder);
    CabinFiles files(project_.definition.rootFolder, mount);
    std::vector<TruckCabinPlacement> placements;
    placements.reserve(std::size_t(trucks.size()));
    for (const QString& truck : trucks)
        placements.push_back(placeInCabins(files, project_.definition, truck));
    return placements;
}

QList<Finding> Session::cabinFindings(const QStringList& trucks) const
{
    const GameTruckSource* source = gameTruckSource();
    if (source == nullptr || !source->isRead() || !isInteriorAccessory(project_.definition))
        return {};
    QList<Finding> findings;
    try {
        for (const TruckCabinPlacement& placement : cabinPlacements(trucks))
            for (const Finding& finding : placement.findings)
                if (!findings.contains(finding))
                    findings.append(finding);
    } catch (const TrinketeerError&) {
        // The reading of the game already says what keeps it from being read.
    }
    return findings;
}
