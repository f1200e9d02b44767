// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the cabin picture is drawn from: triangle meshes, each placed in the
// cabin's space by its own model matrix, and the ones to pick out (the
// accessory being looked at). Plain data, so a cabin read from the game and a
// test's own boxes are drawn the same way.

#include <QMatrix4x4>
#include <QRgb>
#include <QVector3D>

#include <cstdint>
#include <vector>

struct SceneMesh {
    std::vector<QVector3D> positions;
    // One per position; the picture is shaded from them on both sides, since
    // a cabin is seen from within and its pieces from either side.
    std::vector<QVector3D> normals;
    // One per position, or none for an even grey.
    std::vector<QRgb> colours;
    // Three per triangle, into positions.
    std::vector<std::uint32_t> indices;
    QMatrix4x4 model;
    // Drawn tinted and outlined, and seen through whatever hides it.
    bool highlighted = false;
};

struct CabinScene {
    std::vector<SceneMesh> meshes;
};
