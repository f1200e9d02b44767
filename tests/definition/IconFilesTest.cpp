// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/IconFiles.h"
#include "definition/IconPicture.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Pins the bytes and text of a menu icon's three files, and the way a picture is turned into that
// icon. The builders are first compared with literal output, then their results go through the
// matching readers, so writer and reader must agree on the names. The picture tests draw an image,
// send it through accessoryIconImage, and probe pixels on both sides of the edges where the scaled
// picture should begin and end. Integers are read without a bounds check, so a texture's size has
// to be asserted before its header fields are read.
quint32 u32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// The pixel at x, y of a .dds as B, G, R, A.
QByteArray ddsPixel(const QByteArray& dds, int x, int y)
{
    constexpr qsizetype DataStart = 4 + 124 + 20;
    // Rows are packed without padding: at a width of 256, pixel (64, 0) starts at 148 + 64 * 4 =
    // 404. mid() clips at the end of the array, so a texture that is too short gives a failed
    // comparison and no read past the end.
    return dds.mid(DataStart + (qsizetype(y) * IconWidth + x) * 4, 4);
}

// The explicit length is needed because each value begins with a zero byte; as plain C strings all
// three would be empty.
const QByteArray Transparent("\x00\x00\x00\x00", 4);
const QByteArray Red("\x00\x00\xff\xff", 4);
const QByteArray Green("\x00\xff\x00\xff", 4);

} // namespace

TEST(IconFiles, TheMaterialNamesTheTextureObjectBesideIt)
{
    const QByteArray expected = "effect : \"ui.rfx\" {\n"
                                "\ttexture : \"texture\" {\n"
                                "\t\tsource : \"duck.tobj\"\n"
                                "\t\tu_address : clamp\n"
                                "\t\tv_address : clamp\n"
                                "\t\tmip_filter : none\n"
                                "\t}\n"
                                "}\n";
    EXPECT_EQ(iconMaterialText(QStringLiteral("duck")), expected);
    // Only the last part of the name: the source is relative to the .mat's folder.
    EXPECT_EQ(iconMaterialText(QStringLiteral("trinkets/duck")), expected);
    EXPECT_EQ(iconMaterialText(QStringLiteral("trinkets\\duck")), expected);
    // A dot inside the name is not taken for a suffix: ".tobj" is appended and nothing is cut off.
    EXPECT_TRUE(iconMaterialText(QStringLiteral("gps.dlc_toys")).contains("source : \"gps.dlc_toys.tobj\"\n"));
}

TEST(IconFiles, TheTextureObjectIsTheGamesHeaderAndTheTexturesAbsolutePath)
{
    const QByteArray path = "/material/ui/accessory/trinkets/duck.dds";
    // 40 fixed bytes, then the path's length as an 8-byte little-endian number, then the path
    // itself without a terminating zero: 48 bytes before the path.
    const QByteArray expected = QByteArray::fromHex("010ab170"
                                                    "00000000000000000000000000000000"
                                                    "0100000002000303020002020001000000010000")
        + QByteArray::fromHex("2800000000000000") + path;
    // Guards the literal 28 (hex) in the expected bytes: whoever changes the path must change that
    // length with it.
    ASSERT_EQ(path.size(), 0x28);
    EXPECT_EQ(iconTextureObject(QStringLiteral("trinkets/duck")), expected);
    EXPECT_EQ(iconTextureObject(QStringLiteral("trinkets\\duck")), expected);
    // Sizes count UTF-8 bytes, not characters: the three kana take 9 bytes, so the path has 23 + 9
    // + 4 = 36 and the whole object 84.
    EXPECT_EQ(iconTextureObject(QStringLiteral("アヒル")).size(),
              48 + QByteArray("/material/ui/accessory/アヒル.dds").size());
}

