// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of any format Qt reads, and the accessory's menu icon made from
// one: scaled to fit 256 × 64 with its proportions kept, centred, the rest
// transparent.

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads a picture of any format Qt reads (PNG, JPEG, BMP, GIF, WebP where
// its plugin is there, …), turned upright as its EXIF orientation says.
// Throws TrinketeerError naming the file and the reason.
QImage readPicture(const QString& path);

// "画像 "<path>" を読み込めません。<reason>"
QString pictureReadErrorText(const QString& path, const QString& reason);

// The icon as the menu shows it: IconWidth × IconHeight, straight
// (not premultiplied) alpha. The picture is scaled smoothly, up or down,
// until it touches two opposite edges; a side never shrinks below a pixel.
QImage accessoryIconImage(const QImage& picture);

// The icon's pixels as the texture holds them (IconFiles.h: B, G, R, A,
// top row first).
QByteArray iconPixels(const QImage& icon);

// The .dds bytes of the picture at path. Throws as readPicture does.
QByteArray iconTextureOfPicture(const QString& path);
