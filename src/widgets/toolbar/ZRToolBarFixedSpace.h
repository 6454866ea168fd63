#pragma once
// A gap of a set number of pixels (at least 8). Invisible except while the bar reorders.

#include <QLine>
#include <initializer_list>

#include "widgets/toolbar/ZRToolBarItem.h"

class ZRToolBarFixedSpace : public ZRToolBarItem {
public:
    explicit ZRToolBarFixedSpace(int width);

    QString Caption() const override;
    int Height() const override;
    void setWidth(int width) override;
    using ZRToolBarItem::Width;
    int Width() const { return pWidth; }

protected:
    QImage PreviewIcon(bool small) override;
    bool Action() override;
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;

private:
    QImage picon; // the palette icon: a width mark with a faint shadow
};

// A 16 x 16 palette icon: black, shown where lines are drawn on its mask, first the faint
// shadow lines (&cCCCCCC), then the black ones.
QImage paletteIcon(std::initializer_list<QLine> shadow, std::initializer_list<QLine> ink);

// The grey outline that shows a space's area while the bar reorders its items.
void paintSpaceOutline(QPainter& g, int x, int y, int width, int barHeight);
