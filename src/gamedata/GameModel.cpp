// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/GameModel.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"

#include <QCoreApplication>
#include <QtEndian>

#include <cstring>
#include <limits>
#include <new>

namespace {

// A name is a number in base 38: digit 0 marks the end, 1 to 10 stand for 0-9, 11 to 36 for a-z
// and 37 for the underscore. decodeModelToken and encodeModelToken both rest on this numbering, so
// a change to one needs the same change to the other.
constexpr quint64 tokenBase = 38;
// Twelve digits are the most that fit: 38^12 is about 9.07e18, below the 1.84e19 a quint64 can
// hold, while 38^13 is far above it.
constexpr int tokenMaxLength = 12;

// Sizes in bytes. The readers step through the tables by them, and a field offset such as at + 96
// in readPiece must lie within its record's size, because the check of the table covers no more
// than that.
constexpr quint64 geometryHeaderSize = 112;
constexpr quint64 geometryPartSize = 24;
constexpr quint64 geometryLocatorSize = 44;
constexpr quint64 geometryPieceSize = 100;
constexpr quint64 descriptorHeaderSize = 16 * 4;
constexpr quint64 descriptorAttributeSize = 16;
constexpr quint64 descriptorRangeSize = 8;
// A vertex holds at least its position and normal, three floats each; with
// that floor no vertex count can ask for more than the file could hold.
constexpr quint64 minimumVertexStride = 24;
// Stored in place of an offset when a piece has no colours or a locator has no hookup name. Any
// other negative offset is refused for both.
constexpr qint32 absent = -1;

// Why a file is refused; turned into a TrinketeerError naming the file.
struct ModelFault {
    // Already translated, but without the path: the readers see bytes alone, and parseGameModel
    // adds the name of the file it was reading.
    QString reason;
};

// A text marked with QT_TRANSLATE_NOOP in this file's context.
QString translated(const char* text)
{
    return QCoreApplication::translate("GameModel", text);
}

// Callers count on this not returning: they go straight on to use the range they have just tested,
// with no return or else of their own.
[[noreturn]] void outside(const char* what)
{
    throw ModelFault{
        QCoreApplication::translate("GameModel", "%1がファイルの外を指しています。").arg(translated(what))};
}

// Checked little-endian reads from one file's bytes: every range is tested
// against the size before it is touched.
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }

    quint64 size() const { return static_cast<quint64>(bytes_.size()); }
    // The length is compared with what is left after offset, since offset + length could wrap
    // around. In a file of 100 bytes, offset 96 holds a length of 4 but not 5; offset 100 still
    // holds a length of 0.
    bool holds(quint64 offset, quint64 length) const { return offset <= size() && length <= size() - offset; }
    // The range [offset, offset + count × each) lies in the file; what
    // names the thing for the message.
    void require(qint64 offset, qint64 count, quint64 each, const char* what) const
    {
        // Tested while still signed: after the conversion below, -1 would be a huge positive
        // number.
        if (offset < 0 || count < 0)
            outside(what);
        const auto n = static_cast<quint64>(count);
        // Dividing first keeps n * each from overflowing further down. With 100 bytes and entries
        // of 24, a count of 5 stops here, as 100 / 24 is 4. A size of 0 skips the division and
        // asks for no bytes at all.
        if (each != 0 && n > size() / each)
            outside(what);
        if (!holds(static_cast<quint64>(offset), n * each))
            outside(what);
    }

    // The number readers below do not test their offset: call require, requireAttribute or holds
    // for the range first. The offset needs no alignment.
    quint32 u32(quint64 at) const { return qFromLittleEndian<quint32>(bytes_.constData() + at); }
    qint32 i32(quint64 at) const { return qFromLittleEndian<qint32>(bytes_.constData() + at); }
    quint64 u64(quint64 at) const { return qFromLittleEndian<quint64>(bytes_.constData() + at); }
    quint16 u16(quint64 at) const { return qFromLittleEndian<quint16>(bytes_.constData() + at); }
    quint8 u8(quint64 at) const { return static_cast<quint8>(bytes_.at(static_cast<qsizetype>(at))); }
    float f32(quint64 at) const
    {
        // u32 has already put the bytes in the machine's order. The bits are then copied, because
        // reading a quint32 through a float pointer would be undefined behaviour.
        const quint32 raw = u32(at);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    ModelVector vector(quint64 at) const { return {f32(at), f32(at + 4), f32(at + 8)}; }
    ModelBox box(quint64 at) const { return {vector(at), vector(at + 12)}; }
    // A NUL-terminated string that starts inside the file and ends inside it.
    QString string(quint64 at, quint64 end, const char* what) const
    {
        if (at >= end || end > size())
            outside(what);
        const char* start = bytes_.constData() + at;
        // The search stops at end, so a text whose NUL lies beyond its table is refused, even if
        // the file goes on.
        const void* nul = std::memchr(start, 0, end - at);
        if (nul == nullptr)
            outside(what);
        return QString::fromUtf8(start, static_cast<const char*>(nul) - start);
    }
    QString token(quint64 at) const
    {
        // The value comes from the file and may be no packed name at all. It is then reported as
        // 16 hexadecimal digits, padded with zeros.
        const std::optional<QString> name = decodeModelToken(u64(at));
        if (!name)
            throw ModelFault{QCoreApplication::translate("GameModel", "名前 (トークン %1) が読めません。")
                                 .arg(u64(at), 16, 16, QLatin1Char('0'))};
        return *name;
    }

private:
    // A reference, not a copy: the byte array must outlive this object. In the readers it is their
    // own parameter, so it does.
    const QByteArray& bytes_;
};

