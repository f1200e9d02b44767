// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CabinPictureView.h"

#include "cabin/CabinRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

// Keeps a scene, a camera and a cached picture of the two, and paints either that picture or a
// message. Setters and mouse input change the state and then call changed, which drops the cache;
// the next paint renders again through picture. Camera changes are also signalled, after the cache
// is dropped, so a slot that asks for the picture gets the new one.
CabinPictureView::CabinPictureView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
}

void CabinPictureView::showScene(const CabinScene& scene, const CabinCamera& camera)
{
    scene_ = scene;
    hasScene_ = true;
    message_.clear();
    camera_ = camera;
    changed();
    emit cameraChanged();
}

void CabinPictureView::replaceScene(const CabinScene& scene)
{
    scene_ = scene;
    hasScene_ = true;
    message_.clear();
    changed();
}

void CabinPictureView::showMessage(const QString& text)
{
    // The camera is kept, so a later replaceScene shows the cabin from the same view.
    scene_ = CabinScene{};
    hasScene_ = false;
    message_ = text;
    changed();
}

void CabinPictureView::setCamera(const CabinCamera& camera)
{
    camera_ = camera;
    changed();
    emit cameraChanged();
}

void CabinPictureView::changed()
{
    picture_ = QImage();
    update();
}

QImage CabinPictureView::picture()
{
    // A null image has size 0 by 0, so this one comparison catches both a dropped cache and a
    // resized widget. Without a scene the null image is returned.
    if (hasScene_ && picture_.size() != size())
        picture_ = renderCabin(scene_, camera_, size());
    return picture_;
}

void CabinPictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!hasScene_) {
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    painter.drawImage(QPoint(0, 0), picture());
}

void CabinPictureView::mousePressEvent(QMouseEvent* event)
{
    // The first button owns the drag; a second one pressed meanwhile is ignored and cannot switch
    // orbit to pan.
    if (!hasScene_ || dragButton_ != Qt::NoButton)
        return;
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    dragButton_ = button;
    dragFrom_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void CabinPictureView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragButton_ == Qt::NoButton)
        return;
    const QPoint at = event->position().toPoint();
    const QPointF moved = at - dragFrom_;
    // Moving the start point along makes each move a step from the last event, not from the press.
    dragFrom_ = at;
    if (moved.isNull())
        return;
    if (dragButton_ == Qt::LeftButton)
        camera_.orbitByPixels(moved, size());
    else
        camera_.panByPixels(moved, size());
    changed();
    emit cameraChanged();
}

void CabinPictureView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end the drag.
    if (event->button() != dragButton_)
        return;
    dragButton_ = Qt::NoButton;
    setCursor(Qt::OpenHandCursor);
}

void CabinPictureView::wheelEvent(QWheelEvent* event)
{
    if (!hasScene_ || event->angleDelta().y() == 0)
        return;
    camera_.zoomByWheel(event->angleDelta().y());
    changed();
    emit cameraChanged();
    event->accept();
}
