// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CabinPictureChecks.h"

#include <QColor>

// Judges pixels by their HSV hue and saturation and leaves brightness out, so shading hardly
// matters. Qt gives a pure grey the hue -1, which lies outside the highlight's range.
bool isHighlightTinted(QRgb pixel)
{
    const QColor colour = QColor::fromRgb(pixel);
    return colour.hsvHue() >= 15 && colour.hsvHue() <= 45 && colour.hsvSaturationF() > 0.45f;
}

bool isGreyish(QRgb pixel)
{
    return QColor::fromRgb(pixel).hsvSaturationF() < 0.15f;
}

int highlightedPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += isHighlightTinted(picture.pixel(x, y)) ? 1 : 0;
    }
    return count;
}
