#include "widgets/FlatDragList.h"

#include <QListWidget>
#include <QTreeWidget>

namespace {

// Qt's views take a drop onto an item only when the item accepts drops; for one that does not,
// they place the drop above or below it by the half it falls on. The root keeps accepting
// drops, so the rows land among the top-level rows.
template <typename Item> void refuseDropsOn(Item* item) {
    if (item && (item->flags() & Qt::ItemIsDropEnabled))
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
}

QTreeWidgetItem* rowAt(QTreeWidget* list, int row) {
    return list->topLevelItem(row);
}

QListWidgetItem* rowAt(QListWidget* list, int row) {
    return list->item(row);
}

template <typename List> void keepFlat(List* list, QAbstractItemView::DragDropMode mode) {
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    list->setDropIndicatorShown(true);
    list->setDragDropOverwriteMode(false);
    list->setDragDropMode(mode);
    list->setDefaultDropAction(Qt::MoveAction);
    QAbstractItemModel* model = list->model();
    const auto refuseRows = [list](int first, int last) {
        for (int row = first; row <= last; ++row)
            refuseDropsOn(rowAt(list, row));
    };
    refuseRows(0, model->rowCount() - 1);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list,
                     [refuseRows](const QModelIndex& parent, int first, int last) {
                         if (!parent.isValid())
                             refuseRows(first, last);
                     });
    QObject::connect(model, &QAbstractItemModel::dataChanged, list,
                     [refuseRows](const QModelIndex& from, const QModelIndex& to) {
                         if (from.isValid() && !from.parent().isValid())
                             refuseRows(from.row(), to.row());
                     });
}

} // namespace

namespace FlatDragList {

void make(QTreeWidget* list, QAbstractItemView::DragDropMode mode) {
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    keepFlat(list, mode);
}

void make(QListWidget* list, QAbstractItemView::DragDropMode mode) {
    keepFlat(list, mode);
}

int dropGap(const QAbstractItemView* list, const QPoint& at) {
    const QAbstractItemModel* model = list->model();
    const QModelIndex index = list->indexAt(at);
    if (!index.isValid())
        return model ? model->rowCount() : 0;
    return at.y() < list->visualRect(index).center().y() ? index.row() : index.row() + 1;
}

} // namespace FlatDragList
