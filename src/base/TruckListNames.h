// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file names of each game's truck lists in the program's folder: the
// list the program ships (refreshed from the server for ETS2 only) and the
// user's own.

#include "base/Game.h"

#include <QString>

struct TruckListNames {
    QString list;     // Trucks.txt, TrucksATS.txt
    QString userList; // UserTrucks.txt, UserTrucksATS.txt
};

TruckListNames truckListNames(Game game);
