/*
 * Builds the dialog that arranges the strophes of one song rare and moves its data between the
 * widgets and StropheOrderRules. start() binds the presentation, item and rare, then fills the
 * song popup and the order list; choosing a song refills the strophe list and relabels the order
 * rows. Double click, the add button and a drop all end in appendRow(), while removal goes through
 * rows() and setRows(). Edits live only in the rows of lbRf until pbOK_Action() or
 * PushButton3_Action() hands them to the rules. Code that changes those rows blocks lbRf's
 * signals, because itemChanged is treated as a click on a check box.
 */
#include "presentation/gui/winShowRF.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "library/SongDrag.h"
#include "shell/ProjectPictures.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "widgets/Controls.h"
#include "widgets/FlatDragList.h"
#include "widgets/cButtonCanvas.h"

namespace {

// Height of the laid-out window and the step the strophe-text area adds.
constexpr int baseHeight = 267;
constexpr int textAreaHeight = 85;
// Distance of the buttons' tops from the bottom edge.
constexpr int standardFromBottom = baseHeight - 231;
// One pixel less than for the Standard button, to match the tops set in the constructor: 267 - 232
// = 35 here against 267 - 231 = 36.
constexpr int buttonsFromBottom = baseHeight - 232;

// A strophe row sorts by its song's sort number, then by strophe number.
class StropheItem : public QTreeWidgetItem {
public:
    explicit StropheItem(const StropheOrderRules::StropheRow& row)
        : QTreeWidgetItem(QStringList{row.number, row.key, row.text}), sort_(row) {}
    // QTreeWidget calls this while sorting. It ignores the sort column, so each heading gives the
    // same strophe order and only the direction can differ; a row of another type falls back to
    // Qt's comparison by text.
    bool operator<(const QTreeWidgetItem& other) const override {
        if (const auto* o = dynamic_cast<const StropheItem*>(&other))
            return StropheOrderRules::sortsBefore(sort_, o->sort_);
        return QTreeWidgetItem::operator<(other);
    }

private:
    StropheOrderRules::StropheRow sort_;
};

} // namespace

StropheOrderStrophenList::StropheOrderStrophenList(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList StropheOrderStrophenList::mimeTypes() const {
    return {StropheDrag::mimeType()};
}

QMimeData* StropheOrderStrophenList::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // With null instead of data, Qt's startDrag() starts no drag. Otherwise the payload is built
    // from the hidden number in column 0 and the label in column 1, the same two texts
    // appendSelectedStrophe() reads.
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(StropheDrag::mimeType(),
                  StropheOrderRules::dragPayload(items.first()->text(0), items.first()->text(1)));
    return data;
}

void StropheOrderStrophenList::startDrag(Qt::DropActions actions) {
    // Emitted before the base call, because that call runs the whole drag and returns only after
    // the drop. The strophe's text is therefore on show while the row is being dragged.
    if (QTreeWidgetItem* row = currentItem())
        emit dragging(row);
    QTreeWidget::startDrag(actions);
}

StropheOrderList::StropheOrderList(QWidget* parent) : QTreeWidget(parent) {
    FlatDragList::make(this, QAbstractItemView::DragDrop);
}

