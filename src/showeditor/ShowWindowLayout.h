#pragma once
// The geometry rules of the show preparation window that need no window: where its controls
// go for a given size, and the numbered title among the open show windows.

#include <QRect>
#include <QString>
#include <QStringList>

namespace ShowWindowLayout {

// The settings pane's fixed width at the right edge.
constexpr int paneWidth = 262;
// The hint field's left edge.
constexpr int hintFieldLeft = 92;

struct Geometry {
    QRect list; // lbShowItem: from the left edge to the pane
    int hintLabelTop = 0;
    QRect hintField; // efhinweis
    QRect preview;   // cvPreview, 4:3, 13 px above the bottom edge
};

// The controls for a window (its content) of width x height whose list starts at listTop
// (below the toolbar). The preview takes the full free width at 4:3 unless the free height
// limits it; every pixel beyond what the preview needs goes to the list.
Geometry layout(int width, int height, int listTop);

// The title for a window about to be titled `text` ("Neue Show" when empty), given the
// titles the show windows carry now (this window's own among them): the plain title when
// no window carries it, else the first of "text [2]", "text [3]", ... that none carries.
// Titles are compared without regard to letter case.
QString numberedTitle(const QString& text, const QStringList& titles);

} // namespace ShowWindowLayout
