#include "widgets/CSelCanvas.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace {

std::optional<QColor> systemPicker(const QColor& initial, const QString& prompt, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(initial, parent, prompt);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

CSelCanvas::ColorPicker& picker() {
    static CSelCanvas::ColorPicker current = systemPicker;
    return current;
}

} // namespace

CSelCanvas::CSelCanvas(QWidget* parent) : QWidget(parent) {
    resize(30, 17);
}

void CSelCanvas::setColorPicker(ColorPicker p) {
    picker() = p ? std::move(p) : systemPicker;
}

void CSelCanvas::mousePressEvent(QMouseEvent* event) {
    // The swatch takes every mouse-down, confirmed or cancelled.
    event->accept();
    const std::optional<QColor> chosen =
        picker()(mycolor, QStringLiteral("Bitte wählen Sie eine Farbe"), this);
    if (!chosen)
        return;
    mycolor = *chosen;
    repaint();
    emit ColorSet();
}

void CSelCanvas::paintEvent(QPaintEvent*) {
    const int w = width(), h = height();
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    {
        QPainter p(&image);
        p.fillRect(0, 0, w, h, Qt::white);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, w - 3, h - 3); // outline covering 1 .. w-2, 1 .. h-2
        p.fillRect(3, 3, w - 6, h - 6, mycolor);
    }
    if (!isEnabled()) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((x + y) % 2 == 1)
                    image.setPixel(x, y, qRgb(255, 255, 255));
    }
    QPainter g(this);
    g.drawImage(0, 0, image);
    emit Paint(g);
}
