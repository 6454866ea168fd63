/*
 * Edits one book name and number and hands them to BucheintragRules on OK. Typing in efBuch looks
 * up a row in the list, and complete then writes the selected name back into the field with its
 * added part selected. Text and list change each other, so completing_ and selecting_ stop the
 * handlers from answering changes made by code. neu or bearbeiten has to run before the dialog is
 * shown, since they set the caller and the mode used on OK.
 */
#include "library/gui/winBucheintrag.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "library/BucheintragRules.h"

winBucheintrag::winBucheintrag(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Buch hinzufügen"));
    setFixedSize(345, 170);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f12 = font();
    f12.setPixelSize(12);
    setFont(f12);

    auto* bookLabel = new QLabel(QStringLiteral("Buch:"), this);
    bookLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The left edge is 58 - 100 = -42, so the box ends at 58, and the right-aligned text stands 12
    // pixels before the field at 70.
    bookLabel->setGeometry(58 - 100, 18, 100, 20);
    auto* nrLabel = new QLabel(QStringLiteral("Nr:"), this);
    nrLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nrLabel->setGeometry(219, 18, 32, 20);

    efBuch = new QLineEdit(this);
    efBuch->setObjectName(QStringLiteral("efBuch"));
    efBuch->setGeometry(70, 17, 143, 21);
    efNr = new QLineEdit(this);
    efNr->setObjectName(QStringLiteral("efNr"));
    efNr->setGeometry(263, 17, 56, 21);

    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(235, 134, 84, 20);
    pbOK->setDefault(true);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(131, 134, 84, 20);
    pbCancel->setAutoDefault(false);

    // Hangs below the book field at its width, like the open list of a combo box.
    lbBuecher = new QListWidget(this);
    lbBuecher->setObjectName(QStringLiteral("lbBuecher"));
    lbBuecher->setGeometry(70, 37, 143, 84);
    lbBuecher->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click in the list leaves the focus in the book field until lbBuecher_Click moves it to the
    // number.
    lbBuecher->setFocusPolicy(Qt::NoFocus);
    // books_ and the list must keep the same order: the row that lookup finds in books_ is used as
    // a list row.
    books_ = BucheintragRules::sortedBooks();
    lbBuecher->addItems(books_);
    // The list is as narrow as the field above it: a name longer than the list shows whole
    // under the mouse.
    for (int row = 0; row < lbBuecher->count(); ++row)
        lbBuecher->item(row)->setToolTip(lbBuecher->item(row)->text());

    efBuch->installEventFilter(this);
    connect(efBuch, &QLineEdit::textChanged, this, &winBucheintrag::efBuch_TextChange);
    connect(lbBuecher, &QListWidget::itemSelectionChanged, this, &winBucheintrag::lbBuecher_Change);
    connect(lbBuecher, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbBuecher_Click(lbBuecher->row(item)); });
    connect(pbOK, &QPushButton::clicked, this, &winBucheintrag::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winBucheintrag::reject);
    efBuch->setFocus();
}

void winBucheintrag::neu(BookEntryCaller* caller) {
    isneu = true;
    win = caller ? WeakObserver(caller, caller->bookEntryLife()) : WeakObserver<BookEntryCaller>();
    setWindowTitle(QStringLiteral("Neuer Bucheintrag"));
}

void winBucheintrag::bearbeiten(BookEntryCaller* caller, int row) {
    win = caller ? WeakObserver(caller, caller->bookEntryLife()) : WeakObserver<BookEntryCaller>();
    // Kept for OK, which passes it on together with isneu.
    li = row;
    if (caller && caller->bookEntryCallerKind() != BookEntryCaller::Kind::Other) {
        efNr->setText(caller->lbBuchCell(row, 1));
        // A changed text runs efBuch_TextChange as typing does, so the matching row is selected as
        // well.
        efBuch->setText(BucheintragRules::bookForEditing(*caller, row));
    }
    setWindowTitle(QStringLiteral("Bucheintrag bearbeiten"));
}

bool winBucheintrag::eventFilter(QObject* watched, QEvent* event) {
    // The key is only noted here and still reaches the field; efBuch_TextChange reads the note
    // when the text changes.
    if (watched == efBuch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            AktuaDelListe = true;
    }
    return QDialog::eventFilter(watched, event);
}

void winBucheintrag::efBuch_TextChange(const QString& text) {
    if (completing_)
        return;
    // Completing after a deletion would put the removed letters straight back. The list's
    // selection stays as it was.
    if (AktuaDelListe) {
        AktuaDelListe = false;
        return;
    }
    const int row = BucheintragRules::lookup(books_, text);
    // Keeps lbBuecher_Change quiet while the row is set, so that complete runs once, below, also
    // when the row was selected already.
    selecting_ = true;
    if (row < 0)
        lbBuecher->clearSelection();
    else {
        lbBuecher->setCurrentRow(row);
        lbBuecher->scrollToItem(lbBuecher->item(row));
    }
    selecting_ = false;
    complete();
}

void winBucheintrag::lbBuecher_Change() {
    if (!selecting_)
        complete();
}

void winBucheintrag::complete() {
    const QList<QListWidgetItem*> selected = lbBuecher->selectedItems();
    if (selected.size() != 1)
        return;
    const auto c = BucheintragRules::completion(efBuch->text(), selected.first()->text());
    if (!c.complete)
        return;
    // Without this flag setText would start another lookup from within the completion.
    completing_ = true;
    efBuch->setText(c.text);
    // With the text "Lobpreis" and selectionFrom 2 the last 8 - 2 = 6 letters are selected, and
    // the next typed letter replaces them.
    efBuch->setSelection(c.selectionFrom, int(c.text.size()) - c.selectionFrom);
    completing_ = false;
}

void winBucheintrag::lbBuecher_Click(int row) {
    if (QListWidgetItem* item = lbBuecher->item(row))
        efBuch->setText(item->text());
    efNr->selectAll();
    efNr->setFocus();
}

void winBucheintrag::pbOK_Action() {
    BucheintragRules::ok(win.get(), isneu, li, neueFolie, efBuch->text(), efNr->text());
    // The caller is let go once the entry is handed over. accept does not pass through reject, so
    // cancel is not run after ok.
    win = {};
    accept();
}

// The Cancel button, Escape and a close request all end here, so each of them lets the rules undo
// or skip the entry through cancel.
void winBucheintrag::reject() {
    BucheintragRules::cancel(win.get(), neueFolie);
    win = {};
    QDialog::reject();
}
