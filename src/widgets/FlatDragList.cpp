#include "widgets/FlatDragList.h"

#include <QDropEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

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

// Rows moved within the list stay the selected rows where they land, so that the row buttons
// ("−", the arrows) act on the rows the user just moved. Qt's own move takes the rows out and
// puts them in anew, which loses the selection; lists that place drops themselves rebuild their
// rows from their model. Either way the moved rows land as one block at the drop's gap, less
// the moved rows above it; a list that kept its rows (a move refused, or one that moves rows
// in place) keeps them selected.
class MovedRowsSelection final : public QObject {
public:
    explicit MovedRowsSelection(QAbstractItemView* list) : QObject(list), list_(list) {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Drop) {
            const auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() == list_)
                noteMove(drop->position().toPoint());
        }
        return false;
    }

private:
    void noteMove(const QPoint& at) {
        QList<int> rows;
        for (const QModelIndex& index : list_->selectionModel()->selectedIndexes())
            if (!index.parent().isValid() && !rows.contains(index.row()))
                rows << index.row();
        if (rows.isEmpty() && list_->currentIndex().isValid())
            rows << list_->currentIndex().row();
        if (rows.isEmpty())
            return;
        std::sort(rows.begin(), rows.end());
        const int gap = FlatDragList::dropGap(list_, at);
        const int above =
            int(std::count_if(rows.cbegin(), rows.cend(), [gap](int row) { return row < gap; }));
        QList<QPersistentModelIndex> moved;
        for (int row : rows)
            moved << QPersistentModelIndex(list_->model()->index(row, 0));
        // After the drop has been handled to its end, whatever the list did with the rows.
        QTimer::singleShot(0, this, [this, moved, first = gap - above, count = int(rows.size())] {
            const bool kept =
                std::all_of(moved.cbegin(), moved.cend(),
                            [](const QPersistentModelIndex& i) { return i.isValid(); });
            QList<int> landed;
            for (int i = 0; i < count; ++i)
                landed << (kept ? moved[i].row() : first + i);
            select(landed);
        });
    }

    void select(const QList<int>& rows) {
        const QAbstractItemModel* model = list_->model();
        QItemSelection selection;
        for (int row : rows) {
            if (row < 0 || row >= model->rowCount())
                return;
            selection.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
        }
        QItemSelectionModel* selected = list_->selectionModel();
        selected->setCurrentIndex(model->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
        selected->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    QAbstractItemView* list_;
};

template <typename List> void keepFlat(List* list, QAbstractItemView::DragDropMode mode) {
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    list->setDropIndicatorShown(true);
    list->setDragDropOverwriteMode(false);
    list->setDragDropMode(mode);
    list->setDefaultDropAction(Qt::MoveAction);
    new MovedRowsSelection(list);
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
