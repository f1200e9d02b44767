// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabin/CabinFindings.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// A text marked with QT_TRANSLATE_NOOP in this file's context.
QString translated(const char* text)
{
    // The lookup needs the same context string as the QT_TRANSLATE_NOOP marks; under another one
    // the source text would come back untranslated.
    return QCoreApplication::translate("CabinFindings", text);
}

struct Triangle {
    ModelVector corner[3];
};

ModelVector minus(const ModelVector& a, const ModelVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

ModelVector cross(const ModelVector& a, const ModelVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const ModelVector& a, const ModelVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Where the segment a–b passes through the triangle, if it does (a segment
// in the triangle's plane passes through nothing).
std::optional<ModelVector> segmentThrough(const ModelVector& a, const ModelVector& b, const Triangle& t)
{
    // Compared with the determinant, which nears zero when the segment runs parallel to the plane
    // or the triangle has no area; dividing by it would then be meaningless.
    constexpr float parallel = 1e-12f;
    // Deliberately not normalized, so that the position along the segment runs from 0 at a to 1 at
    // b.
    const ModelVector direction = minus(b, a);
    const ModelVector e1 = minus(t.corner[1], t.corner[0]);
    const ModelVector e2 = minus(t.corner[2], t.corner[0]);
    const ModelVector h = cross(direction, e2);
    const float det = dot(e1, h);
    if (std::fabs(det) < parallel)
        return std::nullopt;
    const float f = 1 / det;
    const ModelVector s = minus(a, t.corner[0]);
    // The Möller–Trumbore test: u and v are the weights of corners 1 and 2, and the point lies in
    // the triangle when neither is negative and their sum is at most 1.
    const float u = f * dot(s, h);
    if (u < 0 || u > 1)
        return std::nullopt;
    const ModelVector q = cross(s, e1);
    const float v = f * dot(direction, q);
    if (v < 0 || u + v > 1)
        return std::nullopt;
    // The line meets the triangle here; outside 0 to 1 the meeting point lies beyond the segment's
    // ends.
    const float along = f * dot(e2, q);
    if (along < 0 || along > 1)
        return std::nullopt;
    return ModelVector{a.x + direction.x * along, a.y + direction.y * along, a.z + direction.z * along};
}

// Two triangles in different planes that cross have an edge of one passing through the other, so
// testing all six edges finds it. Triangles in the same plane give nothing.
std::optional<ModelVector> crossing(const Triangle& a, const Triangle& b)
{
    for (int i = 0; i < 3; ++i) {
        if (auto at = segmentThrough(a.corner[i], a.corner[(i + 1) % 3], b))
            return at;
        if (auto at = segmentThrough(b.corner[i], b.corner[(i + 1) % 3], a))
            return at;
    }
    return std::nullopt;
}

// Starts inside out, with min above max, so that the first point added sets both ends and empty()
// stays true until then.
struct Bounds {
    ModelVector min{INFINITY, INFINITY, INFINITY};
    ModelVector max{-INFINITY, -INFINITY, -INFINITY};

    void add(const ModelVector& p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    bool empty() const { return min.x > max.x; }
    // Boxes that merely touch count as overlapping, which costs a closer test but loses no
    // crossing.
    bool overlaps(const Bounds& o) const
    {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z
            && o.min.z <= max.z;
    }
};

// The pieces a variant shows (every piece when the model has no variant).
std::vector<int> piecesShown(const GameModel& model, int variant)
{
    std::vector<int> pieces;
    for (std::size_t p = 0; p < model.parts.size(); ++p) {
        // A variant outside the list, such as −1, filters nothing. Otherwise partsShown must have
        // an entry for each part.
        if (variant >= 0 && variant < int(model.variants.size()) && !model.variants[std::size_t(variant)].partsShown[p])
            continue;
        const ModelPart& part = model.parts[p];
        for (int i = part.firstPiece; i < part.firstPiece + part.pieceCount; ++i)
            pieces.push_back(i);
    }
    return pieces;
}

Bounds boundsOf(const GameModel& model, const std::vector<int>& pieces)
{
    Bounds bounds;
    for (const int i : pieces)
        for (const ModelVector& p : model.pieces[std::size_t(i)].positions)
            bounds.add(p);
    return bounds;
}

// One decimal, with a point in any locale: 0.125 m becomes "12.5".
QString centimetres(float metres)
{
    return QString::number(double(metres) * 100, 'f', 1);
}

QString unitNames(const std::vector<const CabinUnitPlacement*>& units)
{
    QStringList names;
    for (const CabinUnitPlacement* unit : units)
        names.append(
            QStringLiteral("%1 (%2)").arg(shownInFinding(unit->unit.name), shownInFinding(unit->unit.variant)));
    return names.join(QStringLiteral(", "));
}

QString accessoryField(const CabinUnitPlacement& unit)
{
    return unit.unit.rightHandDrive && unit.accessoryPath != QString() ? QStringLiteral("MenuUKModel")
                                                                       : QStringLiteral("MenuModel");
}

// Units that share a model or an error would produce the same text, so equal findings are kept
// only once.
void addOnce(QList<Finding>& findings, const Finding& finding)
{
    if (!findings.contains(finding))
        findings.append(finding);
}

} // namespace

// How far the model's bounding box lies from the origin on each axis, signed, over all pieces
// whatever the variant. A box from 0.05 to 0.2 gives 0.05, one from −0.3 to −0.1 gives −0.1, and
// one that spans 0 gives 0.
ModelVector originGap(const GameModel& model)
{
    std::vector<int> all(model.pieces.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    const Bounds bounds = boundsOf(model, all);
    // A model without points counts as being at the origin, so cabinFindings() reports no distance
    // for it.
    if (bounds.empty())
        return {};
    auto gap = [](float low, float high) { return low > 0 ? low : high < 0 ? high : 0.0f; };
    return {gap(bounds.min.x, bounds.max.x), gap(bounds.min.y, bounds.max.y), gap(bounds.min.z, bounds.max.z)};
}

std::optional<CabinCut> cutIntoCabin(const GameModel& cabin, int variant, const GameModel& accessory,
                                     const ModelLocator& place)
{
    // The accessory is taken in its first variant, or whole when it has none.
    const std::vector<int> accessoryPieces = piecesShown(accessory, accessory.variants.empty() ? -1 : 0);
    const Bounds own = boundsOf(accessory, accessoryPieces);
    if (own.empty())
        return std::nullopt;
    const ModelVector centre{(own.min.x + own.max.x) / 2, (own.min.y + own.max.y) / 2, (own.min.z + own.max.z) / 2};
    // Each side of the box moves inwards by cutTolerance, so a model that rests on a surface or
    // sinks in by less does not count as cutting. With a tolerance of 0.01, a half size of 0.05
    // gives a scale of 0.8. A half size no larger than the tolerance collapses to the centre,
    // which also avoids dividing by zero.
    auto shrink = [](float half) { return half > cutTolerance ? (half - cutTolerance) / half : 0.0f; };
    const ModelVector scale{shrink((own.max.x - own.min.x) / 2), shrink((own.max.y - own.min.y) / 2),
                            shrink((own.max.z - own.min.z) / 2)};

    std::vector<Triangle> placed;
    Bounds placedBounds;
    for (const int i : accessoryPieces) {
        const ModelPiece& piece = accessory.pieces[std::size_t(i)];
        for (const auto& indices : piece.triangles) {
            Triangle t;
            for (int k = 0; k < 3; ++k) {
                const ModelVector& p = piece.positions[indices[std::size_t(k)]];
                // Shrunk around the box's centre in the model's own axes, before the place is
                // applied, because the scales were measured along those axes.
                const ModelVector shrunk{centre.x + (p.x - centre.x) * scale.x, centre.y + (p.y - centre.y) * scale.y,
                                         centre.z + (p.z - centre.z) * scale.z};
                // From here on the corners are in the cabin's coordinates and can be compared with
                // its unchanged positions.
                t.corner[k] = placedPoint(place, shrunk);
                placedBounds.add(t.corner[k]);
            }
            placed.push_back(t);
        }
    }
    // Only the cabin's triangles near the place: those whose box meets the
    // placed model's.
    for (const int i : piecesShown(cabin, variant)) {
        const ModelPiece& piece = cabin.pieces[std::size_t(i)];
        for (const auto& indices : piece.triangles) {
            Triangle t;
            Bounds bounds;
            for (int k = 0; k < 3; ++k) {
                t.corner[k] = piece.positions[indices[std::size_t(k)]];
                bounds.add(t.corner[k]);
            }
            // Without this box test every cabin triangle would be tested against every accessory
            // triangle.
            if (!bounds.overlaps(placedBounds))
                continue;
            // The first crossing in piece order ends the search; it is a sample point, not the
            // deepest one. The result carries the cabin piece's index.
            for (const Triangle& mine : placed)
                if (const std::optional<ModelVector> at = crossing(mine, t))
                    return CabinCut{i, *at};
        }
    }
    return std::nullopt;
}

// Passes over the units in turn: unreadable models, missing places, distance from the origin,
// cuts. A unit whose cabin is unreadable skips the place and cut checks, yet its accessory is
// still measured against the origin.
QList<Finding> cabinFindings(const TruckCabinPlacement& placement)
{
    QList<Finding> findings;
    const QString truck = shownInFinding(placement.truck);
    const QString slot = shownInFinding(placement.slot);

    for (const CabinUnitPlacement& unit : placement.units) {
        if (!unit.cabin)
            addOnce(findings,
                    Finding{QStringLiteral("AccType"),
                            QCoreApplication::translate(
                                "CabinFindings",
                                "トラック %1 の車内モデルを読めないため、アクセサリの置き場所を確かめられません: %2")
                                .arg(truck, unit.cabinError)});
        // An empty path means there was no model to read, so it yields no finding.
        if (!unit.accessory && !unit.accessoryPath.isEmpty())
            addOnce(findings,
                    Finding{accessoryField(unit),
                            QCoreApplication::translate("CabinFindings",
                                                        "アクセサリのモデルを読めないため、車内に表示されません: %1")
                                .arg(unit.accessoryError)});
    }

    // Both lists point into placement.units, which stays unchanged during the call. Units without
    // a readable cabin join neither, since nothing is known about their places.
    std::vector<const CabinUnitPlacement*> withPlace;
    std::vector<const CabinUnitPlacement*> without;
    for (const CabinUnitPlacement& unit : placement.units) {
        if (!unit.cabin)
            continue;
        (unit.places.empty() ? without : withPlace).push_back(&unit);
    }
    // The truck as a whole is reported only if no readable cabin has a place. With one unreadable
    // cabin and two lacking a place, this branch is taken; if one of those two had a place, the
    // next branch would name the other.
    if (!without.empty() && withPlace.empty())
        findings.append(Finding{QStringLiteral("AccType"),
                                QCoreApplication::translate("CabinFindings",
                                                            "トラック %1 の車内には種類「%2」の置き場所 (ロケーター) "
                                                            "がないため、このトラックではアクセサリが表示されません。")
                                    .arg(truck, slot)});
    else if (!without.empty())
        findings.append(
            Finding{QStringLiteral("AccType"),
                    QCoreApplication::translate("CabinFindings",
                                                "トラック %1 の車内のうち %2 には種類「%3」の置き場所 (ロケーター) "
                                                "がないため、その車内ではアクセサリが表示されません。")
                        .arg(truck, unitNames(without), slot)});

    for (const CabinUnitPlacement& unit : placement.units) {
        if (!unit.accessory)
            continue;
        const ModelVector gap = originGap(unit.accessory->model);
        // Straight distance from the origin to the nearest point of the box: a gap of (0.03, 0.04,
        // 0) gives 0.05 m.
        const float distance = std::sqrt(dot(gap, gap));
        if (distance <= maxOriginDistance)
            continue;
        // The largest axis picks the wording, and a tie goes to the vertical. A gap of (0.02,
        // 0.05, 0) reads as above, (0.06, 0.05, 0) as sideways. The texts are only marked here;
        // translated() looks the chosen one up below.
        const char* where = gap.y > 0 && gap.y >= std::fabs(gap.x) && gap.y >= std::fabs(gap.z)
            ? QT_TRANSLATE_NOOP("CabinFindings", "原点より上にあるため、置き場所から浮いて見えます")
            : gap.y < 0 && -gap.y >= std::fabs(gap.x) && -gap.y >= std::fabs(gap.z)
            ? QT_TRANSLATE_NOOP("CabinFindings", "原点より下にあるため、置き場所に沈んで見えます")
            : QT_TRANSLATE_NOOP("CabinFindings", "原点から横にずれているため、置き場所から離れて見えます");
        addOnce(findings,
                Finding{accessoryField(unit),
                        QCoreApplication::translate("CabinFindings",
                                                    "モデル %1 は原点から %2 cm 離れています (許容は %3 cm)。%4。")
                            .arg(shownInFinding(unit.accessoryPath), centimetres(distance),
                                 centimetres(maxOriginDistance), translated(where))});
    }

    for (const CabinUnitPlacement& unit : placement.units) {
        if (!unit.cabin || !unit.accessory)
            continue;
        // Each place is tried with the variant this unit shows, as other variants may hide the
        // pieces that would be cut.
        for (const SlotPlace& place : unit.places) {
            const std::optional<CabinCut> cut
                = cutIntoCabin(unit.cabin->model, unit.variant, unit.accessory->model, place.locator);
            if (!cut)
                continue;
            findings.append(
                Finding{accessoryField(unit),
                        QCoreApplication::translate(
                            "CabinFindings",
                            "トラック %1 の車内 %2 で、置き場所 %3 のモデル %4 が車内の面に食い込んでいます "
                            "(%5, %6, %7 m 付近)。")
                            .arg(truck, shownInFinding(unit.unit.name), shownInFinding(place.locator.name),
                                 shownInFinding(unit.accessoryPath))
                            .arg(double(cut->at.x), 0, 'f', 2)
                            .arg(double(cut->at.y), 0, 'f', 2)
                            .arg(double(cut->at.z), 0, 'f', 2)});
            break; // one cut per cabin says enough
        }
    }
    return findings;
}
