/*
 * Computes the window's control rectangles from plain numbers and finds a free window title,
 * without keeping any state.
 */
#include "showeditor/ShowWindowLayout.h"

namespace ShowWindowLayout {

Geometry layout(int width, int height, int listTop) {
    const int freeHeight = std::max(0, height - listTop - 145);
    const int freeWidth = std::max(0, width - paneWidth - 26);
    int pw = freeWidth;
    int ph = 3 * freeWidth / 4;
    // For 1000 x 500 with listTop 40, the free area is 712 x 315. As 315 is less than 534, the
    // preview becomes 420 x 315, centred at x = 159, and the list keeps 145 - 58 = 87 pixels.
    if (freeHeight < ph) {
        pw = 4 * freeHeight / 3;
        ph = freeHeight;
    }
    Geometry g;
    const int listHeight = height - listTop - ph - 58;
    g.list = QRect(0, listTop, std::max(0, width - paneWidth), listHeight);
    g.hintLabelTop = listTop + listHeight + 13;
    g.hintField =
        QRect(hintFieldLeft, g.hintLabelTop - 1, std::max(0, freeWidth - hintFieldLeft), 22);
    g.preview = QRect((freeWidth - pw) / 2 + 13, listTop + listHeight + 45, pw, ph);
    return g;
}

QString numberedTitle(const QString& text, const QStringList& titles) {
    const QString base = text.isEmpty() ? QStringLiteral("Neue Show") : text;
    auto taken = [&](const QString& candidate) {
        return titles.contains(candidate, Qt::CaseInsensitive);
    };
    QString candidate = base;
    // With "Neue Show" and "neue show [2]" taken, the result is "Neue Show [3]". The number is
    // filled into the suffix alone, so a "%1" in the text stays as it is.
    for (int n = 2; taken(candidate); ++n)
        candidate = base + QStringLiteral(" [%1]").arg(n);
    return candidate;
}

} // namespace ShowWindowLayout
