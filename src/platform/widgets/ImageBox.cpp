/*
 * Widget that paints its stored image and turns mouse press, move and release into signals. Each
 * signal carries the box itself, the button (except for moves), the modifier keys and the point in
 * the widget's own pixels.
 */
#include "platform/widgets/ImageBox.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget *parent) : QWidget(parent)
{
    // Moves are reported without a button held too, as the drag handlers expect.
    setMouseTracking(true);
}

void ImageBox::setPicture(const QImage &image)
{
    m_picture = image;
    update();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    // A null image paints nothing, leaving whatever background the widget has.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    // position() is fractional on high-DPI screens; toPoint rounds it to the nearest pixel.
    const QPoint p = event->position().toPoint();
    emit mouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void ImageBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMove(this, event->modifiers(), p.x(), p.y());
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit mouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}
