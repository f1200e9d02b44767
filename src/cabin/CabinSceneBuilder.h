// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cabin of the game as a scene to draw: the pieces of the parts a variant
// shows, and the accessory's model at each of the slot's places there,
// highlighted; and the camera at the driver's seat looking at the first place.

#include "cabin/CabinCamera.h"
#include "cabin/CabinPlacement.h"
#include "cabin/CabinScene.h"
#include "gamedata/GameModel.h"

#include <QMatrix4x4>

#include <vector>

// The pieces of the parts the variant shows (every part when the variant is
// not one of the model's), each a mesh at the given matrix.
std::vector<SceneMesh> modelMeshes(const GameModel& model, int variant, const QMatrix4x4& matrix,
                                   bool highlighted = false);

// Where the accessory's model goes at a place: moved to its position, turned by its rotation.
QMatrix4x4 placeMatrix(const ModelLocator& place);

// The cabin in the variant, with the accessory (when there is one) at every place.
CabinScene cabinScene(const GameModel& cabin, int variant, const GameModel* accessory,
                      const std::vector<SlotPlace>& places);

// From the driver's eye (the cabin's origin) towards the first place, or
// straight ahead when there is none.
CabinCamera driverSeatCamera(const std::vector<SlotPlace>& places);
