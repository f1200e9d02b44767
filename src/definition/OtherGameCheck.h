// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A base folder that already holds the other game's accessory definitions:
// most likely the project's game was switched by a slip, and a run would put
// one game's definitions into the other game's mod.

#include "base/Game.h"
#include "definition/Finding.h"

#include <QStringList>

#include <optional>

// The trucks of otherGameTrucks (the other game's lists) that have an
// accessory folder below baseFolder's def/vehicle/truck/, leaving out those
// that thisGameTrucks lists too (a truck both games know says nothing).
QStringList otherGameTrucksInBase(const QString& baseFolder, const QStringList& thisGameTrucks,
                                  const QStringList& otherGameTrucks);

// The finding for a run of game's definitions into such a folder; none when
// it holds no other game's truck.
std::optional<Finding> checkOtherGameInBase(const QString& baseFolder, Game game, const QStringList& thisGameTrucks,
                                            const QStringList& otherGameTrucks);
