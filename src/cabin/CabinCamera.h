// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view into a cabin: an eye that circles a point it looks at. Orbiting
// moves the eye around that point, zooming moves it nearer or farther, and
// panning moves both sideways; the mouse's pixels become angles and metres
// here, so the window and the tests move it alike.

#include <QMatrix4x4>
#include <QPointF>
#include <QSize>
#include <QVector3D>

#include <optional>

class CabinCamera {
public:
    // The eye where it is, looking at target (straight ahead, −z, when the two meet).
    static CabinCamera lookingAt(const QVector3D& eye, const QVector3D& target);

    QVector3D eye() const;
    QVector3D target() const { return target_; }
    float distance() const { return distance_; }

    // Degrees around the vertical axis and up or down; the eye never goes
    // over the top, so up stays up.
    void orbit(float yawDegrees, float pitchDegrees);
    // Mouse pixels to orbit(): a drag across the picture turns half a circle.
    void orbitByPixels(const QPointF& pixels, const QSize& viewport);
    // The distance times factor, kept between a few centimetres and some metres.
    void zoom(float factor);
    // A mouse wheel's angle (eighths of a degree, 120 a notch): forward goes nearer.
    void zoomByWheel(int angleDelta);
    // The eye and its target moved so that what was under the mouse follows it.
    void panByPixels(const QPointF& pixels, const QSize& viewport);

    QMatrix4x4 viewMatrix() const;
    QMatrix4x4 projectionMatrix(const QSize& viewport) const;
    // Where a point of the cabin lands in a picture of that size; nothing when
    // it is behind the eye.
    std::optional<QPointF> project(const QVector3D& point, const QSize& viewport) const;

    static constexpr float FieldOfViewDegrees = 60.0f;
    static constexpr float NearPlane = 0.01f;
    static constexpr float FarPlane = 200.0f;
    static constexpr float MinDistance = 0.03f;
    static constexpr float MaxDistance = 30.0f;

    bool operator==(const CabinCamera&) const = default;

private:
    QVector3D target_;
    float yawDegrees_ = 0;
    float pitchDegrees_ = 0;
    float distance_ = 1;
};
