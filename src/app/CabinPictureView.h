// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cabin drawn in a widget: the software renderer's picture at the
// widget's size, orbited by a left drag, zoomed by the wheel and panned by a
// right or middle drag. Without a scene it shows a line saying why.

#include "cabin/CabinCamera.h"
#include "cabin/CabinScene.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class CabinPictureView : public QWidget {
    Q_OBJECT

public:
    explicit CabinPictureView(QWidget* parent = nullptr);

    // A new scene seen from camera.
    void showScene(const CabinScene& scene, const CabinCamera& camera);
    // The same cabin with other parts or places; the camera stays where it is.
    void replaceScene(const CabinScene& scene);
    // Nothing to draw, and why.
    void showMessage(const QString& text);
    void setCamera(const CabinCamera& camera);

    const CabinCamera& camera() const { return camera_; }
    bool hasScene() const { return hasScene_; }
    const QString& message() const { return message_; }
    // The picture as last drawn (drawn now if it is out of date).
    QImage picture();

    QSize sizeHint() const override { return QSize(720, 405); }
    QSize minimumSizeHint() const override { return QSize(240, 135); }

signals:
    void cameraChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void changed();

    CabinScene scene_;
    CabinCamera camera_;
    bool hasScene_ = false;
    QString message_;
    QImage picture_; // drawn for the scene, camera and size as they are; null when out of date
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint dragFrom_;
};
