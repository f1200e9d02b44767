// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small animated busy indicator: a ring of dots with one bright dot
// going round while it runs.

#include <QTimer>
#include <QWidget>

class ActivityIndicator : public QWidget {
    Q_OBJECT

public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    void start();
    void stop();
    bool isAnimating() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int step_ = 0;
};