QString modelErrorText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("GameModel", "モデル \"%1\" を読み込めません。%2").arg(path, reason);
}

ModelFault versionFault(quint32 version, quint32 wanted)
{
    // Both versions are shown in hexadecimal, so 21 reads as 0x15.
    return ModelFault{
        QCoreApplication::translate("GameModel", "このバージョン (%1) には対応していません (読めるのは %2 です)。")
            .arg(QStringLiteral("0x%1").arg(version, 0, 16))
            .arg(QStringLiteral("0x%1").arg(wanted, 0, 16))};
}

// Needs the pieces and locators already in the model: the ranges are tested against their numbers,
// and every locator in a part's run is given that part's index.
void readParts(const Bytes& g, quint64 offset, qint32 count, GameModel& model)
{
    g.require(offset, count, geometryPartSize, QT_TRANSLATE_NOOP("GameModel", "部品の表"));
    model.parts.reserve(static_cast<std::size_t>(count));
    for (qint32 i = 0; i < count; ++i) {
        const quint64 at = offset + quint64(i) * geometryPartSize;
        ModelPart part;
        part.name = g.token(at);
        part.pieceCount = g.i32(at + 8);
        part.firstPiece = g.i32(at + 12);
        part.locatorCount = g.i32(at + 16);
        part.firstLocator = g.i32(at + 20);
        const auto pieces = static_cast<qint64>(model.pieces.size());
        const auto locators = static_cast<qint64>(model.locators.size());
        // The sums are made in 64 bits, since two large qint32 values could overflow and slip
        // below the limit. A run may end exactly at the table's end: first 3 and count 2 fit 5
        // pieces.
        if (part.pieceCount < 0 || part.firstPiece < 0 || qint64(part.firstPiece) + part.pieceCount > pieces
            || part.locatorCount < 0 || part.firstLocator < 0
            || qint64(part.firstLocator) + part.locatorCount > locators)
            throw ModelFault{
                QCoreApplication::translate("GameModel", "部品 \"%1\" の範囲がファイルの外を指しています。")
                    .arg(part.name)};
        // The int sum cannot overflow here, as it was just found to be no more than the number of
        // locators. A locator in no part's run keeps -1; one in two runs ends with the later part.
        for (int l = part.firstLocator; l < part.firstLocator + part.locatorCount; ++l)
            model.locators[static_cast<std::size_t>(l)].part = i;
        model.parts.push_back(part);
    }
}

