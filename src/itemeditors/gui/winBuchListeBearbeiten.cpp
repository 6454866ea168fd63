/*
 * Runs a dialog in which the rows of the right list are the state and the left list is derived
 * from them. Adding, removing and dropping change lbSel and then call aktuaBuchliste, which
 * rebuilds lbAvailable from what is left; reordering inside lbSel needs no rebuild, as the set of
 * names stays the same. The box's bookList is read in load and written only in pbOK_Action, so
 * cancelling has nothing to undo. Two local list classes handle the dragging, and an event filter
 * on both lists handles the keys.
 */
#include "itemeditors/gui/winBuchListeBearbeiten.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <functional>
#include <memory>

#include "itemeditors/BookDrag.h"
#include "itemeditors/BookListRules.h"
#include "widgets/Controls.h"
#include "widgets/FlatDragList.h"

namespace {

// The list of available books: a drag carries the one book at which it began, also when
// several rows are selected.
class AvailableList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Notes the row under the pointer before the base class handles the press, as the selection
    // alone does not tell where a drag began. Empty space gives -1, for which item() returns null,
    // and startDrag then does nothing.
    void mousePressEvent(QMouseEvent* event) override {
        dragRow_ = indexAt(event->position().toPoint()).row();
        QListWidget::mousePressEvent(event);
    }
    // With rows 2 and 5 selected and the press on 5, only the text of row 5 is carried.
    void startDrag(Qt::DropActions) override {
        const QListWidgetItem* row = item(dragRow_);
        if (!row)
            return;
        auto* data = new QMimeData;
        BookDrag::write(*data, row->text());
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // Returns only when the drag has ended. A drop on the chosen list rebuilds this list
        // during the call and deletes its items, so the row must not be used after it. The drag
        // object owns the data, and Qt deletes the drag itself.
        drag->exec(Qt::CopyAction);
    }

private:
    int dragRow_ = -1;
};

// The list of chosen books: its own rows move within it; a book dragged in from elsewhere is
// appended, wherever it is dropped.
class ChosenList final : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Receives the name of a dropped book. The dialog sets it right after creating the list.
    std::function<void(const QString&)> dropped;

protected:
    // Tells a book from outside from a move of the list's own rows, whose source is this widget.
    // Own moves go to the base class, which does the reordering.
    bool foreignBook(const QDropEvent* event) const {
        return event->source() != this && event->mimeData() && BookDrag::has(*event->mimeData());
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!foreignBook(event))
            return QListWidget::dragEnterEvent(event);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!foreignBook(event))
            return QListWidget::dragMoveEvent(event);
        // Move events must be accepted as well as the enter event; the base class would judge the
        // position and data by its own rules.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    void dropEvent(QDropEvent* event) override {
        if (!foreignBook(event))
            return QListWidget::dropEvent(event);
        // The base class is not called for a foreign book, so it inserts no row at the drop
        // position; the callback appends the book instead.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        if (dropped)
            dropped(BookDrag::read(*event->mimeData()));
    }
};

bool anySelected(const QListWidget* list) {
    return !list->selectedItems().isEmpty();
}

} // namespace

