/*
 * Holds an open or closed state that a click or setValue() changes. Both ways store the new state,
 * schedule a repaint and raise Action last, so a handler already reads the new value.
 */
#include "widgets/cvToolbarTop.h"

#include "shell/ProjectPictures.h"

#include <QMouseEvent>
#include <QPainter>

cvToolbarTop::cvToolbarTop(QWidget* parent) : QWidget(parent) {
    resize(243, 20);
}

void cvToolbarTop::setTitle(const QString& title) {
    title_ = title;
    draw();
}

void cvToolbarTop::setValue(bool v) {
    // This check also stops a loop when an Action handler sets the value the header already has.
    if (v == thevalue_)
        return;
    thevalue_ = v;
    draw();
    emit Action();
}

void cvToolbarTop::draw() {
    update();
}

void cvToolbarTop::mousePressEvent(QMouseEvent* event) {
    // Taken, so the release comes here.
    event->accept();
}

void cvToolbarTop::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Inside, the first row and column excluded.
    if (p.x() > 0 && p.x() < width() && p.y() > 0 && p.y() < height()) {
        thevalue_ = !thevalue_;
        draw();
        emit Action();
    }
}

void cvToolbarTop::paintEvent(QPaintEvent*) {
    const QPolygon triangle = thevalue_ ? QPolygon({QPoint(9, 7), QPoint(19, 7), QPoint(14, 15)})
                                        : QPolygon({QPoint(10, 5), QPoint(18, 10), QPoint(10, 15)});
    QPainter g(this);
    // The picture covers the header; nothing is erased before it.
    g.drawImage(0, 0, p_toolbar_top());
    g.setPen(QColor(0, 0, 0));
    // The y given to drawText is the baseline, so the font's height is used to bring the text down
    // into the bar.
    g.drawText(25, g.fontMetrics().height(), title_);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x55, 0x55, 0x55));
    g.drawPolygon(triangle);
}
