// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What keeps an accessory from sitting well in a truck's cabins: no place
// for its slot in some or all of them, a model that cannot be found or
// read, a model far from its own origin (it floats or sinks wherever it is
// put), a model that cuts into the cabin at its place.

#include "cabin/CabinPlacement.h"
#include "definition/Finding.h"

#include <QList>

// A model whose nearest point lies further than this from its origin floats
// above, sinks below or stands beside every place it is put at (metres).
inline constexpr float maxOriginDistance = 0.05f;
// A model that touches the cabin is not cutting into it: the model is
// shrunk by this much on every side, about its box's centre, before its
// triangles are tested against the cabin's (metres).
inline constexpr float cutTolerance = 0.005f;

// The findings of one truck's placement, in this order: the models that
// cannot be read, the places missing, the model's distance from its origin,
// the cuts. A text that speaks of a model alone (not of the truck) is the
// same for every truck, so a list over many trucks can drop repeats.
QList<Finding> cabinFindings(const TruckCabinPlacement& placement);

// How far the model's nearest point lies from its origin, per axis: 0 where
// the box spans the origin, else the signed gap (positive: the box lies on
// the positive side).
ModelVector originGap(const GameModel& model);

// The first of the accessory's triangles, placed at the place, that crosses
// one of the cabin's triangles in the parts the variant shows; nullopt when
// none does. The accessory is shrunk by cutTolerance first.
struct CabinCut {
    int cabinPiece = -1;
    ModelVector at; // where, in the cabin's space
};
std::optional<CabinCut> cutIntoCabin(const GameModel& cabin, int variant, const GameModel& accessory,
                                     const ModelLocator& place);