// stringsAt and stringsEnd bound the string table in bytes from the file's start; readGeometry has
// checked that it lies in the file.
void readLocators(const Bytes& g, quint64 offset, qint32 count, quint64 stringsAt, quint64 stringsEnd, GameModel& model)
{
    g.require(offset, count, geometryLocatorSize, QT_TRANSLATE_NOOP("GameModel", "ロケーターの表"));
    model.locators.reserve(static_cast<std::size_t>(count));
    for (qint32 i = 0; i < count; ++i) {
        const quint64 at = offset + quint64(i) * geometryLocatorSize;
        ModelLocator locator;
        locator.name = g.token(at);
        locator.position = g.vector(at + 8);
        locator.scale = g.f32(at + 20);
        locator.rotation = {g.f32(at + 24), g.f32(at + 28), g.f32(at + 32), g.f32(at + 36)};
        // Counted from the start of the string table, not of the file. With an empty table any
        // offset fails in string(), as it is not below the end.
        const qint32 hookup = g.i32(at + 40);
        if (hookup != absent) {
            if (hookup < 0)
                outside(QT_TRANSLATE_NOOP("GameModel", "フックアップ名"));
            locator.hookup
                = g.string(stringsAt + quint64(hookup), stringsEnd, QT_TRANSLATE_NOOP("GameModel", "フックアップ名"));
        }
        model.locators.push_back(locator);
    }
}

// One attribute of every vertex: where vertex 0's lies, count × stride on.
void requireAttribute(const Bytes& g, qint32 offset, qint32 count, qint32 stride, quint64 width, const char* what)
{
    if (offset < 0)
        outside(what);
    // Without vertices the stride has not been checked and may be anything, so it must not be used
    // below.
    if (count == 0)
        return;
    // Testing the last vertex is enough, as the others lie before it. With offset 100, 3 vertices,
    // a stride of 32 and a width of 12, the last starts at 164 and the file needs 176 bytes.
    const quint64 last = static_cast<quint64>(offset) + quint64(count - 1) * quint64(stride);
    if (!g.holds(last, width))
        outside(what);
}

// Expects the whole piece record at this offset to be in the file already. All counts and offsets
// are tested before the first vector is filled, and the attributes share one stride, each starting
// at its own offset.
ModelPiece readPiece(const Bytes& g, quint64 at)
{
    const qint32 indexCount = g.i32(at);
    const qint32 vertexCount = g.i32(at + 4);
    const qint32 stride = g.i32(at + 60);
    const qint32 positionAt = g.i32(at + 64);
    const qint32 normalAt = g.i32(at + 68);
    const qint32 colourAt = g.i32(at + 76);
    const qint32 indicesAt = g.i32(at + 96);
    // Indices are 16 bits wide, so they reach vertices 0 to 65535: at most 65536 vertices can be
    // used, hence the + 1.
    if (vertexCount < 0 || vertexCount > std::numeric_limits<quint16>::max() + 1)
        throw ModelFault{QCoreApplication::translate("GameModel", "頂点の数 (%1) が読めません。").arg(vertexCount)};
    if (indexCount < 0 || indexCount % 3 != 0)
        throw ModelFault{QCoreApplication::translate("GameModel", "インデックスの数 (%1) が三角形の数になりません。")
                             .arg(indexCount)};
    if (vertexCount > 0 && stride < qint32(minimumVertexStride))
        throw ModelFault{QCoreApplication::translate("GameModel", "頂点の間隔 (%1 バイト) が短すぎます。").arg(stride)};
    // The whole vertex block first: with the stride's floor, this bounds what
    // the vectors below may hold by the file's size.
    g.require(positionAt, vertexCount, quint64(std::max(stride, 1)), QT_TRANSLATE_NOOP("GameModel", "頂点"));
    // The check above covers the block that starts at positionAt. Normals and colours have offsets
    // of their own that may point elsewhere, so each attribute is tested by itself.
    requireAttribute(g, positionAt, vertexCount, stride, 12, QT_TRANSLATE_NOOP("GameModel", "頂点の位置"));
    requireAttribute(g, normalAt, vertexCount, stride, 12, QT_TRANSLATE_NOOP("GameModel", "頂点の法線"));
    if (colourAt != absent)
        requireAttribute(g, colourAt, vertexCount, stride, 4, QT_TRANSLATE_NOOP("GameModel", "頂点の色"));
    g.require(indicesAt, indexCount, 2, QT_TRANSLATE_NOOP("GameModel", "インデックス"));

    ModelPiece piece;
    piece.material = g.i32(at + 16);
    piece.box = g.box(at + 36);
    const auto vertices = static_cast<std::size_t>(vertexCount);
    piece.positions.reserve(vertices);
    piece.normals.reserve(vertices);
    for (qint32 v = 0; v < vertexCount; ++v) {
        const quint64 step = quint64(v) * quint64(stride);
        piece.positions.push_back(g.vector(quint64(positionAt) + step));
        piece.normals.push_back(g.vector(quint64(normalAt) + step));
    }
    // Either every vertex gets a colour or the vector stays empty, so colours can be indexed like
    // positions whenever it is not empty.
    if (colourAt != absent) {
        piece.colours.reserve(vertices);
        for (qint32 v = 0; v < vertexCount; ++v) {
            const quint64 c = quint64(colourAt) + quint64(v) * quint64(stride);
            piece.colours.push_back({g.u8(c), g.u8(c + 1), g.u8(c + 2), g.u8(c + 3)});
        }
    }
    piece.triangles.reserve(static_cast<std::size_t>(indexCount / 3));
    for (qint32 t = 0; t < indexCount / 3; ++t) {
        std::array<quint16, 3> triangle;
        for (int k = 0; k < 3; ++k) {
            triangle[std::size_t(k)] = g.u16(quint64(indicesAt) + quint64(t * 3 + k) * 2);
            // This check is what lets users of the piece index positions and normals without
            // testing again. With 4 vertices, 3 is the highest index allowed.
            if (triangle[std::size_t(k)] >= vertexCount)
                throw ModelFault{
                    QCoreApplication::translate("GameModel", "三角形が頂点の外を指しています (%1、頂点は %2 個)。")
                        .arg(triangle[std::size_t(k)])
                        .arg(vertexCount)};
        }
        piece.triangles.push_back(triangle);
    }
    return piece;
}

