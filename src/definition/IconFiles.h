// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three files of an accessory's menu icon, as bytes: the material the
// definition's icon name points at, the texture object it names, and the
// texture itself. Pure functions: the icon name or the pixels in, the exact
// bytes the game reads out.

#include <QByteArray>
#include <QString>

// Every accessory icon the game shows is this size.
inline constexpr int IconWidth = 256;
inline constexpr int IconHeight = 64;
// Bytes of one icon's pixels: IconHeight rows of IconWidth pixels, each
// pixel B, G, R, A, the top row first.
inline constexpr qsizetype IconPixelBytes = qsizetype(IconWidth) * IconHeight * 4;

// The icon name as a path below material/ui/accessory: a backslash is the
// separator it is where the mod is made on Windows.
QString iconGamePath(const QString& iconName);

// <icon>.mat: the form the game reads since 1.47 (LF line ends, tab indents,
// a final LF); the texture source is the .tobj beside it.
QByteArray iconMaterialText(const QString& iconName);

// <icon>.tobj: the texture object every UI icon of the game carries (2D, no
// mipmaps, clamped, uncompressed, sRGB), naming
// /material/ui/accessory/<icon>.dds.
QByteArray iconTextureObject(const QString& iconName);

// Read back, as the game reads what any mod ships: the texture object a
// material names ("source" in the current form, a "texture" value that is a
// .tobj in the older one), empty when it names none.
QString materialTextureObject(const QByteArray& material);
// The texture a texture object names, empty when it is too short for one.
QString textureObjectTexture(const QByteArray& textureObject);

// <icon>.dds: a DX10 header with B8G8R8A8_UNORM_SRGB, one mip level, then the
// pixels. pixels must hold IconPixelBytes bytes.
QByteArray iconTexture(const QByteArray& pixels);

// The icon name a picture gives when the icon has none yet: its base name
// in lower case, every character an icon name may not hold (anything but
// a-z, 0-9, '_' and '.') made '_', runs of '_' made one, no '_' or '.' at
// either end; "icon" when nothing is left.
QString iconNameFromPicture(const QString& picturePath);
