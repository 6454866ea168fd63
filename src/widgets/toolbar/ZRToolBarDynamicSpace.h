#pragma once
// A gap that takes the free width of the bar, shared equally with the other flexible spaces.

#include "widgets/toolbar/ZRToolBarItem.h"

class ZRToolBarDynamicSpace : public ZRToolBarItem {
public:
    ZRToolBarDynamicSpace();

    QString Caption() const override;
    int Height() const override;
    // The share of the free width; 0 while the item is not shown. Stored as the width too.
    int Width(int mode) override;

protected:
    QImage PreviewIcon(bool small) override;
    bool Action() override;
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;
};
