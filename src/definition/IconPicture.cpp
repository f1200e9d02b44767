// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/IconPicture.h"

#include "base/TrinketeerError.h"
#include "definition/IconFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstring>

QString pictureReadErrorText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("IconPicture", "画像 \"%1\" を読み込めません。%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw TrinketeerError(pictureReadErrorText(path, reader.errorString()));
    return picture;
}

QImage accessoryIconImage(const QImage& picture)
{
    QImage icon(IconWidth, IconHeight, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    if (picture.isNull())
        return icon;
    const double factor = std::min(double(IconWidth) / picture.width(), double(IconHeight) / picture.height());
    const int width = std::clamp(int(std::lround(picture.width() * factor)), 1, IconWidth);
    const int height = std::clamp(int(std::lround(picture.height() * factor)), 1, IconHeight);
    // Only the small picture is converted: a conversion of the whole picture
    // would cost as much again as the scaling.
    const QImage scaled = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    const int left = (IconWidth - width) / 2;
    const int top = (IconHeight - height) / 2;
    for (int y = 0; y < height; ++y)
        std::memcpy(icon.scanLine(top + y) + left * 4, scaled.constScanLine(y), size_t(width) * 4);
    return icon;
}

QByteArray iconPixels(const QImage& icon)
{
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QByteArray pixels;
    pixels.reserve(IconPixelBytes);
    // Format_ARGB32 holds each pixel as one 32-bit number: in memory that is
    // B, G, R, A only on a little-endian machine, so the bytes are put out
    // one by one.
    for (int y = 0; y < IconHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < IconWidth; ++x) {
            const QRgb pixel = row[x];
            const char bgra[4] = {char(qBlue(pixel)), char(qGreen(pixel)), char(qRed(pixel)), char(qAlpha(pixel))};
            pixels.append(bgra, 4);
        }
    }
    return pixels;
}

QByteArray iconTextureOfPicture(const QString& path)
{
    return iconTexture(iconPixels(accessoryIconImage(readPicture(path))));
}
