// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Boxes to draw: a test's own cabins and toys, with flat outward normals.

#include "cabin/CabinScene.h"

#include <QRgb>
#include <QVector3D>

SceneMesh boxMesh(const QVector3D& min, const QVector3D& max, QRgb colour, bool highlighted = false);

// How a pixel of the picture is judged: tinted by the highlight, or the grey of the test cabins.
bool isHighlightTinted(QRgb pixel);
bool isGreyish(QRgb pixel);
