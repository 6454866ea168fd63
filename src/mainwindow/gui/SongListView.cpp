#include "mainwindow/gui/SongListView.h"

#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

#include "widgets/CutTextDelegate.h"

namespace {

// Rows tall enough for the accents on capitals ("Ä", "Å", "É"): they reach above the font's
// ascent, and a row only as tall as the font cuts their tops off.
class AccentRoomDelegate final : public CutTextDelegate {
public:
    using CutTextDelegate::CutTextDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = CutTextDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        const int above =
            qMax(0, -metrics.tightBoundingRect(QStringLiteral("ÅÄÖÜÉÈÊ")).top() - metrics.ascent());
        // The text stands centred in its row: the room above it is half of what is added.
        size.setHeight(qMax(size.height(), metrics.height() + 2 * above + 2));
        return size;
    }
};

} // namespace

SongListView::SongListView(QWidget* parent) : QTreeView(parent) {
    setItemDelegate(new AccentRoomDelegate(this));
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
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}