// Fills everything but the looks and variants. The order matters: pieces and locators come before
// parts, because readParts checks its runs against them and writes into the locators.
void readGeometry(const QByteArray& bytes, GameModel& model)
{
    const Bytes g(bytes);
    // The first byte is the version and the three after it the mark, so both can be tested once
    // four bytes are known to exist.
    if (!g.holds(0, 4) || std::memcmp(bytes.constData() + 1, "gmP", 3) != 0)
        throw ModelFault{QCoreApplication::translate("GameModel", "モデルの形状ファイル (.pmg) ではありません。")};
    model.geometryVersion = g.u8(0);
    // Tested before the header's length, so a short file of another version is reported by its
    // version rather than as cut off.
    if (model.geometryVersion != modelGeometryVersion)
        throw versionFault(model.geometryVersion, modelGeometryVersion);
    if (!g.holds(0, geometryHeaderSize))
        throw ModelFault{truncatedText()};
    const qint32 pieceCount = g.i32(4);
    const qint32 partCount = g.i32(8);
    const qint32 locatorCount = g.i32(20);
    model.box = g.box(48);
    const qint32 partsAt = g.i32(76);
    const qint32 locatorsAt = g.i32(80);
    const qint32 piecesAt = g.i32(84);
    const qint32 stringsAt = g.i32(88);
    const qint32 stringsSize = g.i32(92);
    // Checked before the locators are read, as their hookup names are looked up in this range.
    g.require(stringsAt, stringsSize, 1, QT_TRANSLATE_NOOP("GameModel", "文字列の表"));

    g.require(piecesAt, pieceCount, geometryPieceSize, QT_TRANSLATE_NOOP("GameModel", "ピースの表"));
    model.pieces.reserve(static_cast<std::size_t>(pieceCount));
    for (qint32 i = 0; i < pieceCount; ++i)
        model.pieces.push_back(readPiece(g, quint64(piecesAt) + quint64(i) * geometryPieceSize));
    readLocators(g, quint64(std::max(locatorsAt, 0)), locatorCount, quint64(stringsAt),
                 quint64(stringsAt) + quint64(stringsSize), model);
    // A negative offset passes when there are no locators: it was clamped to 0 for the call above,
    // which then read nothing. With a count above 0 it is an error.
    if (locatorsAt < 0 && locatorCount > 0)
        outside(QT_TRANSLATE_NOOP("GameModel", "ロケーターの表"));
    // Unlike the locators' offset, this one must not be negative even when the part count is 0.
    if (partsAt < 0)
        outside(QT_TRANSLATE_NOOP("GameModel", "部品の表"));
    readParts(g, quint64(partsAt), partCount, model);
}

