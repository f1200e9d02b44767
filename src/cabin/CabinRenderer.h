// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a cabin scene into a picture of any size in software, with a depth
// buffer, so it works wherever a QImage does: on Qt's offscreen platform, in
// the CLI, under Wine. Surfaces are shaded from their normals and vertex
// colours; highlighted meshes are tinted, outlined, and shown faintly through
// whatever stands in front of them, so a toy sunk into the dashboard is seen.

#include "cabin/CabinCamera.h"
#include "cabin/CabinScene.h"

#include <QImage>
#include <QRgb>
#include <QSize>

// The colour highlighted meshes are tinted towards and outlined in.
inline constexpr QRgb HighlightColour = qRgb(255, 128, 0);

// An empty size gives a null picture.
QImage renderCabin(const CabinScene& scene, const CabinCamera& camera, const QSize& size);
