/*
 * Shows the rows as a flat list with single selection and passes key presses and row drags to the
 * callbacks KeyDown and DragRow, either of which may be unset.
 */
#include "mainwindow/SongListView.h"

#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

SongListView::SongListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
}

// Gives the character's UTF-16 code, 97 for "a", and 0 for keys without a single character, such
// as the arrows.
int SongListView::keyCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 127;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        break;
    }
    const QString text = event.text();
    return text.size() == 1 ? text.at(0).unicode() : 0;
}

void SongListView::keyPressEvent(QKeyEvent* event) {
    const int code = keyCode(*event);
    if (KeyDown && KeyDown(code)) {
        event->accept();
        return;
    }
    // A character goes on to the window; moving keys stay with the list.
    if (code >= 8 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        // An ignored key event goes on to the parent widget; calling QTreeView instead would start
        // its own keyboard search in the list.
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void SongListView::startDrag(Qt::DropActions) {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !DragRow)
        return;
    QMimeData* data = DragRow(current.row());
    // A null result cancels the drag.
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag owns the data from here on.
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}
