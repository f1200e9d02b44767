// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabin/CabinRenderer.h"

#include <QColor>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Triangles are clipped to a band this many times the picture's half-size
// around it: far enough that few need clipping, near enough that the edge
// arithmetic stays exact for the rest.
constexpr float GuardBand = 2.0f;
// Each clipping plane adds at most one corner to a triangle.
constexpr int ClipPlanes = 5;
// Three corners plus one for each of five planes gives 8, the fixed size of a Polygon's array. A
// further clipping plane must raise ClipPlanes, or clipped would not apply it.
constexpr int MaxCorners = 3 + ClipPlanes;

// These three shares add up to 1.04, so the brightest surface can slightly exceed its own colour
// and lit has to clamp. An upright wall seen head-on gets 0.32 + 0.58 = 0.90.
constexpr float Ambient = 0.32f;
constexpr float Facing = 0.58f;
constexpr float FromAbove = 0.14f;
constexpr float TintShare = 0.55f;
constexpr float SeenThroughShare = 0.45f;
constexpr int OutlineWidth = 2;
constexpr QRgb NeutralGrey = qRgb(170, 170, 170);
constexpr QRgb BackgroundTop = qRgb(62, 68, 78);
constexpr QRgb BackgroundBottom = qRgb(28, 31, 36);

// What is interpolated across a triangle: the surface's colour (0…255 per
// channel, the highlight's tint in it), its normal and where it is in the
// cabin, so that it is lit per pixel.
struct Surface {
    QVector3D colour;
    QVector3D normal;
    QVector3D position;

    // These act on all three members at once, so clipping and drawing can blend a whole surface in
    // one expression. A new member must be added to each of them.
    Surface operator+(const Surface& o) const { return {colour + o.colour, normal + o.normal, position + o.position}; }
    Surface operator-(const Surface& o) const { return {colour - o.colour, normal - o.normal, position - o.position}; }
    Surface operator*(float f) const { return {colour * f, normal * f, position * f}; }
};

// The position is kept in clip space, before the division by w, where a cut along an edge can be
// interpolated linearly.
struct Corner {
    QVector4D clip;
    Surface surface;
};

struct Polygon {
    std::array<Corner, MaxCorners> corners;
    int count = 0;
};

// Zero or more means inside. For w = 1, x = 1.5 gives 0.5 on plane 2 and is kept although it lies
// off the picture, while x = 3 gives -1 and is cut. Planes 1 and 2 together also rule out a
// negative w.
float planeDistance(const QVector4D& c, int plane)
{
    switch (plane) {
    case 0:
        return c.z() + c.w(); // the near plane
    case 1:
        return GuardBand * c.w() + c.x();
    case 2:
        return GuardBand * c.w() - c.x();
    case 3:
        return GuardBand * c.w() + c.y();
    default:
        return GuardBand * c.w() - c.y();
    }
}

// Each plane cuts what the previous one left. Corners stay in order round the polygon, which
// drawMesh needs to split it into a fan.
Polygon clipped(const Polygon& input)
{
    Polygon current = input;
    for (int plane = 0; plane < ClipPlanes && current.count > 0; ++plane) {
        Polygon next;
        for (int i = 0; i < current.count; ++i) {
            const Corner& a = current.corners[i];
            const Corner& b = current.corners[(i + 1) % current.count];
            const float da = planeDistance(a.clip, plane);
            const float db = planeDistance(b.clip, plane);
            if (da >= 0)
                next.corners[next.count++] = a;
            if ((da >= 0) != (db >= 0)) {
                // The two distances lie on different sides of zero, so the divisor cannot be zero.
                // With da = 1 and db = -3, t is 0.25: the new corner sits a quarter of the way
                // from a to b.
                const float t = da / (da - db);
                next.corners[next.count++]
                    = Corner{a.clip + (b.clip - a.clip) * t, a.surface + (b.surface - a.surface) * t};
            }
        }
        current = next;
    }
    return current;
}

// A corner on the picture: pixel position, 1/w (larger is nearer) and the
// surface over w, which interpolate linearly across the screen.
struct ScreenCorner {
    double x;
    double y;
    float inverseW;
    Surface surfaceOverW;
};

