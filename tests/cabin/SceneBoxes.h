// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Boxes to draw: a test's own cabins and toys, with flat outward normals.

#include "cabin/CabinScene.h"

#include <QRgb>
#include <QVector3D>

SceneMesh boxMesh(const QVector3D& min, const QVector3D& max, QRgb colour, bool highlighted = false);
