// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ActivityIndicator.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {
// Draws a ring of dots whose brightness depends on one step counter. While the timer runs, each
// tick moves the counter on by one and asks for a repaint; start and stop leave the counter alone,
// so a restart goes on from the same dot.
constexpr int Dots = 8;
constexpr int FrameMilliseconds = 100;
} // namespace

ActivityIndicator::ActivityIndicator(QWidget* parent)
    : QWidget(parent)
{
    timer_.setInterval(FrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % Dots;
        update();
    });
}

void ActivityIndicator::start()
{
    timer_.start();
    update();
}

void ActivityIndicator::stop()
{
    timer_.stop();
    update();
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const double side = std::min(width(), height());
    const double radius = side * 0.35;
    const double dot = side * 0.09;
    QColor colour = palette().color(QPalette::WindowText);
    for (int i = 0; i < Dots; ++i) {
        const double angle = 2 * std::numbers::pi * i / Dots;
        // Behind the bright dot the others fade; stopped, all are faint.
        const int age = (step_ - i + Dots) % Dots;
        // With step_ at 2, dot 2 has age 0 and alpha 1.0, dot 1 has 0.9, and dot 3, the oldest,
        // 0.3.
        colour.setAlphaF(isAnimating() ? 1.0 - 0.1 * age : 0.25);
        painter.setBrush(colour);
        // Angle 0 is the top; y grows downwards, hence the minus, and the ring runs clockwise.
        painter.drawEllipse(centre + QPointF(std::sin(angle), -std::cos(angle)) * radius, dot, dot);
    }
}
