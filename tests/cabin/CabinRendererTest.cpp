// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabin/CabinRenderer.h"

#include "SceneBoxes.h"
#include "support/CabinPictureChecks.h"

#include <QColor>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb Grey = qRgb(180, 180, 180);
constexpr QRgb Red = qRgb(220, 30, 30);
constexpr QRgb Blue = qRgb(30, 30, 220);

// A closed room of six walls around the eye, 2 m each way.
SceneMesh room()
{
    return boxMesh({-1, -1, -1}, {1, 1, 1}, Grey);
}

// A toy of 10 cm at a place ahead of and below the eye.
const QVector3D Slot(0.1f, -0.3f, -0.7f);
SceneMesh toy(bool highlighted = true)
{
    return boxMesh(Slot - QVector3D(0.05f, 0.05f, 0.05f), Slot + QVector3D(0.05f, 0.05f, 0.05f), Red, highlighted);
}

TEST(CabinRendererTest, DrawsAnySizeAndNothingForAnEmptyOne)
{
    const CabinScene scene{{room(), toy()}};
    const CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, Slot);
    for (const QSize size : {QSize(1, 1), QSize(64, 400), QSize(400, 64), QSize(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage picture = renderCabin(scene, camera, size);
        EXPECT_EQ(picture.size(), size);
        // The middle is the toy the camera looks at.
        EXPECT_TRUE(isHighlightTinted(picture.pixel(size.width() / 2, size.height() / 2)));
    }
    EXPECT_TRUE(renderCabin(scene, camera, QSize(0, 720)).isNull());
    EXPECT_TRUE(renderCabin(scene, camera, QSize(-4, -4)).isNull());
}

TEST(CabinRendererTest, TheEyeInsideTheCabinSeesItsWallsAllRound)
{
    // Every wall crosses the near plane somewhere; a triangle clipped wrongly
    // leaves the background showing through.
    const CabinScene scene{{room()}};
    const QImage empty = renderCabin(CabinScene{}, CabinCamera::lookingAt({0, 0, 0}, {0, 0, -1}), QSize(160, 90));
    for (const QVector3D target :
         {QVector3D(0, 0, -1), QVector3D(1, 1, 1), QVector3D(-0.99f, 0.2f, 0), QVector3D(0, -1, 0.01f)}) {
        SCOPED_TRACE(testing::Message() << target.x() << " " << target.y() << " " << target.z());
        const QImage picture = renderCabin(scene, CabinCamera::lookingAt({0.9f, 0.5f, 0.9f}, target), QSize(160, 90));
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                ASSERT_NE(picture.pixel(x, y), empty.pixel(x, y)) << x << "," << y;
                ASSERT_TRUE(isGreyish(picture.pixel(x, y))) << x << "," << y;
            }
        }
    }
}

TEST(CabinRendererTest, TheNearerSurfaceWinsWhateverTheOrder)
{
    // A red square 50 cm away in front of a blue one 1 m away, both filling the middle.
    const SceneMesh nearSquare = boxMesh({-0.2f, -0.2f, -0.51f}, {0.2f, 0.2f, -0.5f}, Red);
    const SceneMesh farSquare = boxMesh({-0.6f, -0.6f, -1.01f}, {0.6f, 0.6f, -1.0f}, Blue);
    const CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, {0, 0, -1});
    const QImage nearFirst = renderCabin(CabinScene{{nearSquare, farSquare}}, camera, QSize(200, 200));
    const QImage farFirst = renderCabin(CabinScene{{farSquare, nearSquare}}, camera, QSize(200, 200));
    EXPECT_EQ(nearFirst, farFirst);
    const QRgb middle = nearFirst.pixel(100, 100);
    EXPECT_GT(qRed(middle), 2 * qBlue(middle));
    // Beside the near square (±0.2 at 0.5 m spans ±69 % of the half-height), the far one shows.
    const QRgb beside = nearFirst.pixel(100 + 85, 100);
    EXPECT_GT(qBlue(beside), 2 * qRed(beside));
}

