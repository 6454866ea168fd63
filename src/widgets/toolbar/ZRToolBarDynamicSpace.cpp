/*
 * Works out its own width from the other items on the bar each time it is asked. What lies before
 * it is measured in full, while later flexible spaces are merely counted, and ZRToolbarLayout
 * turns the sums into a share. It paints an outline while items are being reordered and nothing
 * otherwise.
 */
#include "widgets/toolbar/ZRToolBarDynamicSpace.h"

#include <QPainter>

#include "widgets/toolbar/ZRToolBarFixedSpace.h"
#include "widgets/toolbar/ZRToolbar.h"
#include "widgets/toolbar/ZRToolbarLayout.h"

ZRToolBarDynamicSpace::ZRToolBarDynamicSpace() : ZRToolBarItem(Bare{}) {
    picon =
        paletteIcon({{4, 9, 14, 9}, {4, 9, 7, 6}, {4, 9, 7, 12}, {11, 6, 14, 9}, {11, 12, 14, 9}},
                    {{3, 8, 13, 8}, {3, 8, 6, 5}, {3, 8, 6, 11}, {10, 5, 13, 8}, {10, 11, 13, 8}});
}

QString ZRToolBarDynamicSpace::Caption() const {
    return QStringLiteral("(Flexibler Zwischenraum)");
}

int ZRToolBarDynamicSpace::Height() const {
    return barHeight();
}

int ZRToolBarDynamicSpace::Width(int) {
    const int i = Parent ? Parent->IndexOf(this) : -1;
    if (i < 0) {
        setWidth(0);
        return 0;
    }
    const int m = Parent->Mode();
    const int n = Parent->Count();
    int before = 0;
    for (int j = 0; j < i; ++j)
        before += Parent->Item(j)->Width(m);
    int after = 0;
    int spaces = 1;
    // Later flexible spaces must not be measured here: each measures the items before it, this one
    // included, and the calls would never end. The count starts at 1 for this space itself.
    for (int j = i + 1; j < n; ++j) {
        ZRToolBarItem* item = Parent->Item(j).get();
        if (dynamic_cast<ZRToolBarDynamicSpace*>(item))
            ++spaces;
        else
            after += item->Width(m);
    }
    const int w = ZRToolbarLayout::flexibleWidth(Parent->BarWidth(), before, after, spaces);
    setWidth(w);
    return w;
}

QImage ZRToolBarDynamicSpace::PreviewIcon(bool) {
    return picon;
}

bool ZRToolBarDynamicSpace::Action() {
    return true;
}

void ZRToolBarDynamicSpace::Paint(QPainter& g, int x, int y, bool, int, bool reordering) {
    if (reordering)
        paintSpaceOutline(g, x, y, pWidth, barHeight());
}
