/*
 * A mouse press asks the chooser for a colour and repaints; painting composes the swatch in an
 * off-screen image, so that a disabled field can be altered pixel by pixel before it is drawn.
 */
#include "widgets/CSelCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/ColourChooser.h"

CSelCanvas::CSelCanvas(QWidget* parent) : QWidget(parent) {
    resize(30, 17);
}

void CSelCanvas::mousePressEvent(QMouseEvent* event) {
    // The swatch takes every mouse-down, confirmed or cancelled.
    event->accept();
    const std::optional<QColor> chosen =
        ColourChooser::current().chooseColour(mycolor, ColourChooser::standardPrompt(), this);
    if (!chosen)
        return;
    // Stored before the repaint and the signal, so both already see the new colour.
    mycolor = *chosen;
    repaint();
    emit ColorSet();
}

void CSelCanvas::paintEvent(QPaintEvent*) {
    const int w = width(), h = height();
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    {
        // The inner block ends this painter before setPixel touches the image.
        QPainter p(&image);
        p.fillRect(0, 0, w, h, Qt::white);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, w - 3, h - 3); // outline covering 1 .. w-2, 1 .. h-2
        // At 30 x 17 this fills x 3 to 26 and y 3 to 13.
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
