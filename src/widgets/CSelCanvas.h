#pragma once
// A small field that shows one colour and lets the user change it with the colour picker.
// Hosts place it at 30 x 17 pixels: a white margin of one pixel, a black outline, a white gap
// of one pixel and the colour; disabled, a one-pixel white checkerboard lies over it all.

#include <QColor>
#include <QWidget>

class CSelCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CSelCanvas(QWidget* parent = nullptr);

    // The colour shown and chosen. Setting it does not repaint; the host refreshes the swatch.
    QColor mycolor = Qt::black;

signals:
    // At the end of every repaint, after the swatch is drawn, with the same painter.
    void Paint(QPainter& g);
    // After the user has confirmed a colour (also the one already shown); read `mycolor`.
    void ColorSet();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