// Must follow readGeometry on the same model: the parts' number comes from there, and the
// descriptor's tables are matched to those parts by index.
void readDescriptor(const QByteArray& bytes, GameModel& model)
{
    const Bytes d(bytes);
    if (!d.holds(0, 4))
        throw ModelFault{truncatedText()};
    model.descriptorVersion = d.u32(0);
    if (model.descriptorVersion != modelDescriptorVersion)
        throw versionFault(model.descriptorVersion, modelDescriptorVersion);
    if (!d.holds(0, descriptorHeaderSize))
        throw ModelFault{truncatedText()};
    // All are read unsigned, so no test for negative values is needed; require takes them widened
    // to 64 bits. The tables' offsets count from the file's start.
    const quint32 materials = d.u32(4);
    const quint32 looks = d.u32(8);
    const quint32 variants = d.u32(16);
    const quint32 parts = d.u32(20);
    const quint32 attributes = d.u32(24);
    const quint32 bytesPerVariant = d.u32(28);
    const quint32 looksAt = d.u32(36);
    const quint32 variantsAt = d.u32(40);
    const quint32 rangesAt = d.u32(44);
    const quint32 valuesAt = d.u32(48);
    const quint32 attributesAt = d.u32(52);
    const quint32 materialTableAt = d.u32(56);

    // partsShown is matched to the parts by position, so files with different numbers of parts
    // cannot be joined.
    if (parts != model.parts.size())
        throw ModelFault{
            QCoreApplication::translate("GameModel", "部品の数 (%1) が形状ファイルの部品の数 (%2) と違います。")
                .arg(parts)
                .arg(model.parts.size())};
    d.require(looksAt, looks, 8, QT_TRANSLATE_NOOP("GameModel", "ルックの表"));
    d.require(variantsAt, variants, 8, QT_TRANSLATE_NOOP("GameModel", "バリアントの表"));
    d.require(rangesAt, parts, descriptorRangeSize, QT_TRANSLATE_NOOP("GameModel", "部品の属性の表"));
    d.require(attributesAt, attributes, descriptorAttributeSize, QT_TRANSLATE_NOOP("GameModel", "属性の表"));
    // Keeps looks × materials from overflowing in the call below. In a file of 400 bytes, 100
    // entries of 4 bytes fit; with 5 looks, more than 20 materials are refused.
    if (looks != 0 && materials > d.size() / 4 / looks)
        outside(QT_TRANSLATE_NOOP("GameModel", "マテリアルの表"));
    d.require(materialTableAt, qint64(looks) * materials, 4, QT_TRANSLATE_NOOP("GameModel", "マテリアルの表"));
    d.require(valuesAt, qint64(variants), bytesPerVariant, QT_TRANSLATE_NOOP("GameModel", "属性の値"));

    model.looks.reserve(looks);
    for (quint32 l = 0; l < looks; ++l) {
        ModelLook look;
        look.name = d.token(looksAt + quint64(l) * 8);
        for (quint32 m = 0; m < materials; ++m) {
            // One row per look, one entry per material. With 3 materials, material 2 of look 1 is
            // entry 1 × 3 + 2 = 5, at byte 20 of the table. The entry is an offset from the file's
            // start.
            const quint32 pathAt = d.u32(materialTableAt + (quint64(l) * materials + m) * 4);
            look.materials.append(d.string(pathAt, d.size(), QT_TRANSLATE_NOOP("GameModel", "マテリアルのパス")));
        }
        model.looks.push_back(look);
    }

    // The one attribute a variant sets per part is whether it shows it.
    const QString visible = QStringLiteral("visible");
    // For each part, where its visibility lies inside a variant's block of values; -1 means the
    // part has no such attribute.
    std::vector<qint64> visibleOffset(parts, -1);
    for (quint32 p = 0; p < parts; ++p) {
        const quint32 from = d.u32(rangesAt + quint64(p) * descriptorRangeSize);
        const quint32 to = d.u32(rangesAt + quint64(p) * descriptorRangeSize + 4);
        // The range leaves out its end, so from == to is a part without attributes.
        if (from > to || to > attributes)
            outside(QT_TRANSLATE_NOOP("GameModel", "部品の属性の表"));
        for (quint32 a = from; a < to; ++a) {
            const quint64 at = attributesAt + quint64(a) * descriptorAttributeSize;
            if (d.token(at) != visible)
                continue;
            const quint32 offset = d.u32(at + 12);
            // Four bytes are read there later, so they must fit the block: with 8 bytes per
            // variant, offset 4 passes and 5 does not. The sum is widened so that an offset near
            // the top of 32 bits cannot wrap.
            if (quint64(offset) + 4 > bytesPerVariant)
                outside(QT_TRANSLATE_NOOP("GameModel", "属性の値"));
            visibleOffset[p] = offset;
        }
    }
    model.variants.reserve(variants);
    for (quint32 v = 0; v < variants; ++v) {
        ModelVariant variant;
        variant.name = d.token(variantsAt + quint64(v) * 8);
        variant.partsShown.reserve(parts);
        // Each variant has its own block of bytesPerVariant bytes. With blocks of 8, the value at
        // offset 4 for variant 2 lies at valuesAt + 20; anything but 0 shows the part.
        for (quint32 p = 0; p < parts; ++p) {
            // A part that no attribute speaks of is always shown.
            const bool shown = visibleOffset[p] < 0
                || d.i32(valuesAt + quint64(v) * bytesPerVariant + quint64(visibleOffset[p])) != 0;
            variant.partsShown.push_back(shown);
        }
        model.variants.push_back(variant);
    }
}

} // namespace

