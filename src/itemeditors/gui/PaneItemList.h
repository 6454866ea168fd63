#pragma once
// The item lists of the settings pane (pictures, text rares, movies): row i stands for object i
// of the show item. Several rows may be selected; a row dragged to another place is not moved
// by the list itself: it reports the dragged row and its new position, and the pane moves the
// object and refills the list from the model.

#include <QTreeWidget>

class PaneItemList : public QTreeWidget {
    Q_OBJECT
public:
    explicit PaneItemList(QWidget* parent = nullptr);

    // Rows selected, ascending.
    QList<int> selectedRows() const;
    // The first selected row; -1 without a selection.
    int firstSelectedRow() const;
    void selectRow(int row);
    // What a drop at position `to` (counted after the dragged row left its place) reports for
    // the row being dragged, the current row.
    void reorderDragged(int to);

signals:
    void dragReorderRows(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;
};
