// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TruckListNames.h"

TruckListNames truckListNames(Game game)
{
    // ETS2's names are those of the time when there was only one game.
    if (game == Game::Ats)
        return {QStringLiteral("TrucksATS.txt"), QStringLiteral("UserTrucksATS.txt")};
    return {QStringLiteral("Trucks.txt"), QStringLiteral("UserTrucks.txt")};
}