// Lit from the eye, so what faces the viewer is brightest, and a little from
// above, so floors and ceilings differ from walls; both sides alike.
QRgb lit(const Surface& surface, const QVector3D& eye)
{
    // A surface without a normal gets this flat light, the same as an upright wall facing the eye.
    float light = 0.9f;
    if (surface.normal.lengthSquared() > 0) {
        // Blending the corners' normals across a triangle shortens them, so the length is restored
        // for each pixel.
        const QVector3D normal = surface.normal.normalized();
        const QVector3D toEye = (eye - surface.position).normalized();
        light = Ambient + Facing * std::abs(QVector3D::dotProduct(normal, toEye)) + FromAbove * std::abs(normal.y());
    }
    const QVector3D colour = surface.colour * light;
    const auto channel = [](float value) { return std::clamp(int(std::lround(value)), 0, 255); };
    return qRgb(channel(colour.x()), channel(colour.y()), channel(colour.z()));
}

// The picture and three per-pixel buffers share one index, y * width + x. Triangles may be drawn
// in any number, then finish is called once: it paints into the picture itself, so a second call
// would blend the hidden parts again.
class Frame {
public:
    Frame(const QSize& size, const QVector3D& eye)
        : eye_(eye)
        , width_(size.width())
        , height_(size.height())
        , picture_(size, QImage::Format_RGB32)
        , depth_(std::size_t(width_) * height_, 0.0f)
        , highlightCovers_(std::size_t(width_) * height_, 0)
        , highlightSeen_(std::size_t(width_) * height_, 0)
    {
        for (int y = 0; y < height_; ++y) {
            // A picture one pixel high has no span to divide by and takes the top colour.
            const float t = height_ > 1 ? float(y) / float(height_ - 1) : 0.0f;
            const QRgb colour = qRgb(mix(qRed(BackgroundTop), qRed(BackgroundBottom), t),
                                     mix(qGreen(BackgroundTop), qGreen(BackgroundBottom), t),
                                     mix(qBlue(BackgroundTop), qBlue(BackgroundBottom), t));
            std::fill_n(reinterpret_cast<QRgb*>(picture_.scanLine(y)), width_, colour);
        }
    }

    ScreenCorner toScreen(const Corner& corner) const
    {
        // The corner must have been clipped, so that w can be divided by. In a picture 800 by 600,
        // x/w = 0.5 lands at 1.5 / 2 * 800 = 600, and y/w = 0.5 at 0.5 / 2 * 600 = 150, since y
        // runs downwards on the picture.
        const float inverseW = 1.0f / corner.clip.w();
        return ScreenCorner{(double(corner.clip.x()) * inverseW + 1) / 2 * width_,
                            (1 - double(corner.clip.y()) * inverseW) / 2 * height_, inverseW,
                            corner.surface * inverseW};
    }

