// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestModels.h"

#include "support/TestArchives.h"

#include <cstring>

namespace {

// Turns a GameModel into the bytes of its geometry and descriptor files, and builds simple box
// models to feed into that. Both writers work in two passes: they first add up table sizes to fix
// each block's offset, then fill a zeroed buffer of the final size, so whatever is not written
// reads as zero. The small put helpers write little-endian fields at absolute positions and do not
// grow the buffer for the caller. boxPiece, boxAround and boxesModel produce models whose counts
// and ranges agree, as the writers need.
void putF32(QByteArray& bytes, qsizetype at, float value)
{
    quint32 raw;
    // Copies the bits, not the number: 1.0f becomes 0x3F800000 and is stored as 00 00 80 3F, where
    // a cast would store the integer 1.
    std::memcpy(&raw, &value, sizeof raw);
    putU32(bytes, at, raw);
}

void putVector(QByteArray& bytes, qsizetype at, const ModelVector& v)
{
    putF32(bytes, at, v.x);
    putF32(bytes, at + 4, v.y);
    putF32(bytes, at + 8, v.z);
}

// Takes 24 bytes: the min corner in the first 12, the max corner in the next 12.
void putBox(QByteArray& bytes, qsizetype at, const ModelBox& box)
{
    putVector(bytes, at, box.min);
    putVector(bytes, at + 12, box.max);
}

// A name that encodeModelToken cannot encode becomes 0 without an error, so two such names end up
// with the same token.
quint64 token(const QString& name)
{
    return encodeModelToken(name).value_or(0);
}

// Rounds up to a multiple of 4: one triangle's 6 index bytes take 8, while 0 and 8 stay as they
// are.
qsizetype padded(qsizetype size)
{
    return (size + 3) / 4 * 4;
}

} // namespace

