/*
 * Finds a song by text, book and category and hands it to one of three receivers: a presentation,
 * a show window or a link editor. The open functions create the dialog and call init or aktua,
 * which store the receiver before filling the lists. Changes of the search or the filters lead to
 * aktuaLBF, which refills the song list, selects the first hit and updates the preview. OK goes to
 * insertFolie, which branches on insertType. The insertion list is built from sd, so sd must be
 * set before aktuaSIListe. A receiver may vanish while the dialog is open and is tested before
 * use.
 */
#include "showeditor/gui/winRareInsert.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "library/SearchFieldKeys.h"
#include "library/SongChooser.h"
#include "library/gui/SearchLineEdit.h"
#include "library/gui/myBuchListBox.h"
#include "library/gui/myKategorienListBox.h"
#include "mainwindow/gui/SongListView.h"
#include "prefs/prefs.h"
#include "presentation/cPresentation.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "show/cShow.h"
#include "show/gui/SongChooserFilter.h"
#include "show/gui/SongChooserPreviewCanvas.h"
#include "showeditor/gui/winSVorb.h"
#include "widgets/Controls.h"
#include "widgets/CutTextDelegate.h"
#include "widgets/myListbox.h"

namespace {

// The character code of a key as the handlers compare it, the arrows included.
int keyCodeOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
        // The arrows give no character, so they get the codes 30 and 31, which efSuche_KeyDown
        // hands to searchFieldArrowRow.
        return 30;
    case Qt::Key_Down:
        return 31;
    default:
        return SongListView::keyCode(event);
    }
}

constexpr Qt::KeyboardModifiers anyModifier =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A row outside the list, such as -1, gives no item and leaves the selection as it is.
void selectRow(QTreeWidget* list, int row) {
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        list->setCurrentItem(item);
}

} // namespace

