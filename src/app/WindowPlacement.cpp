// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The strip at the top of the frame that must show: about a title bar's
// height, and enough of its width to take hold of.
constexpr int TitleBarHeight = 30;
constexpr int GripWidth = 100;

bool showsTitleBar(QPoint saved, QSize size, const QRect& screen)
{
    const int grip = std::min(GripWidth, size.width());
    const int left = std::max(saved.x(), screen.left());
    const int right = std::min(saved.x() + size.width(), screen.right() + 1);
    return saved.y() >= screen.top() && saved.y() + TitleBarHeight <= screen.bottom() + 1 && right - left >= grip;
}

// How far the point is from the area (0 inside it).
double distance(QPoint point, const QRect& area)
{
    const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return std::hypot(dx, dy);
}

int clamped(int value, int low, int length, int room)
{
    // Larger than the room: from its start, so the title bar shows.
    return length >= room ? low : std::clamp(value, low, low + room - length);
}

} // namespace

QPoint visibleWindowPosition(QPoint saved, QSize size, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return saved;
    for (const QRect& screen : screens)
        if (showsTitleBar(saved, size, screen))
            return saved;
    const QRect nearest = *std::min_element(screens.cbegin(), screens.cend(), [&](const QRect& a, const QRect& b) {
        return distance(saved, a) < distance(saved, b);
    });
    return {clamped(saved.x(), nearest.left(), size.width(), nearest.width()),
            clamped(saved.y(), nearest.top(), size.height(), nearest.height())};
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas.append(screen->availableGeometry());
    return areas;
}
