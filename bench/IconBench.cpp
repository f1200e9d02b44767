// SPDX-License-Identifier: GPL-3.0-or-later
// The accessory's icon made from a 4,000 × 4,000 picture (scaled, centred,
// made into the .dds bytes a run writes) against a plain smooth scale of the
// same picture by QImage, which any way of making it must do. Once with
// transparency (a PNG with alpha) and once without (a photo).

#include "BenchTable.h"

#include "definition/IconFiles.h"
#include "definition/IconPicture.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int PictureSide = 4000;

// Not one colour: gradients and circles, so that scaling has work to do.
QImage picture(QImage::Format format)
{
    QImage image(PictureSide, PictureSide, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, PictureSide, PictureSide);
    gradient.setColorAt(0, QColor(255, 200, 0, 255));
    gradient.setColorAt(1, QColor(0, 80, 255, 160));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 20; ++i)
        painter.drawEllipse(QPoint(200 * i, 4000 - 180 * i), 300 + 40 * i, 250 + 30 * i);
    painter.end();
    return image;
}

const QImage& argbPicture()
{
    static const QImage image = picture(QImage::Format_ARGB32);
    return image;
}

const QImage& rgbPicture()
{
    static const QImage image = picture(QImage::Format_RGB32);
    return image;
}

void makeIcon(benchmark::State& state, const QImage& source)
{
    for (auto _ : state) {
        QByteArray dds = iconTexture(iconPixels(accessoryIconImage(source)));
        benchmark::DoNotOptimize(dds.data());
    }
}

void plainScale(benchmark::State& state, const QImage& source)
{
    for (auto _ : state) {
        QImage scaled = source.scaled(QSize(IconWidth, IconHeight), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}

void IconFromArgbPicture(benchmark::State& state)
{
    makeIcon(state, argbPicture());
}
void BaselineScaleArgbPicture(benchmark::State& state)
{
    plainScale(state, argbPicture());
}
void IconFromRgbPicture(benchmark::State& state)
{
    makeIcon(state, rgbPicture());
}
void BaselineScaleRgbPicture(benchmark::State& state)
{
    plainScale(state, rgbPicture());
}

} // namespace

BENCHMARK(IconFromArgbPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineScaleArgbPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(IconFromRgbPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);
BENCHMARK(BaselineScaleRgbPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(repeated);

namespace {
const bool rows = [] {
    addRatioRow("Icon from a 4000x4000 picture with alpha / QImage smooth scale", {"IconFromArgbPicture"},
                {"BaselineScaleArgbPicture"}, 1.5);
    addRatioRow("Icon from a 4000x4000 opaque picture / QImage smooth scale", {"IconFromRgbPicture"},
                {"BaselineScaleRgbPicture"}, 1.5);
    return true;
}();
} // namespace
