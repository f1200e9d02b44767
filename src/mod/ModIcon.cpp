// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModIcon.h"

#include "base/TrinketeerError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Makes a mod icon in two steps: modIconImage scales, crops and flattens a picture, then
// modIconJpeg encodes the result in memory. A null picture gives a null image, which the encoder
// turns into an error.
QImage modIconImage(const QImage& picture)
{
    const QSize target(ModIconWidth, ModIconHeight);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return {};
    // The larger of the two factors makes both sides at least as long as
    // the icon's; rounding must not leave a side a pixel short.
    const double factor
        = std::max(double(target.width()) / picture.width(), double(target.height()) / picture.height());
    // A 1000 × 500 picture has the factors 0.276 and 0.324; the larger one gives 324 × 162, which
    // covers the icon.
    const QSize scaledSize(std::max(target.width(), int(std::lround(picture.width() * factor))),
                           std::max(target.height(), int(std::lround(picture.height() * factor))));
    const QImage scaled = picture.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Half the surplus goes from each side: 324 wide starts at x = 24, and the side that fits
    // starts at 0.
    const QImage cut = scaled.copy((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2,
                                   target.width(), target.height());

    // This format keeps no alpha, so the white must be there before the picture is blended over
    // it.
    QImage icon(target, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.drawImage(0, 0, cut);
    painter.end();
    return icon;
}

QByteArray modIconJpeg(const QImage& icon)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    if (!writer.write(icon))
        throw TrinketeerError(
            QCoreApplication::translate("ModIcon", "アイコンを JPEG で書き出せません。%1").arg(writer.errorString()));
    return bytes;
}
