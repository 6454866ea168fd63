#pragma once
// A canvas the user drags (the main window's separator between its lists). The host's
// mouse-down handler stores the press position in mdx and mdy; its drag handler moves the
// control by the difference between the current position and the stored one. The control
// keeps the mouse between press and release, so every drag move reaches it.

#include <QWidget>

class cDragCanvas : public QWidget {
    Q_OBJECT
public:
    explicit cDragCanvas(QWidget* parent = nullptr);

    qint32 mdx = 0; // x of the last mouse-down, in the control's coordinates
    qint32 mdy = 0; // y of the last mouse-down

signals:
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void Paint(QPainter& g);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