TEST(CabinRendererTest, ShadesFromTheNormalsAndTheVertexColours)
{
    // From near the back wall: the front wall faced squarely in the middle, a
    // side wall seen at a slant at the picture's edge; the one faced is brighter.
    const CabinScene scene{{room()}};
    const QImage picture = renderCabin(scene, CabinCamera::lookingAt({0, 0, 0.9f}, {0, 0, -1}), QSize(300, 300));
    const int faced = QColor::fromRgb(picture.pixel(150, 150)).value();
    const int slanted = QColor::fromRgb(picture.pixel(3, 150)).value();
    EXPECT_GT(faced, slanted + 30);

    // A quad red on the left and blue on the right blends across.
    SceneMesh quad;
    quad.positions = {{-1, -1, -2}, {1, -1, -2}, {1, 1, -2}, {-1, 1, -2}};
    quad.normals.assign(4, QVector3D(0, 0, 1));
    quad.colours = {Red, Blue, Blue, Red};
    quad.indices = {0, 1, 2, 0, 2, 3};
    const QImage blended
        = renderCabin(CabinScene{{quad}}, CabinCamera::lookingAt({0, 0, 0}, {0, 0, -2}), QSize(100, 100));
    const QRgb left = blended.pixel(25, 50);
    const QRgb middle = blended.pixel(50, 50);
    const QRgb right = blended.pixel(75, 50);
    EXPECT_GT(qRed(left), qRed(middle));
    EXPECT_GT(qRed(middle), qRed(right));
    EXPECT_LT(qBlue(left), qBlue(middle));
    EXPECT_LT(qBlue(middle), qBlue(right));
}

TEST(CabinRendererTest, TheHighlightedToyIsTintedAndOutlined)
{
    const CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, Slot);
    const QSize size(640, 360);
    const QImage plain = renderCabin(CabinScene{{room(), toy(false)}}, camera, size);
    const QImage highlighted = renderCabin(CabinScene{{room(), toy(true)}}, camera, size);
    const QPointF centre(320, 180);
    EXPECT_FALSE(isHighlightTinted(plain.pixel(centre.toPoint())));
    EXPECT_TRUE(isHighlightTinted(highlighted.pixel(centre.toPoint())));

    // Along the middle row to the right: the toy, then its outline, then the wall.
    const auto rowToTheRight = [](const QImage& picture) {
        QString row;
        for (int x = 320; x < 420; ++x) {
            const QRgb pixel = picture.pixel(x, 180);
            row += pixel == QColor::fromRgb(HighlightColour).lighter(120).rgb() ? u'o'
                : isHighlightTinted(pixel)                                      ? u't'
                : isGreyish(pixel)                                              ? u'.'
                                                                                : u'?';
        }
        return row;
    };
    const QString highlightedRow = rowToTheRight(highlighted);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^t+o{2,3}\\.+$")).match(highlightedRow).hasMatch())
        << highlightedRow.toStdString();
    const QString plainRow = rowToTheRight(plain);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\?+\\.+$")).match(plainRow).hasMatch()) << plainRow.toStdString();
    // The toy ends where it ended.
    EXPECT_EQ(plainRow.indexOf(u'.'), highlightedRow.indexOf(u'o'));
}

TEST(CabinRendererTest, AToyInsideSomethingShowsThroughIt)
{
    // A dashboard block that swallows the toy whole.
    const SceneMesh dashboard = boxMesh({-0.5f, -0.6f, -1.0f}, {0.5f, -0.2f, -0.5f}, Grey);
    const CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, Slot);
    const QSize size(320, 180);
    const QImage withoutToy = renderCabin(CabinScene{{room(), dashboard}}, camera, size);
    const QImage withToy = renderCabin(CabinScene{{room(), dashboard, toy()}}, camera, size);
    const QImage seenToy = renderCabin(CabinScene{{room(), toy()}}, camera, size);
    const QRgb hidden = withToy.pixel(160, 90);
    EXPECT_TRUE(isGreyish(withoutToy.pixel(160, 90)));
    EXPECT_TRUE(isHighlightTinted(hidden));
    // Faint: between the dashboard's grey and the toy as it looks when nothing hides it.
    EXPECT_NE(hidden, seenToy.pixel(160, 90));
    EXPECT_GT(qBlue(hidden), qBlue(seenToy.pixel(160, 90)));
}

} // namespace
