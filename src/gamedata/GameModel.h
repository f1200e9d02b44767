// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A model of the game: the descriptor (.pmd: looks, variants, which parts
// each variant shows, the materials) and the geometry beside it (.pmg: parts,
// pieces, locators, boxes). Read whole into plain values, so a renderer or a
// placement can use it without the files. Every count and offset is checked
// against the file's size before anything is made of it.

#include "gamedata/Archive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The versions the game ships and the only ones read.
inline constexpr quint32 modelDescriptorVersion = 4;
inline constexpr quint32 modelGeometryVersion = 0x15;

// Y up, metres.
struct ModelVector {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const ModelVector&) const = default;
};

// A rotation as a unit quaternion, in the files' order W, X, Y, Z.
struct ModelRotation {
    float w = 1;
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const ModelRotation&) const = default;
};

struct ModelBox {
    ModelVector min;
    ModelVector max;

    bool operator==(const ModelBox&) const = default;
};

// A vertex colour as the file holds it, each channel 0..255.
struct ModelColour {
    quint8 r = 255;
    quint8 g = 255;
    quint8 b = 255;
    quint8 a = 255;

    bool operator==(const ModelColour&) const = default;
};

// One drawable piece: its vertices (position, normal, and colour when the
// piece has one; colours is then as long as positions, else empty) and its
// triangles as indices into them, each checked to be below the vertex count.
struct ModelPiece {
    int material = 0; // index into a look's materials
    ModelBox box;
    std::vector<ModelVector> positions;
    std::vector<ModelVector> normals;
    std::vector<ModelColour> colours;
    std::vector<std::array<quint16, 3>> triangles;

    bool operator==(const ModelPiece&) const = default;
};

// A named place in the model, where an accessory or a part of the truck is
// put: position, then rotation, then (whether the game applies it is not
// known) scale.
struct ModelLocator {
    QString name;
    int part = -1; // the part that holds it
    ModelVector position;
    ModelRotation rotation;
    float scale = 1;
    QString hookup; // empty: none

    bool operator==(const ModelLocator&) const = default;
};

// A part: a run of pieces and a run of locators that a variant shows or
// hides together.
struct ModelPart {
    QString name;
    int firstPiece = 0;
    int pieceCount = 0;
    int firstLocator = 0;
    int locatorCount = 0;

    bool operator==(const ModelPart&) const = default;
};

struct ModelVariant {
    QString name;
    std::vector<bool> partsShown; // one per part, in the parts' order

    bool operator==(const ModelVariant&) const = default;
};

struct ModelLook {
    QString name;
    QStringList materials; // game paths of the .mat files, by material index

    bool operator==(const ModelLook&) const = default;
};

struct GameModel {
    QString descriptorPath; // as given: "/vehicle/truck/x/interior/model.pmd"
    QString geometryPath;   // the .pmg beside it
    quint32 descriptorVersion = 0;
    quint32 geometryVersion = 0;
    ModelBox box; // the geometry header's: all pieces of every part
    std::vector<ModelPart> parts;
    std::vector<ModelPiece> pieces;
    std::vector<ModelLocator> locators;
    std::vector<ModelLook> looks;
    std::vector<ModelVariant> variants;

    // -1 when there is no such variant.
    int variantIndex(const QString& name) const;
    // The names of the parts the variant shows, in the parts' order.
    QStringList partsShown(int variant) const;
    int triangleCount() const;
    int vertexCount() const;

    bool operator==(const GameModel&) const = default;
};

// Names in the files are tokens: up to 12 characters of a-z 0-9 _, packed
// into a u64 in base 38. decodeModelToken gives the characters (a value
// that no name packs into throws ModelFault in the reader: see below).
std::optional<QString> decodeModelToken(quint64 token);
std::optional<quint64> encodeModelToken(const QString& name);
// Whether a name can be a token (what a slot or part name must be).
bool isModelTokenName(const QString& name);

// The path of the geometry that belongs to a descriptor: the same path with
// .pmg in place of .pmd.
QString modelGeometryPath(const QString& descriptorPath);

// The model from the two files' bytes. Throws TrinketeerError naming the
// file (descriptorPath or its .pmg) and the reason: another version (named),
// too short, a count or offset outside the file, an index outside its piece,
// a part whose pieces or locators are not the file's.
GameModel parseGameModel(const QString& descriptorPath, const QByteArray& descriptor, const QByteArray& geometry);

// Where the two files come from: the first archive that holds the path
// (given without the leading slash), and the name the user knows it by.
struct ModelFileFound {
    Archive* archive = nullptr;
    QString name; // "base.scs", the base folder…
};
// Returns archive == nullptr when nothing holds the path.
using ModelFileFinder = std::function<ModelFileFound(const QString& path)>;

struct ModelRead {
    GameModel model;
    QString descriptorSource; // ModelFileFound::name of each file
    QString geometrySource;
};

// Reads the descriptor and its geometry, each from where the finder says.
// Throws TrinketeerError naming the path when either file is nowhere or
// cannot be read, and as parseGameModel does.
ModelRead readGameModel(const ModelFileFinder& find, const QString& descriptorPath);
// Both files from one archive.
GameModel readGameModel(Archive& archive, const QString& descriptorPath);
