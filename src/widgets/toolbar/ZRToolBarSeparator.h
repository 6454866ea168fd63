#pragma once
// A vertical groove between items; 9 px wide in every mode. A click on it does nothing.

#include "widgets/toolbar/ZRToolBarItem.h"

class ZRToolBarSeparator : public ZRToolBarItem {
public:
    ZRToolBarSeparator();

    QString Caption() const override;
    int Height() const override;
    int Width(int mode) override;

protected:
    QImage PreviewIcon(bool small) override;
    bool Action() override;
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;

private:
    QImage picon; // the palette icon: a dotted line with a faint shadow
};
