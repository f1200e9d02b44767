// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mod's icon: any picture made into the 276 × 162 JPEG that the game's
// mod manager shows.

#include "definition/IconPicture.h" // readPicture: the icon is made from any picture

#include <QByteArray>
#include <QImage>
#include <QString>

inline constexpr int ModIconWidth = 276;
inline constexpr int ModIconHeight = 162;

// The picture scaled to cover 276 × 162 with its proportions kept, then cut
// to that size around its centre: nothing is stretched, the longer side
// loses its ends. Transparent parts are laid on white, since a JPEG has no
// transparency.
QImage modIconImage(const QImage& picture);

// The JPEG bytes of an icon. Throws TrinketeerError when Qt cannot write
// JPEG (its plugin is missing).
QByteArray modIconJpeg(const QImage& icon);
