// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabin/CabinCamera.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const QSize Viewport(640, 360);

void expectNear(const QVector3D& actual, const QVector3D& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

TEST(CabinCameraTest, StartsWhereItIsPutLookingAtItsTarget)
{
    struct Case {
        QVector3D eye;
        QVector3D target;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {0.3f, -0.4f, -0.8f}}, // the dashboard from the driver's seat
        {{0, 0, 0}, {1.4f, -0.5f, 0.9f}},  // behind and beside: the bed
        {{0, 0, 0}, {0, 0.6f, 0}},         // straight up
        {{0.2f, 0.1f, 0.3f}, {0.2f, -2.0f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x() << " " << c.target.y() << " " << c.target.z());
        const CabinCamera camera = CabinCamera::lookingAt(c.eye, c.target);
        expectNear(camera.target(), c.target);
        // Straight up or down is held a degree short of the pole, so up stays up.
        const bool vertical = std::abs(c.eye.x() - c.target.x()) + std::abs(c.eye.z() - c.target.z()) < 1e-6f;
        expectNear(camera.eye(), c.eye, vertical ? 0.04f : 1e-4f);
        const std::optional<QPointF> centre = camera.project(c.target, Viewport);
        ASSERT_TRUE(centre.has_value());
        EXPECT_NEAR(centre->x(), 320, 0.01);
        EXPECT_NEAR(centre->y(), 180, 0.01);
    }
}

TEST(CabinCameraTest, WithNothingToLookAtLooksAhead)
{
    const CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, {0, 0, 0});
    expectNear(camera.eye(), {0, 0, 0});
    expectNear(camera.target(), {0, 0, -1});
}

TEST(CabinCameraTest, OrbitCirclesTheTargetAndStopsShortOfThePoles)
{
    CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, {0, -0.3f, -0.8f});
    const float distance = camera.distance();
    camera.orbit(90, 0);
    // A quarter turn about the vertical axis: the eye beside the target, as high as before.
    expectNear(camera.target(), {0, -0.3f, -0.8f});
    expectNear(camera.eye(), {0.8f, 0, -0.8f});
    EXPECT_NEAR((camera.eye() - camera.target()).length(), distance, 1e-4f);

    camera.orbit(0, 500);
    const QVector3D fromTarget = (camera.eye() - camera.target()).normalized();
    EXPECT_GT(fromTarget.y(), 0.999f);
    EXPECT_LT(fromTarget.y(), 1.0f);
    EXPECT_NEAR((camera.eye() - camera.target()).length(), distance, 1e-4f);
    // Looking down on it, the view is still a view: points apart are drawn apart.
    const std::optional<QPointF> ahead = camera.project(camera.target() + QVector3D(0, 0, -0.1f), Viewport);
    const std::optional<QPointF> behind = camera.project(camera.target() + QVector3D(0, 0, 0.1f), Viewport);
    ASSERT_TRUE(ahead && behind);
    EXPECT_TRUE(std::isfinite(ahead->x()) && std::isfinite(ahead->y()));
    EXPECT_GT(QLineF(*ahead, *behind).length(), 10);
}

TEST(CabinCameraTest, ZoomKeepsTheTargetAndStaysInItsRange)
{
    struct Case {
        int wheel;
        float expectedDistance;
    };
    const std::vector<Case> cases{
        {120, 0.85f},                          // a notch forward: nearer
        {-120, 1.0f / 0.85f},                  // a notch back: farther
        {240, 0.85f * 0.85f},                  // two notches
        {120 * 100, CabinCamera::MinDistance}, // never into the target
        {-120 * 100, CabinCamera::MaxDistance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        CabinCamera camera = CabinCamera::lookingAt({0, 0, 1}, {0, 0, 0});
        camera.zoomByWheel(c.wheel);
        EXPECT_NEAR(camera.distance(), c.expectedDistance, 1e-4f);
        expectNear(camera.target(), {0, 0, 0});
        expectNear(camera.eye(), {0, 0, c.expectedDistance});
    }
}

TEST(CabinCameraTest, PanMovesWhatIsUnderTheMouseWithIt)
{
    const std::vector<QPointF> drags{{40, 0}, {0, -25}, {-70, 33}};
    for (const QPointF& drag : drags) {
        SCOPED_TRACE(testing::Message() << drag.x() << "," << drag.y());
        CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, {0.4f, -0.3f, -0.9f});
        const QVector3D before = camera.target();
        const QVector3D eyeBefore = camera.eye();
        camera.panByPixels(drag, Viewport);
        // Eye and target move together: the view turns not at all.
        expectNear(camera.eye() - eyeBefore, camera.target() - before);
        // The old target, a point at the target's distance, is now where the mouse went.
        const std::optional<QPointF> moved = camera.project(before, Viewport);
        ASSERT_TRUE(moved.has_value());
        EXPECT_NEAR(moved->x(), 320 + drag.x(), 0.05);
        EXPECT_NEAR(moved->y(), 180 + drag.y(), 0.05);
    }
}

TEST(CabinCameraTest, NothingBehindTheEyeIsProjected)
{
    const CabinCamera camera = CabinCamera::lookingAt({0, 0, 0}, {0, 0, -1});
    EXPECT_FALSE(camera.project({0, 0, 1}, Viewport).has_value());
    EXPECT_TRUE(camera.project({0, 0, -0.5f}, Viewport).has_value());
}

} // namespace