winBuchListeBearbeiten::winBuchListeBearbeiten(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Buchauswahl"));
    setFixedSize(599, 326);
    // OK, cancel and the close button all end in the dialog's deletion, so a pointer to it must
    // not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    Controls::label(this, QStringLiteral("Verfügbare Bücher:"), {20, 20, 239, 20},
                    {.align = Qt::AlignLeft | Qt::AlignVCenter});
    lbAvailable = new AvailableList(this);
    lbAvailable->setObjectName(QStringLiteral("lbAvailable"));
    lbAvailable->setGeometry(20, 45, 239, 229);
    lbAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbAvailable->setDragEnabled(true);
    lbAvailable->setDragDropMode(QAbstractItemView::DragOnly);
    lbAvailable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    pbAdd = new QPushButton(QStringLiteral(">>"), this);
    pbAdd->setGeometry(271, 129, 57, 20);
    pbAdd->setEnabled(false);
    // Keeps this button from becoming the default when it has the focus, so that OK stays the
    // default button.
    pbAdd->setAutoDefault(false);
    pbRemove = new QPushButton(QStringLiteral("<<"), this);
    pbRemove->setGeometry(271, 161, 57, 20);
    pbRemove->setEnabled(false);
    pbRemove->setAutoDefault(false);

    Controls::label(this, QStringLiteral("Ausgewählte Bücher:"), {340, 20, 239, 20},
                    {.align = Qt::AlignLeft | Qt::AlignVCenter});
    auto* chosenList = new ChosenList(this);
    // Set through the ChosenList pointer, since lbSel is declared as a plain QListWidget without
    // this member.
    chosenList->dropped = [this](const QString& name) { lbSel_DropObject(name); };
    lbSel = chosenList;
    lbSel->setObjectName(QStringLiteral("lbSel"));
    lbSel->setGeometry(340, 45, 239, 229);
    lbSel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FlatDragList::make(lbSel);
    lbSel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(367, 286, 96, 20);
    pbCancel->setAutoDefault(false);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(483, 286, 96, 20);
    pbOK->setDefault(true);

    // The filter sees the keys before the lists do, which lets it keep Return from travelling on
    // to the dialog.
    lbAvailable->installEventFilter(this);
    lbSel->installEventFilter(this);
    connect(lbAvailable, &QListWidget::itemSelectionChanged, this,
            [this] { pbAdd->setEnabled(anySelected(lbAvailable)); });
    connect(lbSel, &QListWidget::itemSelectionChanged, this,
            [this] { pbRemove->setEnabled(anySelected(lbSel)); });
    // The clicked item is ignored: add and remove work on whatever is selected.
    connect(lbAvailable, &QListWidget::itemDoubleClicked, this, [this] { add(); });
    connect(lbSel, &QListWidget::itemDoubleClicked, this, [this] { remove(); });
    connect(pbAdd, &QPushButton::clicked, this, &winBuchListeBearbeiten::add);
    connect(pbRemove, &QPushButton::clicked, this, &winBuchListeBearbeiten::remove);
    connect(pbOK, &QPushButton::clicked, this, &winBuchListeBearbeiten::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

winBuchListeBearbeiten* winBuchListeBearbeiten::openFor(cSBookPtr book, ItemSettingsPane* pane) {
    // Without a pane the dialog has no parent. The lists are filled before open() shows it, and
    // open() returns at once, so the result comes through pbOK_Action.
    auto* dialog = new winBuchListeBearbeiten(pane ? pane->window() : nullptr);
    dialog->load(std::move(book), pane);
    dialog->open();
    return dialog;
}

void winBuchListeBearbeiten::load(cSBookPtr b, ItemSettingsPane* pane) {
    book = std::move(b);
    parentPane = pane;
    // Appends without clearing first, so load is meant to run once per dialog. Without a box the
    // right list stays empty and the left one is still filled.
    if (book)
        lbSel->addItems(book->bookList);
    aktuaBuchliste();
}

QStringList winBuchListeBearbeiten::chosen() const {
    QStringList rows;
    for (int i = 0; i < lbSel->count(); ++i)
        rows << lbSel->item(i)->text();
    return rows;
}

void winBuchListeBearbeiten::aktuaBuchliste() {
    lbAvailable->clear();
    lbAvailable->addItems(BookListRules::available(chosen()));
    // The refilled list has no selection, so this switches the button off.
    pbAdd->setEnabled(anySelected(lbAvailable));
}

void winBuchListeBearbeiten::add() {
    // The rows are only copied here, which keeps the indexes valid during the loop; the rebuild
    // afterwards takes them out of the left list. With A and C of A, B, C selected, A and then C
    // are appended.
    for (int i = 0; i < lbAvailable->count(); ++i)
        if (lbAvailable->item(i)->isSelected())
            lbSel->addItem(lbAvailable->item(i)->text());
    aktuaBuchliste();
}

void winBuchListeBearbeiten::remove() {
    // Runs from the bottom up because taking a row moves the later ones up: going upward with rows
    // 1 and 2 selected, taking 1 would turn 2 into 1 and skip it. takeItem hands over ownership,
    // hence the delete.
    for (int i = lbSel->count() - 1; i >= 0; --i)
        if (lbSel->item(i)->isSelected())
            delete lbSel->takeItem(i);
    pbRemove->setEnabled(anySelected(lbSel));
    aktuaBuchliste();
}

void winBuchListeBearbeiten::lbSel_DropObject(const QString& bookName) {
    lbSel->addItem(bookName);
    aktuaBuchliste();
}

void winBuchListeBearbeiten::pbOK_Action() {
    if (!book)
        return;
    // The box is written before the pane is told, so that the pane refreshes from the new list.
    // The pane pointer turns null if the pane has gone meanwhile; the box is written even then.
    book->bookList = chosen();
    if (parentPane) {
        parentPane->aktuaBuchListe();
        // The box changed: the show or template it belongs to is no longer saved.
        parentPane->aktuaValue(true, true, false);
    }
    accept();
}

bool winBuchListeBearbeiten::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Takes Return, the keypad's Enter and any key whose text is a line feed.
        if (watched == lbAvailable &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             key->text() == QStringLiteral("\n"))) {
            // Return adds the chosen books and nothing else: it does not reach the default
            // button, so the dialog stays open for more.
            add();
            return true;
        }
        // The other keys go on to the lists' own handling afterwards.
        if (watched == lbSel && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete))
            remove();
    }
    return QDialog::eventFilter(watched, event);
}
