// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowFont.h"

#include <QStringList>

// Builds a font from two families in order of preference, sized in pixels, not points.
QFont windowFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelSize);
    return font;
}
