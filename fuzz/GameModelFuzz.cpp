// SPDX-License-Identifier: GPL-3.0-or-later
// The model reader on arbitrary bytes: the input is a u16 length, that many
// bytes of descriptor (.pmd), and the rest the geometry (.pmg). No crash, no
// hang, no allocation beyond the input's size; a model read keeps its
// promises: every triangle's corners are vertices of its piece, colours are
// one per vertex or none, each locator's part is a part, each variant speaks
// of every part, and each part's runs lie inside the model.

#include "FuzzCheck.h"

#include "base/TrinketeerError.h"
#include "gamedata/GameModel.h"

#include <QtEndian>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    if (bytes.size() < 2)
        return 0;
    const qsizetype split = std::min<qsizetype>(qFromLittleEndian<quint16>(bytes.constData()), bytes.size() - 2);
    const QByteArray descriptor = bytes.sliced(2, split);
    const QByteArray geometry = bytes.sliced(2 + split);
    GameModel model;
    try {
        model = parseGameModel(QStringLiteral("/fuzz/model.pmd"), descriptor, geometry);
    } catch (const TrinketeerError& error) {
        check(error.message().contains(QStringLiteral("/fuzz/model.pm")), "a refusal names the file", error.message());
        return 0;
    }
    for (const ModelPiece& piece : model.pieces) {
        check(piece.normals.size() == piece.positions.size(), "a normal per vertex");
        check(piece.colours.empty() || piece.colours.size() == piece.positions.size(), "a colour per vertex or none");
        for (const auto& triangle : piece.triangles)
            for (const quint16 corner : triangle)
                check(corner < piece.positions.size(), "a corner is a vertex of its piece");
    }
    for (const ModelLocator& locator : model.locators)
        check(locator.part >= -1 && locator.part < int(model.parts.size()), "a locator's part is a part");
    for (const ModelPart& part : model.parts) {
        check(part.firstPiece >= 0 && part.pieceCount >= 0
                  && qint64(part.firstPiece) + part.pieceCount <= qint64(model.pieces.size()),
              "a part's pieces are the model's", part.name);
        check(part.firstLocator >= 0 && part.locatorCount >= 0
                  && qint64(part.firstLocator) + part.locatorCount <= qint64(model.locators.size()),
              "a part's locators are the model's", part.name);
    }
    for (const ModelVariant& variant : model.variants) {
        check(variant.partsShown.size() == model.parts.size(), "a variant speaks of every part", variant.name);
        model.partsShown(model.variantIndex(variant.name));
    }
    // What a model holds is bounded by the bytes it came from.
    check(std::size_t(model.vertexCount()) <= std::size_t(geometry.size()), "no vertex without its bytes");
    return 0;
}
