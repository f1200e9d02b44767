// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a model's two files (.pmd descriptor, .pmg geometry) from the
// values the reader gives back, for the reader's round trip, the hostile
// variants (counts and offsets edited after writing) and the cabins and toys
// the placement tests build from boxes.

#include "gamedata/GameModel.h"

#include <QByteArray>
#include <QString>

// Each piece: position, normal, colour (when it has any) and one UV set per
// vertex, indices padded to 4 bytes; a part's "visible" value per variant.
QByteArray testGeometryBytes(const GameModel& model);
QByteArray testDescriptorBytes(const GameModel& model, quint32 version = modelDescriptorVersion);

// Where the geometry's tables start, for edits: the header's fields.
inline constexpr qsizetype geometryPieceCountAt = 4;
inline constexpr qsizetype geometryPartCountAt = 8;
inline constexpr qsizetype geometryLocatorCountAt = 20;
inline constexpr qsizetype geometryPartsOffsetAt = 76;
inline constexpr qsizetype geometryLocatorsOffsetAt = 80;
inline constexpr qsizetype geometryPiecesOffsetAt = 84;

// A box as one piece: 12 triangles, flat normals, one colour.
ModelPiece boxPiece(const ModelBox& box, ModelColour colour = {200, 180, 160, 255}, int material = 0);

// A model of the given pieces in one part "defaultpart", look and variant
// "default", one material, with the header's box over every piece.
GameModel boxesModel(const QString& descriptorPath, std::vector<ModelPiece> pieces,
                     std::vector<ModelLocator> locators = {});
// The box around every piece's positions.
ModelBox boxAround(const std::vector<ModelPiece>& pieces);