int GameModel::variantIndex(const QString& name) const
{
    // Case counts, and of two variants with the same name the first is found.
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (variants[i].name == name)
            return static_cast<int>(i);
    return -1;
}

QStringList GameModel::partsShown(int variant) const
{
    QStringList names;
    // An unknown variant shows nothing, so the -1 from variantIndex can be passed straight in.
    if (variant < 0 || variant >= static_cast<int>(variants.size()))
        return names;
    const ModelVariant& v = variants[static_cast<std::size_t>(variant)];
    // In a parsed model both lists are equally long; the second test covers a model put together
    // by hand.
    for (std::size_t p = 0; p < parts.size() && p < v.partsShown.size(); ++p)
        if (v.partsShown[p])
            names.append(parts[p].name);
    return names;
}

// Counts every piece of the model, whichever variant would show it; vertexCount does the same.
int GameModel::triangleCount() const
{
    int count = 0;
    for (const ModelPiece& piece : pieces)
        count += static_cast<int>(piece.triangles.size());
    return count;
}

int GameModel::vertexCount() const
{
    int count = 0;
    for (const ModelPiece& piece : pieces)
        count += static_cast<int>(piece.positions.size());
    return count;
}

// Takes the digits from the lowest up, which gives the characters in reading order. 49 is 1 × 38 +
// 11: 11 gives "a", then 1 gives "0", so the name is "a0". A token of 0 is the empty name, not a
// failure.
std::optional<QString> decodeModelToken(quint64 token)
{
    QString name;
    while (token != 0) {
        // A digit is still left after twelve characters, so the value is larger than any name can
        // pack into.
        if (name.size() == tokenMaxLength)
            return std::nullopt;
        const auto digit = static_cast<int>(token % tokenBase);
        token /= tokenBase;
        if (digit == 0)
            return std::nullopt; // an end mark before the last character
        if (digit <= 10)
            name.append(QChar(u'0' + (digit - 1)));
        else if (digit <= 36)
            name.append(QChar(u'a' + (digit - 11)));
        else
            name.append(u'_');
    }
    return name;
}

