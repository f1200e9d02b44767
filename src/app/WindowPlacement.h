// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window opens: at the place saved at the last close when it
// can be seen and grabbed there, else on a screen that is there now (a
// screen unplugged since, a smaller resolution).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// saved: the window's top-left corner (its frame's) as stored; size: the
// window's size; screens: the available area of every screen (without task
// bars), the primary one first. The saved place stays when the window's top
// strip, which holds the title bar, lies on one screen with enough of its
// width to grab. Otherwise the window moves, by as little as it must, onto the
// screen nearest to the saved corner; a window larger than that screen opens
// at its top-left corner. No screens: the saved place.
QPoint visibleWindowPosition(QPoint saved, QSize size, const QList<QRect>& screens);

// The available areas of the screens there are now, the primary one first.
QList<QRect> availableScreenAreas();