QByteArray testGeometryBytes(const GameModel& model)
{
    constexpr qsizetype header = 112;
    // The blocks follow each other without gaps. One part, no locators and one coloured boxPiece
    // give parts at 112, locators and pieces at 136, strings and vertices at 236, 24 * 36 = 864
    // vertex bytes, indices at 1100 and a file of 1172 bytes.
    const qsizetype partsAt = header;
    const qsizetype locatorsAt = partsAt + qsizetype(model.parts.size()) * 24;
    const qsizetype piecesAt = locatorsAt + qsizetype(model.locators.size()) * 44;
    const qsizetype stringsAt = piecesAt + qsizetype(model.pieces.size()) * 100;
    QByteArray strings;
    // Runs parallel to model.locators: the offset of each hookup inside the string block, or -1
    // for a locator without one.
    std::vector<qint32> hookups;
    for (const ModelLocator& locator : model.locators) {
        if (locator.hookup.isEmpty()) {
            hookups.push_back(-1);
            continue;
        }
        hookups.push_back(qint32(strings.size()));
        strings += locator.hookup.toUtf8() + '\0';
    }
    const qsizetype verticesAt = stringsAt + padded(strings.size());
    qsizetype vertexBytes = 0;
    // Position and normal take 12 bytes each and the UV set 8, which makes 32; a colour adds 4.
    // The stride in the second pass must match these sizes, or pieces would run into the next
    // block.
    for (const ModelPiece& piece : model.pieces)
        vertexBytes += qsizetype(piece.positions.size()) * (piece.colours.empty() ? 32 : 36);
    const qsizetype indicesAt = verticesAt + vertexBytes;
    qsizetype indexBytes = 0;
    for (const ModelPiece& piece : model.pieces)
        indexBytes += padded(qsizetype(piece.triangles.size()) * 6);

    // The UV sets, the padding and the header fields not set below keep this zero fill.
    QByteArray bytes(indicesAt + indexBytes, '\0');
    // The version takes one byte, as the three letters after it fill the rest of the first four.
    bytes[0] = char(modelGeometryVersion);
    std::memcpy(bytes.data() + 1, "gmP", 3);
    putU32(bytes, 4, quint32(model.pieces.size()));
    putU32(bytes, 8, quint32(model.parts.size()));
    putU32(bytes, 20, quint32(model.locators.size()));
    putBox(bytes, 48, model.box);
    putU32(bytes, 72, quint32(header));
    putU32(bytes, 76, quint32(partsAt));
    putU32(bytes, 80, quint32(locatorsAt));
    putU32(bytes, 84, quint32(piecesAt));
    putU32(bytes, 88, quint32(stringsAt));
    // The unpadded length: a 3-byte string block is recorded as 3 although the vertices start 4
    // bytes after it.
    putU32(bytes, 92, quint32(strings.size()));
    putU32(bytes, 96, quint32(verticesAt));
    putU32(bytes, 100, quint32(vertexBytes));
    putU32(bytes, 104, quint32(indicesAt));
    putU32(bytes, 108, quint32(indexBytes));

    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        const qsizetype at = partsAt + qsizetype(i) * 24;
        putU64(bytes, at, token(part.name));
        putU32(bytes, at + 8, quint32(part.pieceCount));
        putU32(bytes, at + 12, quint32(part.firstPiece));
        putU32(bytes, at + 16, quint32(part.locatorCount));
        putU32(bytes, at + 20, quint32(part.firstLocator));
    }
    for (std::size_t i = 0; i < model.locators.size(); ++i) {
        const ModelLocator& locator = model.locators[i];
        const qsizetype at = locatorsAt + qsizetype(i) * 44;
        putU64(bytes, at, token(locator.name));
        putVector(bytes, at + 8, locator.position);
        putF32(bytes, at + 20, locator.scale);
        // The rotation is stored with w first, then x, y and z.
        putF32(bytes, at + 24, locator.rotation.w);
        putF32(bytes, at + 28, locator.rotation.x);
        putF32(bytes, at + 32, locator.rotation.y);
        putF32(bytes, at + 36, locator.rotation.z);
        putU32(bytes, at + 40, quint32(hookups[i]));
    }
    std::memcpy(bytes.data() + stringsAt, strings.constData(), std::size_t(strings.size()));

    // Both cursors move on by the same sizes the first pass added up, so the last piece's vertices
    // end at indicesAt and its indices at the end of the file.
    qsizetype vertexAt = verticesAt;
    qsizetype indexAt = indicesAt;
    for (std::size_t i = 0; i < model.pieces.size(); ++i) {
        const ModelPiece& piece = model.pieces[i];
        const bool coloured = !piece.colours.empty();
        const qint32 stride = coloured ? 36 : 32;
        const qsizetype at = piecesAt + qsizetype(i) * 100;
        putU32(bytes, at, quint32(piece.triangles.size() * 3));
        putU32(bytes, at + 4, quint32(piece.positions.size()));
        putU32(bytes, at + 8, 1);
        putU32(bytes, at + 12, 1);
        putU32(bytes, at + 16, quint32(piece.material));
        putBox(bytes, at + 36, piece.box);
        putU32(bytes, at + 60, quint32(stride));
        // These stream offsets count from the start of the file and point into the piece's first
        // vertex: position at 0, normal at 12, colour at 24 when there is one, and UV at 28 or,
        // without colour, at 24. A missing stream is marked with all bits set.
        putU32(bytes, at + 64, quint32(vertexAt));
        putU32(bytes, at + 68, quint32(vertexAt + 12));
        putU32(bytes, at + 72, quint32(vertexAt + (coloured ? 28 : 24)));
        putU32(bytes, at + 76, coloured ? quint32(vertexAt + 24) : quint32(-1));
        for (const qsizetype unused : {80, 84, 88, 92})
            putU32(bytes, at + unused, quint32(-1));
        putU32(bytes, at + 96, quint32(indexAt));
        // normals must be as long as positions, and so must colours unless it is empty; both are
        // indexed without a check.
        for (std::size_t v = 0; v < piece.positions.size(); ++v) {
            const qsizetype vertex = vertexAt + qsizetype(v) * stride;
            putVector(bytes, vertex, piece.positions[v]);
            putVector(bytes, vertex + 12, piece.normals[v]);
            if (coloured) {
                const ModelColour& c = piece.colours[v];
                bytes[vertex + 24] = char(c.r);
                bytes[vertex + 25] = char(c.g);
                bytes[vertex + 26] = char(c.b);
                bytes[vertex + 27] = char(c.a);
            }
        }
        vertexAt += qsizetype(piece.positions.size()) * stride;
        for (std::size_t t = 0; t < piece.triangles.size(); ++t)
            for (std::size_t k = 0; k < 3; ++k)
                putU16(bytes, indexAt + qsizetype(t * 3 + k) * 2, piece.triangles[t][k]);
        indexAt += padded(qsizetype(piece.triangles.size()) * 6);
    }
    return bytes;
}

