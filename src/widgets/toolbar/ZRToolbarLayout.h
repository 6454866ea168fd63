#pragma once
// The layout arithmetic of the toolbar: the shown items stand side by side without gaps from
// x = offset on, each as wide as its width in the current display mode. These functions take
// the widths in display order, so they are checked without a bar.

#include <QList>

namespace ZRToolbarLayout {

// The item height of a display mode; the bar is one pixel taller. Mode -1 (nothing fits, or a
// hidden bar) gives -1; a value outside -1..4 gives the heights of mode 0.
int itemHeight(int mode);

// The index of the last item that fits into `limit` pixels (an item ending exactly at the limit
// fits); -1 when there are no items or the first alone is too wide.
int lastVisibleItem(const QList<int>& widths, int limit);

// The left edge of item i relative to the start of the item area; for an index past the visible
// items, the right end of the last visible one.
int itemX(const QList<int>& widths, int lastVisible, int index);

// The item under x (bar coordinates), or -1: the left margin counts as item 0, an item's right
// boundary belongs to it, and nothing right of the last visible item is hit.
int itemAtX(const QList<int>& widths, int lastVisible, int offset, int x);

// The width of a flexible space: the free width less what stands before it and the fixed-width
// items after it, shared by `spaces` flexible spaces (this one included); never below 0.
int flexibleWidth(int free, int before, int after, int spaces);

} // namespace ZRToolbarLayout
