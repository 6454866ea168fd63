#pragma once
// A small field that shows one colour and lets the user change it with the colour picker.
// Hosts place it at 30 x 17 pixels: a white margin of one pixel, a black outline, a white gap
// of one pixel and the colour; disabled, a one-pixel white checkerboard lies over it all.

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class CSelCanvas : public QWidget {
    Q_OBJECT
public:
    // Asks the user for a colour, starting from `initial`; nothing when the user cancels.
    using ColorPicker = std::function<std::optional<QColor>(
        const QColor& initial, const QString& prompt, QWidget* parent)>;

    explicit CSelCanvas(QWidget* parent = nullptr);

    // The colour shown and chosen. Setting it does not repaint; the host refreshes the swatch.
    QColor mycolor = Qt::black;

    // The picker every swatch opens; tests install their own. An empty function restores the
    // system colour picker.
    static void setColorPicker(ColorPicker picker);

signals:
    // At the end of every repaint, after the swatch is drawn, with the same painter.
    void Paint(QPainter& g);
    // After the user has confirmed a colour (also the one already shown); read `mycolor`.
    void ColorSet();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
