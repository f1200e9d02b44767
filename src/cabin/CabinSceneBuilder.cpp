// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabin/CabinSceneBuilder.h"

#include <QQuaternion>

namespace {

// Turns game models into the meshes of a cabin scene and aims the camera at them. cabinScene puts
// the cabin's meshes first, at the identity matrix, then a highlighted copy of the accessory for
// each place, set by placeMatrix. modelMeshes converts both models and asks isShown about each
// part. No state is shared, so cabinScene and driverSeatCamera must get the same places for the
// camera to face the first copy.
QVector3D toVector(const ModelVector& v)
{
    return QVector3D(v.x, v.y, v.z);
}

bool isShown(const GameModel& model, int variant, int part)
{
    // Out of range is a legal value: cabinScene passes -1 for an accessory without variants.
    if (variant < 0 || variant >= int(model.variants.size()))
        return true;
    const std::vector<bool>& shown = model.variants[std::size_t(variant)].partsShown;
    // A part past the end of the flags is hidden: with two flags, part 2 is not shown.
    return part >= 0 && std::size_t(part) < shown.size() && shown[std::size_t(part)];
}

} // namespace

std::vector<SceneMesh> modelMeshes(const GameModel& model, int variant, const QMatrix4x4& matrix, bool highlighted)
{
    std::vector<SceneMesh> meshes;
    for (std::size_t p = 0; p < model.parts.size(); ++p) {
        if (!isShown(model, variant, int(p)))
            continue;
        const ModelPart& part = model.parts[p];
        for (int i = part.firstPiece; i < part.firstPiece + part.pieceCount; ++i) {
            // A part's range may reach outside the model; those pieces are skipped, not read.
            if (i < 0 || std::size_t(i) >= model.pieces.size())
                continue;
            const ModelPiece& piece = model.pieces[std::size_t(i)];
            SceneMesh mesh;
            mesh.model = matrix;
            mesh.highlighted = highlighted;
            mesh.positions.reserve(piece.positions.size());
            for (const ModelVector& position : piece.positions)
                mesh.positions.push_back(toVector(position));
            // Anything but one normal per position is dropped whole, so no vertex gets another's
            // normal.
            if (piece.normals.size() == piece.positions.size()) {
                mesh.normals.reserve(piece.normals.size());
                for (const ModelVector& normal : piece.normals)
                    mesh.normals.push_back(toVector(normal));
            }
            if (piece.colours.size() == piece.positions.size()) {
                mesh.colours.reserve(piece.colours.size());
                for (const ModelColour& colour : piece.colours)
                    mesh.colours.push_back(qRgb(colour.r, colour.g, colour.b));
            }
            mesh.indices.reserve(piece.triangles.size() * 3);
            // Each piece becomes a mesh with its own positions, so its indices need no offset.
            for (const std::array<quint16, 3>& triangle : piece.triangles)
                mesh.indices.insert(mesh.indices.end(), triangle.begin(), triangle.end());
            meshes.push_back(std::move(mesh));
        }
    }
    return meshes;
}

QMatrix4x4 placeMatrix(const ModelLocator& place)
{
    QMatrix4x4 matrix;
    // Qt multiplies on the right, so a vertex is turned about the model's origin first and moved
    // afterwards; swapped, the turn would swing the position round the cabin's origin.
    matrix.translate(toVector(place.position));
    // QQuaternion takes w first, and rotate expects unit length.
    matrix.rotate(QQuaternion(place.rotation.w, place.rotation.x, place.rotation.y, place.rotation.z).normalized());
    return matrix;
}

CabinScene cabinScene(const GameModel& cabin, int variant, const GameModel* accessory,
                      const std::vector<SlotPlace>& places)
{
    CabinScene scene;
    scene.meshes = modelMeshes(cabin, variant, QMatrix4x4());
    if (accessory == nullptr)
        return scene;
    // A toy has no variant of the cabin's: its first, as the game shows it by default.
    const int accessoryVariant = accessory->variants.empty() ? -1 : 0;
    for (const SlotPlace& place : places) {
        std::vector<SceneMesh> placed = modelMeshes(*accessory, accessoryVariant, placeMatrix(place.locator), true);
        scene.meshes.insert(scene.meshes.end(), std::make_move_iterator(placed.begin()),
                            std::make_move_iterator(placed.end()));
    }
    return scene;
}

CabinCamera driverSeatCamera(const std::vector<SlotPlace>& places)
{
    const QVector3D eye(0, 0, 0);
    if (places.empty())
        return CabinCamera::lookingAt(eye, eye);
    return CabinCamera::lookingAt(eye, toVector(places.front().locator.position));
}