// The inverse of decodeModelToken. It goes from the last character to the first, so that the first
// ends up as the lowest digit: "a0" becomes 1, then 1 × 38 + 11 = 49.
std::optional<quint64> encodeModelToken(const QString& name)
{
    if (!isModelTokenName(name))
        return std::nullopt;
    quint64 token = 0;
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        // The underscore's digit, kept when neither branch below applies; the name check above has
        // ruled out every other character.
        quint64 digit = 37;
        if (c >= u'0' && c <= u'9')
            digit = 1 + (c.unicode() - u'0');
        else if (c >= u'a' && c <= u'z')
            digit = 11 + (c.unicode() - u'a');
        token = token * tokenBase + digit;
    }
    return token;
}

// The empty name passes and packs into 0. Capitals do not pass and are not turned into small
// letters.
bool isModelTokenName(const QString& name)
{
    if (name.size() > tokenMaxLength)
        return false;
    for (const QChar c : name)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'_'))
            return false;
    return true;
}

QString modelGeometryPath(const QString& descriptorPath)
{
    QString path = descriptorPath;
    // The ending is matched in any case but written small: "model.PMD" gives "model.pmg". A path
    // without it just gets .pmg added.
    if (path.endsWith(QLatin1String(".pmd"), Qt::CaseInsensitive))
        path.chop(4);
    return path + QStringLiteral(".pmg");
}

// Geometry first, as readDescriptor compares its parts with the ones read there. Each reader has
// its own handler, so that a fault is reported with the path of the file it was found in.
GameModel parseGameModel(const QString& descriptorPath, const QByteArray& descriptor, const QByteArray& geometry)
{
    GameModel model;
    model.descriptorPath = descriptorPath;
    model.geometryPath = modelGeometryPath(descriptorPath);
    try {
        try {
            readGeometry(geometry, model);
        } catch (const ModelFault& fault) {
            throw TrinketeerError(modelErrorText(model.geometryPath, fault.reason));
        }
        try {
            readDescriptor(descriptor, model);
        } catch (const ModelFault& fault) {
            throw TrinketeerError(modelErrorText(descriptorPath, fault.reason));
        }
    } catch (const std::bad_alloc&) {
        // Counts that pass every check can still ask for more memory than there is. This covers
        // both files and names the descriptor for either.
        throw TrinketeerError(modelErrorText(descriptorPath, outOfMemoryText()));
    }
    return model;
}

ModelRead readGameModel(const ModelFileFinder& find, const QString& descriptorPath)
{
    const QString geometryPath = modelGeometryPath(descriptorPath);
    auto readOne = [&](const QString& path, QString& source) {
        QString inArchive = path;
        // Finder and archive want the path without leading slashes; messages and the model keep it
        // as it was given.
        while (inArchive.startsWith(u'/'))
            inArchive.remove(0, 1);
        const ModelFileFound found = find(inArchive);
        if (found.archive == nullptr)
            throw TrinketeerError(modelErrorText(
                path, QCoreApplication::translate("GameModel", "ゲームにもMODにもそのファイルはありません。")));
        // Kept per file, since the finder may take the descriptor from one archive and its
        // geometry from another.
        source = found.name;
        return found.archive->read(inArchive);
    };
    ModelRead read;
    // The geometry first: a descriptor without its geometry (the game's
    // placeholders) is no model, and that is the clearer message.
    const QByteArray geometry = readOne(geometryPath, read.geometrySource);
    const QByteArray descriptor = readOne(descriptorPath, read.descriptorSource);
    read.model = parseGameModel(descriptorPath, descriptor, geometry);
    return read;
}

GameModel readGameModel(Archive& archive, const QString& descriptorPath)
{
    // The finder holds the archive by reference, which is enough as it is used only during this
    // call. A default ModelFileFound has a null archive, which the reader reports as a missing
    // file.
    const ModelFileFinder find = [&archive](const QString& path) {
        return archive.isFile(path) ? ModelFileFound{&archive, archive.location()} : ModelFileFound{};
    };
    return readGameModel(find, descriptorPath).model;
}
