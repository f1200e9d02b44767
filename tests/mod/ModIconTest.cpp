// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModIcon.h"

#include "base/TrinketeerError.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Checks how pictures of different shapes become the mod's icon. bands() paints four known
// colours, modIconImage fits the picture to the icon's size, modIconJpeg encodes it, and
// decodeJpeg brings the bytes back, so that bandAt can name the colour at chosen points before and
// after encoding. Bands is shared by the painting and the probing, and its order has to match the
// names in bandAt. The last test covers reading a picture from disk and the error text when that
// fails.
const QList<QColor> Bands{Qt::red, Qt::green, Qt::blue, Qt::yellow};

// Four bands of equal size, side by side (vertical) or one above the other.
QImage bands(QSize size, Qt::Orientation orientation)
{
    // A new QImage has undefined contents, so the bands have to cover it. The side they divide
    // must therefore be a multiple of 4, as in 276 / 4 = 69; a remainder would leave a strip
    // unpainted.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int i = 0; i < 4; ++i) {
        // The orientation is the direction in which the bands follow one another, not that of
        // their edges.
        if (orientation == Qt::Horizontal)
            painter.fillRect(size.width() / 4 * i, 0, size.width() / 4, size.height(), Bands[i]);
        else
            painter.fillRect(0, size.height() / 4 * i, size.width(), size.height() / 4, Bands[i]);
    }
    return image;
}

// The colour of the band nearest to a pixel's colour.
QString bandAt(const QImage& image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    const char* names[] = {"red", "green", "blue", "yellow"};
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 4; ++i) {
        const QColor band = Bands[i];
        // JPEG shifts colours a little, so an exact comparison would fail. A pixel of (250, 8, 4)
        // is 5 + 8 + 4 = 17 away from red and 5 + 247 + 4 = 256 away from yellow, and so counts as
        // red.
        const int distance = std::abs(pixel.red() - band.red()) + std::abs(pixel.green() - band.green())
            + std::abs(pixel.blue() - band.blue());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return QString::fromLatin1(names[best]);
}

QImage decodeJpeg(const QByteArray& bytes, QByteArray* format)
{
    // The format is found from the bytes alone, as there is no file name to go by, and is asked
    // for before read() moves on through the buffer. Bytes that do not decode give a null image,
    // which the caller's size check catches.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    *format = reader.format();
    return reader.read();
}

} // namespace

// A wide picture loses its left and right ends, a tall one its top and
// bottom: of four bands only the middle two remain, each filling half the
// icon. A stretched picture would show all four.
TEST(ModIcon, WideAndTallPicturesAreCutToTheCentreNotStretched)
{
    // Each picture is about four times too long one way. 2208 x 324 at half size is 1104 x 162
    // with bands 276 wide; its middle 276 columns run from 414 to 690, and green meets blue at
    // 552, which is x 138 in the icon.
    const struct {
        const char* label;
        QSize size;
        Qt::Orientation bands;
    } cases[] = {
        {"wide, scaled down", QSize(2208, 324), Qt::Horizontal},
        {"tall, scaled down", QSize(552, 1296), Qt::Vertical},
        {"wide, scaled up", QSize(276, 41), Qt::Horizontal},
        {"tall, scaled up", QSize(92, 216), Qt::Vertical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QImage icon = modIconImage(bands(c.size, c.bands));
        ASSERT_EQ(icon.size(), QSize(ModIconWidth, ModIconHeight));
        const QByteArray jpeg = modIconJpeg(icon);
        QByteArray format;
        const QImage decoded = decodeJpeg(jpeg, &format);
        EXPECT_EQ(format, QByteArray("jpeg"));
        ASSERT_EQ(decoded.size(), QSize(ModIconWidth, ModIconHeight));

        // The probes keep clear of the line where the colours meet, at x 138 or y 81, because
        // scaling and JPEG mix them there. Those near the edges, such as 2 and 273, would hit red
        // or yellow if too much were kept.
        for (const QImage& image : {icon, decoded}) {
            if (c.bands == Qt::Horizontal) {
                for (const int x : {2, 60, 130})
                    EXPECT_EQ(bandAt(image, x, 81), QStringLiteral("green")) << "x " << x;
                for (const int x : {146, 220, 273})
                    EXPECT_EQ(bandAt(image, x, 81), QStringLiteral("blue")) << "x " << x;
            } else {
                for (const int y : {2, 40, 76})
                    EXPECT_EQ(bandAt(image, 138, y), QStringLiteral("green")) << "y " << y;
                for (const int y : {86, 120, 159})
                    EXPECT_EQ(bandAt(image, 138, y), QStringLiteral("blue")) << "y " << y;
            }
        }
    }
}

TEST(ModIcon, APictureOfTheIconsProportionsIsKeptWhole)
{
    // Twice the icon's size: every band survives, in its place.
    const QImage icon = modIconImage(bands(QSize(552, 324), Qt::Horizontal));
    ASSERT_EQ(icon.size(), QSize(ModIconWidth, ModIconHeight));
    // The bands are now 69 wide and end at 69, 138 and 207, so each of these points lies well
    // inside its own.
    EXPECT_EQ(bandAt(icon, 30, 81), QStringLiteral("red"));
    EXPECT_EQ(bandAt(icon, 100, 81), QStringLiteral("green"));
    EXPECT_EQ(bandAt(icon, 170, 81), QStringLiteral("blue"));
    EXPECT_EQ(bandAt(icon, 245, 81), QStringLiteral("yellow"));
}

TEST(ModIcon, TransparencyIsLaidOnWhite)
{
    // Qt::transparent is black with no opacity, so merely dropping the alpha channel would give a
    // black icon.
    QImage clear(40, 30, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage icon = modIconImage(clear);
    EXPECT_EQ(icon.pixelColor(138, 81), QColor(Qt::white));
    EXPECT_FALSE(icon.hasAlphaChannel());
}

TEST(ModIcon, APictureThatCannotBeReadIsNamedWithTheReason)
{
    TempFolder folder;
    const QString notAPicture = folder.file(QStringLiteral("duck.png"));
    writeBytes(notAPicture, "not a picture");
    for (const QString& path : {notAPicture, folder.file(QStringLiteral("missing.png"))}) {
        try {
            readPicture(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const TrinketeerError& e) {
            // With an empty reason the text is just the part that names the file. The message has
            // to begin with it and be longer, so that a reason follows.
            const QString named = pictureReadErrorText(path, QString());
            EXPECT_TRUE(e.message().startsWith(named)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), named.size()) << "the reason is missing";
        }
    }

    // A readable picture comes back at its own size; readPicture does not fit it to the icon.
    const QString png = folder.file(QStringLiteral("real.png"));
    ASSERT_TRUE(bands(QSize(8, 4), Qt::Horizontal).save(png));
    EXPECT_EQ(readPicture(png).size(), QSize(8, 4));
}
