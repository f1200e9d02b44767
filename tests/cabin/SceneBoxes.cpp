// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneBoxes.h"

#include <array>

// Builds an axis-aligned box of 24 vertices and 36 indices. Each face gets four vertices of its
// own, because a corner shared by three faces could not carry three flat normals. The corners of a
// face run counter-clockwise seen from outside, so the winding of its triangles agrees with its
// normal.
SceneMesh boxMesh(const QVector3D& min, const QVector3D& max, QRgb colour, bool highlighted)
{
    SceneMesh mesh;
    mesh.highlighted = highlighted;
    // Per face: the normal, then its four corners as signs (0 = min, 1 = max) of x, y, z.
    struct Face {
        QVector3D normal;
        std::array<std::array<int, 3>, 4> corners;
    };
    const std::array<Face, 6> faces{{
        {{1, 0, 0}, {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}},
        {{-1, 0, 0}, {{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}}},
        {{0, 1, 0}, {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}}},
        {{0, -1, 0}, {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}},
        {{0, 0, 1}, {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}}},
        {{0, 0, -1}, {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}},
    }};
    for (const Face& face : faces) {
        const auto first = std::uint32_t(mesh.positions.size());
        for (const auto& corner : face.corners) {
            mesh.positions.emplace_back(corner[0] ? max.x() : min.x(), corner[1] ? max.y() : min.y(),
                                        corner[2] ? max.z() : min.z());
            mesh.normals.push_back(face.normal);
            mesh.colours.push_back(colour);
        }
        // Two triangles split the face from its first corner to its third; first shifts them, so
        // the second face uses 4, 5, 6 and 4, 6, 7.
        for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(first + index);
    }
    return mesh;
}