// Writes the descriptor: names as tokens, the visibility of each part in each variant, and the
// material paths of each look. Every look must list as many materials as the first one, because
// the path table is sized as looks * materials.
QByteArray testDescriptorBytes(const GameModel& model, quint32 version)
{
    const auto parts = qsizetype(model.parts.size());
    const auto looks = qsizetype(model.looks.size());
    const auto variants = qsizetype(model.variants.size());
    const qsizetype materials = model.looks.empty() ? 0 : model.looks.front().materials.size();
    // One "visible" attribute per part, each with its own place in a
    // variant's values.
    const qsizetype valuesPerVariant = parts * 4;
    // With one part, look, variant and material the blocks start at 64, 72, 80, 88, 92, 108 and
    // 112. The first is the header's size, 16 fields of 4 bytes.
    const qsizetype looksAt = 64;
    const qsizetype variantsAt = looksAt + looks * 8;
    const qsizetype rangesAt = variantsAt + variants * 8;
    const qsizetype valuesAt = rangesAt + parts * 8;
    const qsizetype attributesAt = valuesAt + variants * valuesPerVariant;
    const qsizetype tableAt = attributesAt + parts * 16;
    const qsizetype stringsAt = tableAt + looks * materials * 4;
    QByteArray strings;
    std::vector<quint32> pathOffsets;
    for (const ModelLook& look : model.looks)
        for (const QString& material : look.materials) {
            // Counted from the start of the file, unlike the hookup offsets in the geometry, which
            // count from the string block.
            pathOffsets.push_back(quint32(stringsAt + strings.size()));
            strings += material.toUtf8() + '\0';
        }

    QByteArray bytes(stringsAt + strings.size(), '\0');
    const quint32 header[16] = {version,
                                quint32(materials),
                                quint32(looks),
                                0,
                                quint32(variants),
                                quint32(parts),
                                quint32(parts),
                                quint32(valuesPerVariant),
                                quint32(strings.size()),
                                quint32(looksAt),
                                quint32(variantsAt),
                                quint32(rangesAt),
                                quint32(valuesAt),
                                quint32(attributesAt),
                                quint32(tableAt),
                                quint32(stringsAt)};
    for (int i = 0; i < 16; ++i)
        putU32(bytes, i * 4, header[i]);
    for (qsizetype l = 0; l < looks; ++l)
        putU64(bytes, looksAt + l * 8, token(model.looks[std::size_t(l)].name));
    for (qsizetype v = 0; v < variants; ++v) {
        const ModelVariant& variant = model.variants[std::size_t(v)];
        putU64(bytes, variantsAt + v * 8, token(variant.name));
        // A partsShown list shorter than the parts leaves the remaining parts hidden (0).
        for (qsizetype p = 0; p < parts; ++p)
            putU32(bytes, valuesAt + v * valuesPerVariant + p * 4,
                   std::size_t(p) < variant.partsShown.size() && variant.partsShown[std::size_t(p)] ? 1 : 0);
    }
    for (qsizetype p = 0; p < parts; ++p) {
        // Part p owns the half-open attribute range from p to p + 1, so exactly one attribute.
        putU32(bytes, rangesAt + p * 8, quint32(p));
        putU32(bytes, rangesAt + p * 8 + 4, quint32(p + 1));
        putU64(bytes, attributesAt + p * 16, token(QStringLiteral("visible")));
        putU32(bytes, attributesAt + p * 16 + 8, 0);
        // The place inside one variant's block of values. With three parts a block is 12 bytes, so
        // part 2 in variant 1 is read at valuesAt + 12 + 8, where the loop above put it.
        putU32(bytes, attributesAt + p * 16 + 12, quint32(p * 4));
    }
    for (std::size_t i = 0; i < pathOffsets.size(); ++i)
        putU32(bytes, tableAt + qsizetype(i) * 4, pathOffsets[i]);
    std::memcpy(bytes.data() + stringsAt, strings.constData(), std::size_t(strings.size()));
    return bytes;
}