    void drawTriangle(const ScreenCorner& a, const ScreenCorner& b, const ScreenCorner& c, bool highlighted)
    {
        // Twice the triangle's area, negative when it turns the other way. Near zero the triangle
        // is seen edge-on and the division below would blow up.
        const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-12)
            return;
        // Clipping leaves corners up to half a picture outside each side, so the box is cut to the
        // picture before it is used to index the buffers.
        const int left = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int right = std::min(width_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int top = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int bottom = std::min(height_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        if (left > right || top > bottom)
            return;
        // Edge functions divided by the area: the weights of a, b and c,
        // whichever way round the triangle turns.
        const double scale = 1.0 / area;
        // Gives a weight as stepX * x + stepY * y + origin. For a = (0, 0), b = (4, 0), c = (0, 4)
        // the area is 16, and the weight of a is 1 - 0.25x - 0.25y. At the pixel centre (0.5, 0.5)
        // the weights are 0.75, 0.125 and 0.125, which add up to 1.
        const auto edge = [scale](const ScreenCorner& from, const ScreenCorner& to) {
            const double stepX = (from.y - to.y) * scale;
            const double stepY = (to.x - from.x) * scale;
            const double origin = (from.x * to.y - from.y * to.x) * scale;
            return std::array<double, 3>{stepX, stepY, origin};
        };
        const std::array<double, 3> weightA = edge(b, c);
        const std::array<double, 3> weightB = edge(c, a);
        const std::array<double, 3> weightC = edge(a, b);
        for (int y = top; y <= bottom; ++y) {
            const double py = y + 0.5;
            const double px = left + 0.5;
            // The weights are computed afresh for each row and only stepped along it, so rounding
            // errors do not build up down the triangle.
            double wa = weightA[0] * px + weightA[1] * py + weightA[2];
            double wb = weightB[0] * px + weightB[1] * py + weightB[2];
            double wc = weightC[0] * px + weightC[1] * py + weightC[2];
            auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            const std::size_t row = std::size_t(y) * width_;
            for (int x = left; x <= right; ++x, wa += weightA[0], wb += weightB[0], wc += weightC[0]) {
                // Zero counts as inside, so a pixel centre exactly on an edge shared by two
                // triangles is not left as a gap. The depth test decides which of them keeps it.
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                const std::size_t at = row + x;
                // Coverage is noted before the depth test, so that finish also knows the pixels
                // where the highlighted mesh is hidden.
                if (highlighted) {
                    highlightCovers_[at] = 1;
                    highlightBounds_ |= QRect(x, y, 1, 1);
                }
                const float inverseW = float(wa * a.inverseW + wb * b.inverseW + wc * c.inverseW);
                // The depth buffer holds 1/w and starts at 0, infinitely far. On a tie the surface
                // drawn first stays.
                if (inverseW <= depth_[at])
                    continue;
                depth_[at] = inverseW;
                // This is written for plain meshes too: one that lands in front of a highlighted
                // mesh must clear the mark.
                highlightSeen_[at] = highlighted ? 1 : 0;
                // Dividing by the blended 1/w undoes the perspective. Halfway on screen between w
                // = 1 with colour 100 and w = 3 with colour 200, the sum is 83.3 and 1/w is 0.667,
                // giving 125 rather than 150.
                line[x] = lit((a.surfaceOverW * float(wa) + b.surfaceOverW * float(wb) + c.surfaceOverW * float(wc))
                                  * (1.0f / inverseW),
                              eye_);
            }
        }
    }

    // The parts of highlighted meshes that something hides show through it;
    // an outline goes round all of them.
    QImage finish()
    {
        const QRgb outline = QColor::fromRgb(HighlightColour).lighter(120).rgb();
        // The outline lies outside the mesh, so the box grows by its width. With nothing
        // highlighted, the empty box grows into a few corner pixels, where the loop finds no
        // coverage and changes nothing.
        const QRect around
            = highlightBounds_.adjusted(-OutlineWidth, -OutlineWidth, OutlineWidth, OutlineWidth) & picture_.rect();
        for (int y = around.top(); y <= around.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            for (int x = around.left(); x <= around.right(); ++x) {
                const std::size_t at = std::size_t(y) * width_ + x;
                // A covered pixel that is seen is left alone. Since the outline does not mark
                // coverage, it cannot spread from one pixel to the next.
                if (highlightCovers_[at] && !highlightSeen_[at])
                    line[x] = blend(line[x], HighlightColour, SeenThroughShare);
                else if (!highlightCovers_[at] && nearHighlight(x, y))
                    line[x] = outline;
            }
        }
        return picture_;
    }

    static int mix(int from, int to, float t) { return int(std::lround(from + (to - from) * t)); }

private:
    static QRgb blend(QRgb under, QRgb over, float share)
    {
        return qRgb(mix(qRed(under), qRed(over), share), mix(qGreen(under), qGreen(over), share),
                    mix(qBlue(under), qBlue(over), share));
    }

    bool nearHighlight(int x, int y) const
    {
        // The search is a square of 5 by 5 pixels, cut at the picture's edges, so diagonal
        // neighbours count as well.
        for (int ny = std::max(0, y - OutlineWidth); ny <= std::min(height_ - 1, y + OutlineWidth); ++ny) {
            for (int nx = std::max(0, x - OutlineWidth); nx <= std::min(width_ - 1, x + OutlineWidth); ++nx) {
                if (highlightCovers_[std::size_t(ny) * width_ + nx])
                    return true;
            }
        }
        return false;
    }

    QVector3D eye_;
    // width_ and height_ must stay declared before the buffers: members are initialised in this
    // order, and the buffers take their sizes from them.
    int width_;
    int height_;
    QImage picture_;
    std::vector<float> depth_;
    std::vector<std::uint8_t> highlightCovers_;
    std::vector<std::uint8_t> highlightSeen_;
    QRect highlightBounds_;
};

QVector3D tinted(QRgb base, bool highlighted)
{
    const QVector3D colour(qRed(base), qGreen(base), qBlue(base));
    if (!highlighted)
        return colour;
    // Moves each channel 55 percent of the way to the highlight's: 200 towards 100 becomes 145.
    // The rest of the mesh's own colour still shows.
    return colour
        + (QVector3D(qRed(HighlightColour), qGreen(HighlightColour), qBlue(HighlightColour)) - colour) * TintShare;
}

void drawMesh(Frame& frame, const SceneMesh& mesh, const QMatrix4x4& viewProjection)
{
    const std::size_t vertexCount = mesh.positions.size();
    // Normals and colours are used only when there is one for each vertex. Otherwise the mesh
    // falls back to flat light or neutral grey, and no list is read past its end.
    const bool hasNormals = mesh.normals.size() == vertexCount;
    const bool hasColours = mesh.colours.size() == vertexCount;
    const QMatrix4x4 toClip = viewProjection * mesh.model;
    // Normals need the inverse transpose of the model's matrix to stay at right angles to the
    // surface when it is scaled unevenly.
    const QMatrix3x3 normalMatrix = mesh.model.normalMatrix();
    std::vector<Corner> corners(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const QVector3D world = mesh.model.map(mesh.positions[i]);
        QVector3D normal;
        if (hasNormals) {
            const QVector3D& n = mesh.normals[i];
            const float* m = normalMatrix.constData(); // column by column
            normal = QVector3D(m[0] * n.x() + m[3] * n.y() + m[6] * n.z(), m[1] * n.x() + m[4] * n.y() + m[7] * n.z(),
                               m[2] * n.x() + m[5] * n.y() + m[8] * n.z())
                         .normalized();
        }
        corners[i]
            = Corner{toClip * QVector4D(mesh.positions[i], 1),
                     Surface{tinted(hasColours ? mesh.colours[i] : NeutralGrey, mesh.highlighted), normal, world}};
    }
    // One or two indices left over at the end form no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t ia = mesh.indices[i];
        const std::uint32_t ib = mesh.indices[i + 1];
        const std::uint32_t ic = mesh.indices[i + 2];
        // A triangle that names a vertex the mesh does not have is dropped before its corners are
        // read; the others are still drawn.
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount)
            continue;
        Polygon triangle;
        triangle.corners[0] = corners[ia];
        triangle.corners[1] = corners[ib];
        triangle.corners[2] = corners[ic];
        triangle.count = 3;
        const Polygon visible = clipped(triangle);
        if (visible.count < 3)
            continue;
        const ScreenCorner first = frame.toScreen(visible.corners[0]);
        ScreenCorner previous = frame.toScreen(visible.corners[1]);
        // A clipped triangle is convex, so a fan from its first corner covers it: five corners
        // give the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (int k = 2; k < visible.count; ++k) {
            const ScreenCorner next = frame.toScreen(visible.corners[k]);
            frame.drawTriangle(first, previous, next, mesh.highlighted);
            previous = next;
        }
    }
}

} // namespace

// Each mesh goes through drawMesh, which transforms, clips and splits its triangles, into one
// shared Frame. The depth test sorts out what hides what, so the order of the meshes matters only
// where depths are equal.
QImage renderCabin(const CabinScene& scene, const CabinCamera& camera, const QSize& size)
{
    if (size.isEmpty())
        return QImage();
    Frame frame(size, camera.eye());
    // The view is applied to a point first and the projection second, so the projection stands on
    // the left.
    const QMatrix4x4 viewProjection = camera.projectionMatrix(size) * camera.viewMatrix();
    for (const SceneMesh& mesh : scene.meshes)
        drawMesh(frame, mesh, viewProjection);
    // This has to wait for the last mesh, since any later one could still cover a highlighted
    // pixel.
    return frame.finish();
}
