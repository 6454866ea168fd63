/*
 * Turns a plain widget's mouse and paint events into signals in the widget's own coordinates,
 * leaving the moving and drawing to the host.
 */
#include "widgets/cDragCanvas.h"

#include <QMouseEvent>
#include <QPainter>

cDragCanvas::cDragCanvas(QWidget* parent) : QWidget(parent) {}

void cDragCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const QPoint p = event->position().toPoint();
    emit MouseDown(p.x(), p.y());
}

void cDragCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    emit MouseDrag(p.x(), p.y());
}

void cDragCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseUp(p.x(), p.y());
}

void cDragCanvas::paintEvent(QPaintEvent*) {
    // The painter ends with this call, so a Paint handler must not keep the reference.
    QPainter g(this);
    emit Paint(g);
}