TEST(IconFiles, WhatIsWrittenReadsBackAsTheGameFollowsIt)
{
    for (const QString name : {QStringLiteral("duck"), QStringLiteral("flag/flh"), QStringLiteral("gps.dlc_toys")}) {
        SCOPED_TRACE(name.toStdString());
        // section(-1) yields the whole name when it has no slash, so "duck" stays "duck" and
        // "flag/flh" becomes "flh".
        const QString leaf = name.section(u'/', -1);
        EXPECT_EQ(materialTextureObject(iconMaterialText(name)), leaf + QStringLiteral(".tobj"));
        EXPECT_EQ(textureObjectTexture(iconTextureObject(name)),
                  QStringLiteral("/material/ui/accessory/%1.dds").arg(name));
    }
    // The older material form, and what names nothing.
    EXPECT_EQ(materialTextureObject("material : \"ui\" { texture : \"old.tobj\" texture_name : \"texture\" }"),
              QStringLiteral("old.tobj"));
    // Qt treats a null and an empty QString as equal, so this accepts either as "no texture
    // named".
    EXPECT_EQ(materialTextureObject("effect : \"ui.rfx\" { }"), QString());
    // 47 bytes is one short of the 48 that precede the path, so the reader must give up and not
    // return a part.
    EXPECT_EQ(textureObjectTexture(iconTextureObject(QStringLiteral("duck")).left(47)), QString());
}

TEST(IconFiles, TheTextureIsAnUncompressedSrgbDx10TextureOfOneLevel)
{
    QByteArray pixels(IconPixelBytes, '\0');
    // Marking the first and the last byte makes a shifted, reversed or truncated copy of the
    // pixels show up in the final comparison.
    pixels[0] = '\x11';
    pixels[IconPixelBytes - 1] = '\x22';
    const QByteArray dds = iconTexture(pixels);

    // An assertion, because the reads below would run past the end of a shorter array.
    ASSERT_EQ(dds.size(), 4 + 124 + 20 + IconPixelBytes);
    EXPECT_EQ(dds.first(4), "DDS ");
    EXPECT_EQ(u32At(dds, 4), 124u);
    // The six flags add up as 0xF for the first four bits, 0x1000 for the pixel format and 0x20000
    // for the mip count.
    EXPECT_EQ(u32At(dds, 8), 0x2100Fu); // caps, height, width, pitch, pixel format, mip count
    EXPECT_EQ(u32At(dds, 12), quint32(IconHeight));
    EXPECT_EQ(u32At(dds, 16), quint32(IconWidth));
    EXPECT_EQ(u32At(dds, 20), quint32(IconWidth * 4));
    EXPECT_EQ(u32At(dds, 28), 1u);   // mip levels
    EXPECT_EQ(u32At(dds, 76), 32u);  // the pixel format's size
    EXPECT_EQ(u32At(dds, 80), 0x4u); // a four-character code
    EXPECT_EQ(dds.mid(84, 4), "DX10");
    EXPECT_EQ(u32At(dds, 108), 0x1000u); // a texture
    // The DX10 header starts at 4 + 124 = 128, directly behind the main header.
    EXPECT_EQ(u32At(dds, 128), 91u);     // DXGI_FORMAT_B8G8R8A8_UNORM_SRGB
    EXPECT_EQ(u32At(dds, 132), 3u);      // 2D
    EXPECT_EQ(u32At(dds, 140), 1u);      // one texture
    EXPECT_EQ(dds.sliced(148), pixels);
}

TEST(IconPicture, ThePictureFitsCentredAndTheRestIsTransparent)
{
    // 2:1, left half red and right half green: 128 × 64 in the middle.
    QImage picture(200, 100, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before the right half is painted
    // over.
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 255, 0));

    const QByteArray dds = iconTexture(iconPixels(accessoryIconImage(picture)));
    // The scale is 64 / 100 = 0.64, and (256 - 128) / 2 = 64 columns stay free on each side. The
    // picture covers columns 64 to 191 and changes colour at 128.
    EXPECT_EQ(ddsPixel(dds, 64, 0), Red);
    EXPECT_EQ(ddsPixel(dds, 100, 32), Red);
    EXPECT_EQ(ddsPixel(dds, 160, 63), Green);
    EXPECT_EQ(ddsPixel(dds, 191, 32), Green);
    EXPECT_EQ(ddsPixel(dds, 63, 32), Transparent);
    EXPECT_EQ(ddsPixel(dds, 192, 32), Transparent);
    EXPECT_EQ(ddsPixel(dds, 0, 0), Transparent);
    EXPECT_EQ(ddsPixel(dds, 255, 63), Transparent);
}