// Gives each face its own four vertices, 24 in all, because a corner shared between faces would
// need three different normals. The min corner must not exceed the max corner on any axis, or
// faces turn inside out.
ModelPiece boxPiece(const ModelBox& box, ModelColour colour, int material)
{
    ModelPiece piece;
    piece.material = material;
    piece.box = box;
    const ModelVector& a = box.min;
    const ModelVector& b = box.max;
    // Each face: its normal and its four corners, counter-clockwise seen
    // from outside.
    const struct {
        ModelVector normal;
        ModelVector corners[4];
    } faces[6] = {
        {{1, 0, 0}, {{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}},
        {{-1, 0, 0}, {{a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}}},
        {{0, 1, 0}, {{a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}}},
        {{0, -1, 0}, {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}},
        {{0, 0, 1}, {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}},
        {{0, 0, -1}, {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}},
    };
    for (const auto& face : faces) {
        // Indices count from this piece's own first vertex. The second face starts at 4 and gives
        // the triangles 4, 5, 6 and 4, 6, 7, which keep the corners' winding.
        const auto first = quint16(piece.positions.size());
        for (const ModelVector& corner : face.corners) {
            piece.positions.push_back(corner);
            piece.normals.push_back(face.normal);
            piece.colours.push_back(colour);
        }
        piece.triangles.push_back({first, quint16(first + 1), quint16(first + 2)});
        piece.triangles.push_back({first, quint16(first + 2), quint16(first + 3)});
    }
    return piece;
}

// Measures the positions themselves and ignores each piece's own box. Without any position the
// result is a default ModelBox.
ModelBox boxAround(const std::vector<ModelPiece>& pieces)
{
    ModelBox box;
    bool first = true;
    for (const ModelPiece& piece : pieces)
        for (const ModelVector& p : piece.positions) {
            if (first) {
                // The first position seeds both corners, so the default box's values cannot
                // stretch the result.
                box = {p, p};
                first = false;
                continue;
            }
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        }
    return box;
}

GameModel boxesModel(const QString& descriptorPath, std::vector<ModelPiece> pieces, std::vector<ModelLocator> locators)
{
    GameModel model;
    model.descriptorPath = descriptorPath;
    model.geometryPath = modelGeometryPath(descriptorPath);
    model.descriptorVersion = modelDescriptorVersion;
    model.geometryVersion = modelGeometryVersion;
    // The box here and the counts in the part below are taken before the vectors are moved into
    // the model; afterwards they would come from emptied vectors.
    model.box = boxAround(pieces);
    for (ModelLocator& locator : locators)
        locator.part = 0;
    model.parts.push_back({QStringLiteral("defaultpart"), 0, int(pieces.size()), 0, int(locators.size())});
    model.pieces = std::move(pieces);
    model.locators = std::move(locators);
    // Swaps a four-character ending, so "/a/b.pmd" gives "/a/b.mat"; the path must have at least
    // four characters. As this is the look's one material, pieces should use index 0.
    model.looks.push_back({QStringLiteral("default"), {descriptorPath.chopped(4) + QStringLiteral(".mat")}});
    model.variants.push_back({QStringLiteral("default"), {true}});
    return model;
}
