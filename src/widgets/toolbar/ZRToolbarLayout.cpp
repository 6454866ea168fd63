/*
 * Derives toolbar geometry from item widths and a few integers, without any state of its own. The
 * index lastVisibleItem returns serves itemX and itemAtX as lastVisible: with -1 the first gives 0
 * and the second hits nothing.
 */
#include "widgets/toolbar/ZRToolbarLayout.h"

#include <algorithm>

namespace ZRToolbarLayout {

int itemHeight(int mode) {
    switch (mode) {
    case 1:
        return 36;
    case 2:
    case 3:
        return 30;
    case 4:
        return 20;
    case -1:
        return -1;
    default:
        return 55;
    }
}

int lastVisibleItem(const QList<int>& widths, int limit) {
    if (widths.isEmpty())
        return -1;
    // 64 bits wide, so that many wide items cannot overflow the sum.
    qint64 sum = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        sum += widths[i];
        if (sum > limit)
            return int(i) - 1;
    }
    return int(widths.size()) - 1;
}

int itemX(const QList<int>& widths, int lastVisible, int index) {
    // Widths 30, 40, 50 with lastVisible 1: index 1 gives 30, index 2 or more gives 70.
    const int bound = std::min({lastVisible, int(widths.size()) - 1, index - 1});
    int sum = 0;
    for (int i = 0; i <= bound; ++i)
        sum += widths[i];
    return sum;
}

int itemAtX(const QList<int>& widths, int lastVisible, int offset, int x) {
    const int last = std::min(lastVisible, int(widths.size()) - 1);
    int sum = 0;
    for (int i = 0; i <= last; ++i) {
        sum += widths[i];
        if (x <= sum + offset)
            return i;
    }
    return -1;
}

int flexibleWidth(int free, int before, int after, int spaces) {
    if (spaces <= 0)
        return 0;
    // The division drops the remainder: (100 - 20 - 15) / 2 gives 32.
    return std::max(0, free - before - after) / spaces;
}

} // namespace ZRToolbarLayout