// A drag from elsewhere is taken only with strophe data; the list's own rows move as usual.
bool StropheOrderList::foreignDrag(QDragMoveEvent* event) {
    // The result tells the two drag handlers whether the event is settled: false leaves a drag of
    // the list's own rows to QTreeWidget, true means it was accepted or refused here and the base
    // class must not see it.
    if (event->source() == this)
        return false;
    if (StropheDrag::has(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
    return true;
}

void StropheOrderList::dragEnterEvent(QDragEnterEvent* event) {
    if (!foreignDrag(event))
        QTreeWidget::dragEnterEvent(event);
}

void StropheOrderList::dragMoveEvent(QDragMoveEvent* event) {
    if (!foreignDrag(event))
        QTreeWidget::dragMoveEvent(event);
}

void StropheOrderList::dropEvent(QDropEvent* event) {
    if (event->source() == this) {
        QTreeWidget::dropEvent(event);
        return;
    }
    if (!StropheDrag::has(*event->mimeData())) {
        event->ignore();
        return;
    }
    // A copy is reported because a Qt item view removes the dragged rows from itself when a drag
    // ends as a move; the strophe has to stay in the strophe list so that it can be added again.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit stropheDropped(event->mimeData()->data(StropheDrag::mimeType()));
}

void StropheOrderList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // The connected removeSelected() has already rebuilt the list when emit returns, so the
        // base class below handles the key on a list without a selection.
        emit removeKey();
        break;
    case Qt::Key_Space:
        // The list's own Space would flip the check box; the mark only ever sets it.
        emit markKey();
        return;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
}

winShowRF::winShowRF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Reihenfolge auswählen"));
    // Qt holds back the resize event of a hidden widget until it is shown. placeButtons(), which
    // uses the three buttons without a null check, is thus not reached from here before they
    // exist.
    setFixedSize(475, baseHeight);

    StaticText2 = Controls::label(this, QStringLiteral("Lied:"), QRect(13, 16, 40, 20));
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pmFolien = new QComboBox(this);
    pmFolien->setGeometry(59, 14, 403, 24);

    StaticText3 = Controls::label(this, QStringLiteral("Strophen:"), QRect(13, 46, 200, 18));
    lbStr = new StropheOrderStrophenList(this);
    lbStr->setGeometry(13, 66, 292, 122);
    lbStr->setColumnCount(3);
    lbStr->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Nr."), QStringLiteral("Text")});
    // Column 0 is hidden but carries the data: the strophe number that appendSelectedStrophe(),
    // the drag payload and lbRf_Change() read. Moving or dropping the column breaks all three.
    lbStr->setColumnHidden(0, true);
    lbStr->setColumnWidth(1, 35);
    lbStr->setRootIsDecorated(false);
    lbStr->setSelectionMode(QAbstractItemView::SingleSelection);
    lbStr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbStr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every heading sorts by the song editor's order, in the direction it shows.
    lbStr->setSortingEnabled(true);

    bbRfAdd = new cButtonCanvas(this);
    bbRfAdd->setGeometry(318, 117, 26, 20);
    bbRfAdd->setToolTip(QStringLiteral("Strophe zur Reihenfolge hinzufügen"));
    bbRfAdd->setEnabled(false);

    StaticText1 = Controls::label(this, QStringLiteral("Reihenfolge:"), QRect(356, 46, 110, 18));
    lbRf = new StropheOrderList(this);
    lbRf->setGeometry(356, 66, 77, 122);
    lbRf->setColumnCount(2);
    lbRf->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Nr.")});
    lbRf->setColumnHidden(0, true);
    lbRf->setRootIsDecorated(false);
    lbRf->setSelectionMode(QAbstractItemView::SingleSelection);
    lbRf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbRf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbRf->header()->setSectionsClickable(false);

    LittleArrows1 = new QWidget(this);
    LittleArrows1->setGeometry(439, 66, 15, 24);
    auto* arrows = new QVBoxLayout(LittleArrows1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (Qt::ArrowType type : {Qt::UpArrow, Qt::DownArrow}) {
        auto* arrow = new QToolButton(LittleArrows1);
        arrow->setArrowType(type);
        arrow->setFixedSize(15, 12);
        arrows->addWidget(arrow);
    }
    LittleArrows1->setEnabled(false);

    bbRfRem = new cButtonCanvas(this);
    bbRfRem->setGeometry(438, 96, 22, 17);
    bbRfRem->setToolTip(QStringLiteral("Strophe aus der Reihenfolge entfernen"));
    bbRfRem->setEnabled(false);

    dtStrophenText = new QToolButton(this);
    dtStrophenText->setGeometry(13, 198, 16, 16);
    dtStrophenText->setAutoRaise(true);
    dtStrophenText->setCheckable(true);
    dtStrophenText->setArrowType(Qt::RightArrow);
    stShowMore = Controls::label(this, QStringLiteral("Strophe anzeigen"), QRect(32, 197, 160, 18));
    stShowMore->installEventFilter(this);

    plStrophenText = new QFrame(this);
    plStrophenText->setFrameShape(QFrame::StyledPanel);
    plStrophenText->setGeometry(13, 240, 447, 82);
    plStrophenText->hide();
    stText = new QLabel(plStrophenText);
    stText->setGeometry(4, 2, 441, 78);
    stText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stText->setWordWrap(true);

    PushButton3 = new QPushButton(QStringLiteral("Standard"), this);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    // An auto-default button becomes the default one when it gets the focus. Switched off here, so
    // that Enter stays with OK even after Standard or Abbrechen was focused.
    PushButton3->setAutoDefault(false);
    pbCancel->setAutoDefault(false);
    pbOK->setDefault(true);
    PushButton3->setGeometry(13, 231, 88, 26);
    pbCancel->setGeometry(280, 232, 88, 26);
    pbOK->setGeometry(376, 232, 88, 26);

    connect(bbRfAdd, &cButtonCanvas::initIcon, bbRfAdd,
            [this] { bbRfAdd->createIcons(p_pfeilsingle(), p_bttnmasklsingle()); });
    connect(bbRfRem, &cButtonCanvas::initIcon, bbRfRem,
            [this] { bbRfRem->createIcons(p_remove(), p_add_remove_mask()); });
    connect(pmFolien, &QComboBox::currentIndexChanged, this, [this] { pmFolien_Change(); });
    connect(lbStr, &QTreeWidget::itemSelectionChanged, this, [this] { lbStr_Change(); });
    connect(lbStr, &QTreeWidget::itemDoubleClicked, this, [this] { appendSelectedStrophe(); });
    connect(lbStr, &StropheOrderStrophenList::dragging, this,
            [this](QTreeWidgetItem* row) { stText->setText(row->text(2)); });
    connect(bbRfAdd, &cButtonCanvas::action, this, [this] {
        if (lbStr->selectedItems().size() == 1)
            appendSelectedStrophe();
    });
    connect(lbRf, &QTreeWidget::itemSelectionChanged, this, [this] { lbRf_Change(); });
    // itemChanged comes for a changed label as well as for a changed box, from code as well as
    // from the mouse. This is why each later change of a row's text or box is made under a
    // QSignalBlocker.
    connect(lbRf, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* row, int column) { lbRf_CellAction(row, column); });
    connect(lbRf, &StropheOrderList::stropheDropped, this,
            [this](const QByteArray& payload) { appendDropped(payload); });
    connect(lbRf, &StropheOrderList::removeKey, this, [this] { removeSelected(); });
    connect(lbRf, &StropheOrderList::markKey, this, [this] { markSelected(); });
    connect(bbRfRem, &cButtonCanvas::action, this, [this] {
        if (selectedOrderRow() < 0)
            QApplication::beep();
        else
            removeSelected();
    });
    connect(dtStrophenText, &QToolButton::toggled, this,
            [this](bool open) { dtStrophenText_Action(open); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(pbCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
}

bool winShowRF::start(const cPresentationPtr& cp, const cSLiedFoliePtr& f, qint32 editsiIn,
                      const cShowItemPtr& si) {
    cp_ = cp;
    editsi = editsiIn;
    si_ = si;
    showmode = cp != nullptr;
    show_aktuell = cp && cp->siNr() == editsi;
    // close() also schedules the deletion, through WA_DeleteOnClose, even though the dialog was
    // never shown. A caller that gets false must let go of the pointer, as open() does by
    // returning null.
    if (!si || !f) {
        close();
        return false;
    }
    f_ = f;

    {
        // Filling the popup would report index changes along the way, so the signals are blocked
        // and pmFolien_Change() is called once afterwards, when the list is complete.
        const QSignalBlocker block(pmFolien);
        pmFolien->clear();
        for (const StropheOrderRules::SongRow& row : StropheOrderRules::songRows(*f_))
            pmFolien->addItem(row.name, QVariant::fromValue(row.index));
        pmFolien->setCurrentIndex(pmFolien->count() > 0 ? 0 : -1);
    }
    pmFolien_Change();

    // Must run before the loop, which reads f_->rf without a check and takes the entries as
    // seedOrder() leaves them. The bindings above must also stand by then, since appendRow() asks
    // target() whether rows get a box.
    StropheOrderRules::seedOrder(*f_, showmode);
    // With no presentation rare is -1 and matches no row. If the presentation shows this item at
    // step 2, the third row starts checked. The labels stay empty here; aktuaRF() fills them in
    // from the chosen song.
    const qint32 rare = cp ? cp->rareNr() : -1;
    QList<StropheOrderRules::OrderRow> order;
    for (qsizetype i = 0; i < f_->rf->item.size(); ++i)
        order.append({f_->rf->item[i], QString(), show_aktuell && i == rare});
    setRows(order);
    aktuaRF();
    return true;
}

winShowRF* winShowRF::open(const cPresentationPtr& cp, const cSLiedFoliePtr& f, qint32 editsi,
                           const cShowItemPtr& si, QWidget* parent) {
    auto* dialog = new winShowRF(parent);
    if (!dialog->start(cp, f, editsi, si))
        return nullptr;
    // Over the window it was opened from, as a sheet of that window would stand.
    if (parent)
        Constant::centerWindowOverParent(dialog, parent);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

StropheOrderRules::Target winShowRF::target() const {
    // The pointers own nothing, so a Target is built afresh for each rule call and not stored. cp_
    // is weak: once the presentation is gone, the rules get null for it.
    return {f_.get(), si_.get(), cp_.lock().get(), editsi, show_aktuell};
}

cFolie* winShowRF::chosenSong() const {
    if (!f_ || pmFolien->currentIndex() < 0)
        return nullptr;
    // The index into f_->folien travels as the popup entry's data, so popup position and index
    // need not agree. It is checked against the present size, and an index out of range counts as
    // no song.
    const qsizetype index = pmFolien->currentData().value<qsizetype>();
    return index >= 0 && index < f_->folien.size() ? f_->folien[index].get() : nullptr;
}

void winShowRF::pmFolien_Change() {
    lbStr->clear();
    if (const cFolie* song = chosenSong()) {
        for (const StropheOrderRules::StropheRow& row : StropheOrderRules::stropheRows(*song))
            lbStr->addTopLevelItem(new StropheItem(row));
        // Brings back the ascending order after a click on a heading may have turned the list to
        // descending for the previous song.
        lbStr->sortByColumn(0, Qt::AscendingOrder);
    }
    aktuaRF();
}

void winShowRF::aktuaRF() {
    if (pmFolien->currentIndex() < 0)
        return;
    const cFolie* song = chosenSong();
    // Without the block each setText() on column 1 would reach lbRf_CellAction() as a click.
    // Relabelling three rows would move the mark from row to row and leave it on the last one.
    const QSignalBlocker block(lbRf);
    for (int i = 0; i < lbRf->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lbRf->topLevelItem(i);
        row->setText(1, StropheOrderRules::entryLabel(song, row->text(0)));
    }
}

QList<StropheOrderRules::OrderRow> winShowRF::rows() const {
    QList<StropheOrderRules::OrderRow> out;
    for (int i = 0; i < lbRf->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lbRf->topLevelItem(i);
        // A row created without a box has no check state, which Qt reports as unchecked, so rows()
        // also works when the dialog does not mark.
        out.append({row->text(0), row->text(1), row->checkState(1) == Qt::Checked});
    }
    return out;
}

void winShowRF::setRows(const QList<StropheOrderRules::OrderRow>& order) {
    const QSignalBlocker block(lbRf);
    lbRf->clear();
    for (const StropheOrderRules::OrderRow& row : order)
        appendRow(row.entry, row.label, row.checked);
    // Called by hand because the signals are blocked. The rebuilt list has no selection, so this
    // switches the remove button off.
    lbRf_Change();
}

void winShowRF::appendRow(const QString& entry, const QString& labelText, bool checked) {
    const bool mark = StropheOrderRules::marking(target());
    auto* row = new QTreeWidgetItem(QStringList{entry, labelText});
    // Drop-enabled is left out on purpose: a row dragged within the list can then land between
    // rows but not on one, where it would become a child and be missed by the loops over top-level
    // items.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (mark)
        flags |= Qt::ItemIsUserCheckable;
    row->setFlags(flags);
    // Qt draws a box as soon as a check state is set, whatever the flags say, so the state is set
    // only when marking is on.
    if (mark)
        row->setCheckState(1, checked ? Qt::Checked : Qt::Unchecked);
    const QSignalBlocker block(lbRf);
    lbRf->addTopLevelItem(row);
}

int winShowRF::selectedOrderRow() const {
    const QList<QTreeWidgetItem*> selected = lbRf->selectedItems();
    return selected.size() == 1 ? lbRf->indexOfTopLevelItem(selected.first()) : -1;
}

void winShowRF::appendSelectedStrophe() {
    const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
    if (selected.isEmpty())
        return;
    // entryNumber() turns the number of the strophe row into the number an order entry holds; the
    // strophe's key becomes the label at once, without a call of aktuaRF().
    appendRow(QString::number(StropheOrderRules::entryNumber(selected.first()->text(0))),
              selected.first()->text(1), false);
}

void winShowRF::appendDropped(const QByteArray& payload) {
    const StropheOrderRules::DroppedStrophe strophe = StropheOrderRules::readPayload(payload);
    appendRow(strophe.number, strophe.label, false);
}

void winShowRF::removeSelected() {
    const int row = selectedOrderRow();
    if (row < 0)
        return;
    QList<StropheOrderRules::OrderRow> order = rows();
    StropheOrderRules::removeRow(order, row);
    setRows(order);
}

void winShowRF::markSelected() {
    const int row = selectedOrderRow();
    if (row < 0 || !StropheOrderRules::marking(target()))
        return;
    // Blocking skips lbRf_CellAction(), so Space adds a mark and clears none. With row 0 checked,
    // Space on row 2 leaves both checked; a click on row 1's box afterwards leaves only row 1.
    const QSignalBlocker block(lbRf);
    lbRf->topLevelItem(row)->setCheckState(1, Qt::Checked);
}

void winShowRF::lbRf_CellAction(QTreeWidgetItem* row, int column) {
    if (column != 1 || !StropheOrderRules::marking(target()))
        return;
    const int clicked = lbRf->indexOfTopLevelItem(row);
    const QSignalBlocker block(lbRf);
    // Makes the boxes act like radio buttons. Clicking the box that is already checked sets it
    // again, so a click cannot leave the list without a mark.
    for (int i = 0; i < lbRf->topLevelItemCount(); ++i)
        lbRf->topLevelItem(i)->setCheckState(1, i == clicked ? Qt::Checked : Qt::Unchecked);
}

void winShowRF::lbStr_Change() {
    const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
    if (selected.size() == 1) {
        stText->setText(selected.first()->text(2));
        bbRfAdd->setEnabled(true);
    } else {
        stText->setText(QStringLiteral("-"));
        bbRfAdd->setEnabled(false);
    }
}

void winShowRF::lbRf_Change() {
    const int row = selectedOrderRow();
    if (row >= 0) {
        const QString entry = lbRf->topLevelItem(row)->text(0);
        QTreeWidgetItem* match = nullptr;
        // The search runs to the end, so the last strophe with this number wins. Without a match,
        // as when the popup shows a song that lacks the strophe, the strophe list keeps its
        // selection.
        for (int i = 0; i < lbStr->topLevelItemCount(); ++i)
            if (lbStr->topLevelItem(i)->text(0) == entry)
                match = lbStr->topLevelItem(i);
        if (match) {
            // Changing the selection runs lbStr_Change(), which shows the strophe's text and
            // enables the add button.
            lbStr->setCurrentItem(match);
            match->setSelected(true);
        }
        bbRfRem->setEnabled(true);
    } else {
        bbRfRem->setEnabled(false);
    }
}

void winShowRF::pbOK_Action() {
    if (!f_)
        return;
    StropheOrderRules::commit(target(), rows());
    close();
}

void winShowRF::PushButton3_Action() {
    if (!f_)
        return;
    StropheOrderRules::standard(target(), rows());
    close();
}

void winShowRF::dtStrophenText_Action(bool open) {
    dtStrophenText->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    // Opening gives 267 + 85 = 352, which puts OK at 352 - 35 = 317, below the panel that spans
    // 223 to 305. Closing subtracts the same 85, so the two directions must stay paired.
    setFixedSize(width(), height() + (open ? textAreaHeight : -textAreaHeight));
    if (open) {
        plStrophenText->move(13, 223);
        plStrophenText->show();
        stShowMore->setText(QStringLiteral("Strophe ausblenden"));
    } else {
        plStrophenText->hide();
        plStrophenText->move(13, 240);
        stShowMore->setText(QStringLiteral("Strophe anzeigen"));
    }
    placeButtons();
}

void winShowRF::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeButtons();
}

void winShowRF::placeButtons() {
    PushButton3->move(PushButton3->x(), height() - standardFromBottom);
    pbCancel->move(pbCancel->x(), height() - buttonsFromBottom);
    pbOK->move(pbOK->x(), height() - buttonsFromBottom);
}

bool winShowRF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stShowMore) {
        if (event->type() == QEvent::MouseButtonPress) {
            pressedOnLabel_ = true;
            return true;
        }
        // Only a release that follows a press on the label toggles, and only inside its edges. Qt
        // sends the second press of a double click as a different event, so a double click toggles
        // once.
        if (event->type() == QEvent::MouseButtonRelease && pressedOnLabel_) {
            pressedOnLabel_ = false;
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (p.x() > 0 && p.x() < stShowMore->width() && p.y() > 0 &&
                p.y() < stShowMore->height())
                dtStrophenText->toggle();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
