/*
 * Turns a flat tree widget into a list whose row order belongs to the pane's model. Selection
 * queries walk the rows from the top, and a drop is translated into a from/to pair that goes out
 * as dragReorderRows. The drop is accepted as an ignored action, so the widget's rows stay put
 * until the receiver of the signal refills them.
 */
#include "itemeditors/gui/PaneItemList.h"
#include "widgets/FlatDragList.h"

#include <QDropEvent>

PaneItemList::PaneItemList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setColumnCount(2);
    setColumnWidth(0, 10);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    FlatDragList::make(this);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

QList<int> PaneItemList::selectedRows() const {
    QList<int> rows;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected())
            rows.append(i);
    return rows;
}

int PaneItemList::firstSelectedRow() const {
    return selectedRows().value(0, -1);
}

void PaneItemList::selectRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
}

void PaneItemList::reorderDragged(int to) {
    const QTreeWidgetItem* dragged = currentItem();
    const int from = dragged ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(dragged)) : -1;
    if (from >= 0)
        emit dragReorderRows(from, to);
}

void PaneItemList::dropEvent(QDropEvent* event) {
    const QTreeWidgetItem* dragged = currentItem();
    const int from = dragged ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(dragged)) : -1;
    const int before = FlatDragList::dropGap(this, event->position().toPoint());
    // The list never moves rows itself; the pane refills it from the model.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (from < 0)
        return;
    // The gap is counted with the dragged row still in place, so a gap below it drops by one: row
    // 1 into gap 4 reports 3, row 3 into gap 1 reports 1.
    reorderDragged(before > from ? before - 1 : before);
}