winRareInsert::winRareInsert(QWidget* parent)
    : QDialog(parent), bounds_(this, prefs::showLiedInsert_pos_left, prefs::showLiedInsert_pos_top,
                               prefs::showLiedInsert_pos_width, prefs::showLiedInsert_pos_height) {
    setObjectName(QStringLiteral("winRareInsert"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lied einfügen"));
    setFixedSize(617, 527);
    setFont(Controls::pixelFont(12));
    buildControls();
    fillList();
}

winRareInsert::~winRareInsert() = default;

void winRareInsert::buildControls() {
    efSuche = new QLineEdit(this);
    efSuche->setObjectName(QStringLiteral("efSuche"));
    efSuche->setGeometry(82, 486, 137, 22);
    efSuche->installEventFilter(this);
    connect(efSuche, &QLineEdit::textChanged, this, [this] { efSuche_TextChange(); });

    lbFolien = new QTreeWidget(this);
    lbFolien->setObjectName(QStringLiteral("lbFolien"));
    lbFolien->setGeometry(13, 123, 289, 157);
    lbFolien->setColumnCount(4);
    lbFolien->setHeaderLabels(
        {QStringLiteral("Folie"), QString(), QStringLiteral("Sprache"), QString()});
    // Rows carry the title in column 0 and the file name in hidden column 1, the key that
    // lbFolien_Change and pbOK_Action read back.
    for (int column = 1; column < 4; ++column)
        lbFolien->setColumnHidden(column, true);
    lbFolien->setRootIsDecorated(false);
    lbFolien->setItemDelegate(new CutTextDelegate(lbFolien));
    lbFolien->setSelectionMode(QAbstractItemView::SingleSelection);
    lbFolien->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbFolien->installEventFilter(this);
    connect(lbFolien, &QTreeWidget::itemSelectionChanged, this, [this] { lbFolien_Change(); });
    connect(lbFolien, &QTreeWidget::itemDoubleClicked, this, [this] { lbFolien_DoubleClick(); });

    StaticText1 = new QLabel(QStringLiteral("Suchen:"), this);
    StaticText1->setGeometry(13, 487, 65, 20);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText2 = new QLabel(QStringLiteral("Lied auswählen:"), this);
    StaticText2->setGeometry(13, 102, 125, 20);

    lbsi = new myListbox(this);
    lbsi->setObjectName(QStringLiteral("lbsi"));
    lbsi->setGeometry(314, 123, 290, 157);
    lbsi->setColumnCount(2);
    lbsi->setHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Name")});
    lbsi->setColumnWidth(0, 30);
    lbsi->header()->setSectionResizeMode(QHeaderView::Interactive);
    lbsi->setRootIsDecorated(false);
    lbsi->setSelectionMode(QAbstractItemView::SingleSelection);
    lbsi->installEventFilter(this);
    connect(lbsi, &QTreeWidget::itemSelectionChanged, this, [this] { lbsi_Change(); });
    stShowInsert = new QLabel(QStringLiteral("Einfügen nach ShowItem:"), this);
    stShowInsert->setGeometry(314, 102, 164, 20);

    // The default button is chosen by the handlers alone, never by the focus.
    pbOK = new QPushButton(QStringLiteral("Hinzufügen"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setGeometry(520, 487, 84, 20);
    pbOK->setAutoDefault(false);
    pbOK->setDefault(true);
    pbOK->setEnabled(false);
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setGeometry(424, 487, 84, 20);
    pbCancel->setAutoDefault(false);
    connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });

    chkVolltext = new QCheckBox(QStringLiteral("Volltextsuche"), this);
    chkVolltext->setObjectName(QStringLiteral("chkVolltext"));
    chkVolltext->setGeometry(231, 487, 137, 20);
    connect(chkVolltext, &QCheckBox::clicked, this, [this] { chkVolltext_Action(); });

    // Each start begins the 300 ms anew, so fast typing leads to one refill after the last key:
    // keys at 0, 100 and 200 ms search at 500 ms.
    tiSuch = Controls::singleShotTimer(this, 300);
    connect(tiSuch, &QTimer::timeout, this, [this] { tiSuch_Action(); });

    lbBuecher = new myBuchListBox(this);
    lbBuecher->setGeometry(13, 11, 290, 88);
    lbBuecher->installEventFilter(this);
    connect(lbBuecher, &FilterListBox::Change, this, [this] { aktuaLBF(); });
    lbKategorien = new myKategorienListBox(this);
    lbKategorien->setGeometry(314, 11, 290, 88);
    lbKategorien->installEventFilter(this);
    connect(lbKategorien, &FilterListBox::Change, this, [this] { aktuaLBF(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Folien-Informationen:"), this);
    GroupBox1->setGeometry(13, 282, 591, 194);
    GroupBox1->setFont(Controls::pixelFont(9));

    tiButton = Controls::singleShotTimer(this, 5);
    connect(tiButton, &QTimer::timeout, this, [this] { tiButton_Action(); });
    tiDoubleClick = Controls::singleShotTimer(this, 1);
    connect(tiDoubleClick, &QTimer::timeout, this, [this] { tiDoubleClick_Action(); });
    tiPreview = Controls::singleShotTimer(this, 300);
    connect(tiPreview, &QTimer::timeout, this, [this] { tiPreview_Action(); });

    cvPreview = new SongChooserPreviewCanvas(GroupBox1);
    // Positions count from the group box here, so its origin (13, 282) is taken off the dialog
    // position (20, 300), giving (7, 18).
    cvPreview->setGeometry(20 - 13, 300 - 282, 581, 172);
    cvPreview->setFont(Controls::pixelFont(12));
    cvPreview->setFocusPolicy(Qt::NoFocus);
}

// --- Opening

winRareInsert* winRareInsert::openForShow(winSVorb* window) {
    auto* d = new winRareInsert(window);
    d->init(window);
    // open() returns at once, and the dialog deletes itself when it closes, so the returned
    // pointer is good only until then.
    d->open();
    return d;
}

winRareInsert* winRareInsert::openForPresentation(cPresentation& presentation, qint32 row,
                                                  QWidget* parent) {
    auto* d = new winRareInsert(parent);
    // shared_from_this needs a presentation that a shared_ptr already owns. The dialog keeps it in
    // cs, which has to be locked again for each use.
    d->aktua(presentation.shared_from_this(), row, false);
    d->MenuBarVisible = presentation.wc.get() != nullptr;
    if (parent)
        d->open();
    else
        d->show();
    return d;
}

winRareInsert* winRareInsert::openForLink(SongLinkTarget& editor) {
    auto* d = new winRareInsert;
    d->init(editor);
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}

// The editor must still be alive here: close() leads to closeEvent, which calls back into it.
// Deletion of a closed dialog waits for the event loop, so the pointers in the list stay valid
// during the loop.
void winRareInsert::closeForLink(SongLinkTarget& editor) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<winRareInsert*>(w); d && d->wRareEdit.get() == &editor)
            d->close();
}

// --- Entry methods

void winRareInsert::init(winSVorb* window) {
    if (!window)
        return;
    initialized = true;
    wshow = window;
    sd = window->sd;
    insertType = 1;
    MenuBarVisible = true;
    // Inserting into a show leaves the dialog open for further songs, so this button ends the work
    // and takes nothing back.
    pbCancel->setText(QStringLiteral("Schließen"));
    aktuaLBF();
    // After the first selected item of the window's list, or after its last item.
    const int first = window->selectedItemRow();
    // The position is one past the selected row: row 2 gives 3. With nothing selected in a list of
    // five items it is 5, after the last.
    aktuaSIListe(first >= 0 ? first + 1 : window->lbShowItem->topLevelItemCount());
}

void winRareInsert::aktua(const std::shared_ptr<SongInsertPresentation>& presentation, qint32 pos,
                          bool) {
    // cs and sd go first because aktuaSIListe reads both, sd for the rows and cs for the current
    // item. A null presentation gives a null show, and the insertion list is then left alone.
    cs = presentation;
    sd = presentation ? presentation->presentedShow() : nullptr;
    aktuaSIListe(pos);
    aktuaLBF();
}

void winRareInsert::init(SongLinkTarget& editor) {
    initialized = true;
    wRareEdit = &editor;
    insertType = 2;
    enterNonShowMode();
    pbOK->setText(QStringLiteral("Auswählen"));
    setWindowTitle(QStringLiteral("Lied auswählen"));
    aktuaLBF();
}

void winRareInsert::enterNonShowMode() {
    lbsi->setVisible(false);
    stShowInsert->setVisible(false);
    lbFolien->resize(lbsi->x() + lbsi->width(), lbFolien->height());
    MenuBarVisible = true;
}

// --- The song list

void winRareInsert::fillList() {
    sList = SongChooserTable::build(App().folien);
}

void winRareInsert::aktuaLBF() {
    const QList<SongChooserTable::ListRow> rows = sList.rows(
        efSuche->text(), chkVolltext->isChecked(), songChooserFilter(*lbBuecher, *lbKategorien));
    {
        // Clearing and selecting would each report a change and load a song or restart the preview
        // on the way. Blocked, they lead to the single call of lbFolien_Change below.
        const QSignalBlocker quiet(lbFolien);
        lbFolien->clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(rows.size());
        for (const SongChooserTable::ListRow& row : rows)
            items.append(new QTreeWidgetItem({row.title, row.filename}));
        lbFolien->addTopLevelItems(items);
        selectRow(lbFolien, 0);
    }
    // The refill changed the selection, whether a first row was selected or none is left.
    lbFolien_Change();
}

void winRareInsert::paintPreview(bool quick) {
    cvPreview->paintPreview(selKN, quick);
}

int winRareInsert::selectedSongRow() const {
    const QList<QTreeWidgetItem*> selected = lbFolien->selectedItems();
    return selected.size() == 1 ? lbFolien->indexOfTopLevelItem(selected.first()) : -1;
}

int winRareInsert::selectedInsertRow() const {
    const QList<QTreeWidgetItem*> selected = lbsi->selectedItems();
    return selected.isEmpty() ? -1 : lbsi->indexOfTopLevelItem(selected.first());
}

void winRareInsert::lbFolien_Change() {
    const int row = selectedSongRow();
    if (row >= 0) {
        const QString file = lbFolien->topLevelItem(row)->text(1);
        // The same song can be reported again, for instance when a narrower search keeps it in the
        // first row; it is then not fetched a second time.
        if (file != sel) {
            sel = file;
            selKN = App().gibFolie(sel);
        }
    } else {
        sel.clear();
        selKN.reset();
    }
    // The quick preview is painted at once and the full one only after 300 ms without another
    // change, so stepping through the list does not wait for a full painting at each song.
    tiButton->start();
    paintPreview(true);
    tiPreview->start();
}

void winRareInsert::tiButton_Action() {
    // The number of songs decides, not the selection. With hits, Enter adds the song; with none,
    // it closes the dialog. This also makes pbOK the default again after insertIntoShow gave that
    // role to pbCancel, as soon as another song is selected.
    if (lbFolien->topLevelItemCount() > 0) {
        pbCancel->setDefault(false);
        pbOK->setEnabled(true);
        pbOK->setDefault(true);
    } else {
        pbOK->setDefault(false);
        pbOK->setEnabled(false);
        pbCancel->setDefault(true);
    }
}

void winRareInsert::tiPreview_Action() {
    paintPreview(false);
}

void winRareInsert::lbFolien_DoubleClick() {
    // The timer lets the list finish with the mouse event before OK acts and perhaps closes the
    // dialog.
    tiDoubleClick->start();
}

void winRareInsert::tiDoubleClick_Action() {
    // click() does nothing while the button is disabled, so this takes the same path and the same
    // limits as a press on OK.
    pbOK->click();
}

void winRareInsert::efSuche_TextChange() {
    tiSuch->start();
}

void winRareInsert::chkVolltext_Action() {
    if (!efSuche->text().isEmpty())
        tiSuch->start();
}

void winRareInsert::tiSuch_Action() {
    aktuaLBF();
}

// --- Buttons

void winRareInsert::pbOK_Action() {
    const int row = selectedSongRow();
    if (row >= 0)
        insertFolie(lbFolien->topLevelItem(row)->text(1));
}

void winRareInsert::pbCancel_Action() {
    close();
}

// --- Inserting

void winRareInsert::insertFolie(const QString& fileName) {
    // Declared outside the try so that the catch can tell how far the insertion got: a failure
    // after insertIntoShow has set step 8 is reported as 1:8.
    SongInsertion::Markers markers;
    try {
        const cRareNodePtr entry = App().gibFolie(fileName);
        markers = {QStringLiteral("-"), QStringLiteral("1")};
        // An entry whose song cannot be read would give an item without a song.
        if (!entry || (insertType != 2 && !entry->rare())) {
            // For type 2 only a missing entry leads here, because a link needs just the entry's
            // name and file name.
            songNotFound(fileName);
            return;
        }
        switch (insertType) {
        case 0:
            insertIntoPresentation(entry, markers);
            break;
        case 1:
            insertIntoShow(entry, markers);
            break;
        case 2:
            linkToEditor(entry, markers);
            break;
        default:
            break;
        }
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winRareInsert:insertFolie ") + markers.mode +
                           QLatin1Char(':') + markers.step);
    }
}

void winRareInsert::songNotFound(const QString& fileName) {
    // The file name fills the first two cells unless a selected row supplies its own three.
    // aktuaLBF gives the third column no text, so the message then ends in an empty cell.
    QStringList cells{fileName, fileName, QString()};
    if (const int row = selectedSongRow(); row >= 0)
        for (int column = 0; column < 3; ++column)
            cells[column] = lbFolien->topLevelItem(row)->text(column);
    Constant::myMsgBox(QStringLiteral("Die Folie konnte nicht geöffnet werden. ") +
                       cells.join(QStringLiteral(", ")));
}

void winRareInsert::insertIntoPresentation(const cRareNodePtr& entry,
                                           SongInsertion::Markers& markers) {
    // The lock keeps the presentation alive for the whole insertion. If it is gone already, there
    // is nothing to insert into and the dialog closes.
    const std::shared_ptr<SongInsertPresentation> presentation = cs.lock();
    if (!presentation) {
        close();
        return;
    }
    if (SongInsertion::intoPresentation(*presentation, entry, selectedInsertRow(), markers)) {
        close();
        return;
    }
    // The show shrank since the list was built: the user chooses again from the list as it is.
    QApplication::beep();
    aktuaSIListe(-1);
}

void winRareInsert::insertIntoShow(const cRareNodePtr& entry, SongInsertion::Markers& markers) {
    markers = {QStringLiteral("1"), QStringLiteral("2")};
    winSVorb* window = wshow;
    if (!window || !sd)
        return;
    const qint32 row = selectedInsertRow();
    markers.step = QStringLiteral("8");
    if (SongInsertion::validRow(*sd, row)) {
        window->insertRare(entry, row);
        // Asking for the next row lets a second song follow the first: after an insertion at row 3
        // the list is asked for position 4.
        aktuaSIListe(row + 1);
    } else {
        window->appendRare(entry);
        aktuaSIListe(sd->items_ubound() + 2);
    }
    markers.step = QStringLiteral("11");
    // Enter now closes the dialog and does not insert the same song twice. The next change of song
    // makes pbOK the default again through tiButton.
    pbOK->setDefault(false);
    pbCancel->setDefault(true);
    if (!efSuche->text().isEmpty()) {
        efSuche->setFocus();
        efSuche->selectAll();
    }
    markers.step = QStringLiteral("12");
    paintPreview(false);
}

void winRareInsert::linkToEditor(const cRareNodePtr& entry, SongInsertion::Markers& markers) {
    markers = {QStringLiteral("2"), QStringLiteral("2")};
    // The link is added before close(), because closeEvent then has the editor restore its
    // selection.
    if (SongLinkTarget* editor = wRareEdit)
        editor->addChosenLink(entry->gibname(), entry->filename());
    markers.step = QStringLiteral("5");
    close();
    markers.step = QStringLiteral("6");
}

// --- The insertion points

void winRareInsert::aktuaSIListe(qint32 position) {
    if (!sd)
        return;
    std::optional<qint32> current;
    if (const std::shared_ptr<SongInsertPresentation> presentation = cs.lock())
        current = presentation->siNr();
    const SongInsertion::InsertList list = SongInsertion::insertList(*sd, current, position);
    {
        // lbsi_Change must not run while the list is emptied and refilled, as it would choose a
        // row itself.
        const QSignalBlocker quiet(lbsi);
        lbsi->clear();
        QList<QTreeWidgetItem*> items;
        for (const SongInsertion::Row& row : list.rows)
            items.append(new QTreeWidgetItem({row.number, row.name}));
        if (list.bold >= 0)
            for (int column = 0; column < 2; ++column) {
                QFont bold = lbsi->font();
                bold.setBold(true);
                items[list.bold]->setFont(column, bold);
            }
        lbsi->addTopLevelItems(items);
    }
    selectRow(lbsi, list.selected);
}

void winRareInsert::lbsi_Change() {
    const int count = lbsi->topLevelItemCount();
    // Keeps an insertion point chosen: if the selection is cleared, the last row is taken, row 5
    // of 6. Selecting it calls this method again, which then finds a row and stops.
    if (selectedInsertRow() < 0 && count > 0)
        selectRow(lbsi, count - 1);
}

// --- Keys

bool winRareInsert::efSuche_KeyDown(int code, Qt::KeyboardModifiers modifiers) {
    if (modifiers & anyModifier)
        return false;
    const int row = searchFieldArrowRow(code, selectedSongRow(), lbFolien->topLevelItemCount());
    if (row < 0)
        return false;
    // Only the selection in the song list moves; the focus stays in the field, so the user can go
    // on typing.
    selectRow(lbFolien, row);
    return true;
}

bool winRareInsert::KeyDown(int code, Qt::KeyboardModifiers modifiers) {
    // Shift is let through for capital letters; combinations with Ctrl or Alt are left to the
    // focused control and the dialog.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return routeKeyIntoLineEdit(*efSuche, code);
}

void winRareInsert::keyPressEvent(QKeyEvent* event) {
    const int code = keyCodeOf(*event);
    if (code == 27) {
        // Escape goes through the button and so through close() and closeEvent, where a link
        // editor gets its selection back.
        pbCancel->click();
        return;
    }
    // With the focus in the field, a key that reaches the dialog was already offered to the field,
    // and routing would feed it in again.
    if (!efSuche->hasFocus() && KeyDown(code, event->modifiers())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool winRareInsert::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyCodeOf(*key);
        // True swallows the key, false lets the field edit with it. KeyDown is skipped, since the
        // key is already where it would be routed.
        if (watched == efSuche)
            return efSuche_KeyDown(code, key->modifiers());
        // The lists would take letters for their own type-ahead search.
        if (KeyDown(code, key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- Window events

void winRareInsert::closeEvent(QCloseEvent* event) {
    // Runs for Cancel, the close button and the close after a chosen link alike. An editor that is
    // gone by then is skipped.
    if (insertType == 2)
        if (SongLinkTarget* editor = wRareEdit)
            editor->restoreBuechernachVerknRareSel();
    QDialog::closeEvent(event);
}

void winRareInsert::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Until init sets initialized, moves and resizes belong to building the dialog and must not
    // replace the stored bounds.
    if (initialized)
        bounds_.storeShown(false);
}

void winRareInsert::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (initialized)
        bounds_.storeShown(true);
}
