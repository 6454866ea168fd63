#pragma once
// Lists whose rows the user reorders by dragging. The program's lists are flat, but Qt's item
// views are trees: a row dropped onto the middle of another becomes its hidden child, and
// whoever reads the top-level rows never sees it again. A list made here never takes a row
// into another: a drop onto a row's upper half lands above it, onto its lower half below it,
// as a drop between rows does, and a drop below the last row lands at the end.
//
// The rule holds for every row the list ever holds: rows inserted later, by the window or by
// the drop itself, and rows whose flags the window sets again, are kept out of the drop
// targets by the list, not by its callers.
//
// Rows moved within the list are the selected rows where they landed once the drop has been
// handled (on the next turn of the event loop), whether Qt moved them or the window rebuilt the
// list from its model: the row buttons then act on the rows the user just moved.

#include <QAbstractItemView>
#include <QPoint>

class QListWidget;
class QTreeWidget;

namespace FlatDragList {

// Makes `list` reorder its rows by dragging (`mode` InternalMove, or DragDrop for a list that
// also takes drops from elsewhere), keeps it flat and selects the rows it moved.
void make(QTreeWidget* list,
          QAbstractItemView::DragDropMode mode = QAbstractItemView::InternalMove);
void make(QListWidget* list,
          QAbstractItemView::DragDropMode mode = QAbstractItemView::InternalMove);

// The gap between rows that a drop at `at` (viewport coordinates) falls into: 0 above the
// first row, the row count after the last; a row's upper half is the gap above it, its lower
// half the gap below.
int dropGap(const QAbstractItemView* list, const QPoint& at);

} // namespace FlatDragList