TEST(IconPicture, AWidePictureIsCentredInHeightAndTransparencyIsKept)
{
    // 10:1, half transparent: 256 × 26 (25.6 rounded), from row 19.
    QImage picture(1000, 100, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 500; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 0, 255));

    const QImage icon = accessoryIconImage(picture);
    ASSERT_EQ(icon.size(), QSize(IconWidth, IconHeight));
    const QByteArray dds = iconTexture(iconPixels(icon));
    // The picture covers rows 19 to 44, since (64 - 26) / 2 = 19. Rows 18 and 45 are the first
    // ones outside it.
    EXPECT_EQ(ddsPixel(dds, 0, 18), Transparent);
    EXPECT_EQ(ddsPixel(dds, 0, 19), Red);
    EXPECT_EQ(ddsPixel(dds, 100, 44), Red);
    EXPECT_EQ(ddsPixel(dds, 100, 45), Transparent);
    // The opaque half ends at column 127, so column 200 lies inside the picture but in its
    // transparent part.
    EXPECT_EQ(ddsPixel(dds, 200, 32), Transparent) << "the picture's own transparency";
}

TEST(IconPicture, APictureSmallerThanTheIconIsScaledUpAndAThinOneKeepsAPixel)
{
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    const QImage up = accessoryIconImage(small);
    // 4 × 4 grows to 64 × 64, limited by the height, and starts at column (256 - 64) / 2 = 96.
    EXPECT_EQ(up.pixel(96, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(up.pixel(159, 63), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(up.pixel(95, 32)), 0);
    EXPECT_EQ(qAlpha(up.pixel(160, 32)), 0);

    // Scaled to a width of 256 the height would be 0.064, which rounds to no row at all; one row
    // must remain, at (64 - 1) / 2 = 31.
    QImage line(4000, 1, QImage::Format_RGB32);
    line.fill(Qt::red);
    const QImage thin = accessoryIconImage(line);
    EXPECT_EQ(qAlpha(thin.pixel(128, 31)), 255) << "one row, in the middle";
    EXPECT_EQ(qAlpha(thin.pixel(128, 30)), 0);
    EXPECT_EQ(qAlpha(thin.pixel(128, 32)), 0);
}

struct IconNameCase {
    const char* label;
    const char* picture;
    const char* name;
};

// GoogleTest finds PrintTo by the argument's type and shows the label where it would otherwise
// dump the struct's bytes.
void PrintTo(const IconNameCase& c, std::ostream* os)
{
    *os << c.label;
}

class IconNameFromPicture : public ::testing::TestWithParam<IconNameCase> {};

TEST_P(IconNameFromPicture, FoldsTheBaseName)
{
    EXPECT_EQ(iconNameFromPicture(QString::fromUtf8(GetParam().picture)), QString::fromUtf8(GetParam().name));
}

// Only the last suffix is cut off. A run of other characters becomes one underscore and vanishes
// at the ends: in "My Duck (2)" the blank and the bracket give a single "_", and the closing
// bracket gives nothing.
INSTANTIATE_TEST_SUITE_P(Table, IconNameFromPicture,
                         ::testing::Values(IconNameCase{"plain", "/p/duck.png", "duck"},
                                           IconNameCase{"upper case and blanks", "/p/My Duck (2).PNG", "my_duck_2"},
                                           IconNameCase{"dots inside stay", "/p/gps.dlc_toys.webp", "gps.dlc_toys"},
                                           IconNameCase{"runs and ends of other characters", "/p/--duck--charm--.jpg",
                                                        "duck_charm"},
                                           IconNameCase{"nothing left", "/p/アヒル.png", "icon"},
                                           IconNameCase{"letters of other scripts", "/p/Ente_über.png", "ente_ber"}),
                         ByLabel());

class PictureFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureFormats, AreReadAndMadeIntoTheIcon)
{
    const QByteArray format = GetParam();
    // The picture is made by Qt itself, so a format it can't write can't be tested; the case is
    // then skipped, not failed.
    if (!QImageWriter::supportedImageFormats().contains(format))
        GTEST_SKIP() << "Qt has no plugin for " << format.constData() << " here";
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("duck.") + QString::fromLatin1(format));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, format.constData(), 100));

    const QImage icon = accessoryIconImage(readPicture(path));
    const QColor middle = icon.pixelColor(128, 32);
    // The colour gets some room because a lossy format such as JPEG need not return the exact red.
    EXPECT_GT(middle.red(), 240);
    EXPECT_LT(middle.green(), 16);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_EQ(icon.pixelColor(10, 32).alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureFormats, ::testing::Values("png", "jpg", "bmp", "webp"), ByLabel());
