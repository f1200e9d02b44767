// SPDX-License-Identifier: GPL-3.0-or-later
#include "cabin/CabinCamera.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// One degree short of straight up or down. At 90 the line of sight would be parallel to the up
// vector that viewMatrix() gives lookAt, leaving no sideways axis.
constexpr float MaxPitch = 89.0f;
constexpr float WheelNotch = 120.0f;
constexpr float ZoomPerNotch = 0.85f;

} // namespace

CabinCamera CabinCamera::lookingAt(const QVector3D& eye, const QVector3D& target)
{
    CabinCamera camera;
    QVector3D fromTarget = eye - target;
    if (fromTarget.length() < MinDistance) {
        // Nothing to look at apart from the eye: look ahead, as from the seat.
        camera.target_ = eye + QVector3D(0, 0, -1);
        // With distance 1 this makes eye() return the given eye.
        fromTarget = QVector3D(0, 0, 1);
    } else {
        camera.target_ = target;
    }
    // An eye farther off than MaxDistance is pulled in along the same line.
    camera.distance_ = std::clamp(fromTarget.length(), MinDistance, MaxDistance);
    const QVector3D direction = fromTarget.normalized();
    // Rounding can leave y slightly above 1, where asin gives NaN; hence the inner clamp.
    camera.pitchDegrees_
        = std::clamp(qRadiansToDegrees(std::asin(std::clamp(direction.y(), -1.0f, 1.0f))), -MaxPitch, MaxPitch);
    // Inverse of eye(): yaw 0 puts the eye on the +z side, 90 on the +x side.
    camera.yawDegrees_ = qRadiansToDegrees(std::atan2(direction.x(), direction.z()));
    return camera;
}

QVector3D CabinCamera::eye() const
{
    const float yaw = qDegreesToRadians(yawDegrees_);
    const float pitch = qDegreesToRadians(pitchDegrees_);
    const QVector3D direction(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
    return target_ + distance_ * direction;
}

void CabinCamera::orbit(float yawDegrees, float pitchDegrees)
{
    // Yaw stays within −180 to 180: 170 plus 20 becomes −170.
    yawDegrees_ = std::remainder(yawDegrees_ + yawDegrees, 360.0f);
    pitchDegrees_ = std::clamp(pitchDegrees_ + pitchDegrees, -MaxPitch, MaxPitch);
}

void CabinCamera::orbitByPixels(const QPointF& pixels, const QSize& viewport)
{
    const float degreesPerPixel = 180.0f / float(std::max(1, viewport.width()));
    // Dragging right turns the cabin right, so the eye goes left; dragging
    // down lifts the eye to look down on it.
    orbit(-float(pixels.x()) * degreesPerPixel, float(pixels.y()) * degreesPerPixel);
}

void CabinCamera::zoom(float factor)
{
    // Negated so that NaN is refused too.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    distance_ = std::clamp(distance_ * factor, MinDistance, MaxDistance);
}

void CabinCamera::zoomByWheel(int angleDelta)
{
    // One notch forward gives 0.85, one back 1 / 0.85, about 1.18, so opposite notches cancel out
    // unless a limit was hit.
    zoom(std::pow(ZoomPerNotch, float(angleDelta) / WheelNotch));
}

void CabinCamera::panByPixels(const QPointF& pixels, const QSize& viewport)
{
    // At the target's distance the picture's height spans this many metres.
    const float metresHigh = 2 * distance_ * std::tan(qDegreesToRadians(FieldOfViewDegrees) / 2);
    const float metresPerPixel = metresHigh / float(std::max(1, viewport.height()));
    const QMatrix4x4 view = viewMatrix();
    // The first two rows of the view matrix are the picture's right and up axes in cabin
    // coordinates.
    const QVector3D right(view(0, 0), view(0, 1), view(0, 2));
    const QVector3D up(view(1, 0), view(1, 1), view(1, 2));
    // Only the target is stored; eye() follows it. Pixel y grows downwards, hence the differing
    // signs.
    target_ += (-float(pixels.x()) * right + float(pixels.y()) * up) * metresPerPixel;
}

QMatrix4x4 CabinCamera::viewMatrix() const
{
    QMatrix4x4 view;
    view.lookAt(eye(), target_, QVector3D(0, 1, 0));
    return view;
}

QMatrix4x4 CabinCamera::projectionMatrix(const QSize& viewport) const
{
    QMatrix4x4 projection;
    const float aspect = float(std::max(1, viewport.width())) / float(std::max(1, viewport.height()));
    projection.perspective(FieldOfViewDegrees, aspect, NearPlane, FarPlane);
    return projection;
}

std::optional<QPointF> CabinCamera::project(const QVector3D& point, const QSize& viewport) const
{
    const QVector4D clip = projectionMatrix(viewport) * viewMatrix() * QVector4D(point, 1);
    // w is the depth in front of the eye; this also keeps the divisions below away from zero.
    if (clip.w() <= NearPlane)
        return std::nullopt;
    return QPointF((clip.x() / clip.w() + 1) / 2 * viewport.width(), (1 - clip.y() / clip.w()) / 2 * viewport.height());
}
