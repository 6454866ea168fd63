/*
 * Builds and drives the wizard that brings songs from a sync folder into the library. openAndStart
 * shows the window and calls start, which lets `run` fill its lists; from then on setPage and
 * plSync_Change lead through the pages. The rows of a page stand in the order of the list in `run`
 * behind them, so a row number is also the index into that list. takeOverRows hands a page's ticks
 * to a SyncTakeOver step while the progress page shows. started_, takingOver_ and closingItself_
 * tell closeEvent which close requests to let through, refuse or redirect.
 */
#include "exchange/gui/winSync.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "exchange/sync/SyncDisplay.h"
#include "exchange/sync/SyncLogFile.h"
#include "library/LibraryHosts.h"
#include "library/LibraryLoading.h"
#include "shell/Constant.h"
#include "shell/LoadProgress.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

namespace {

// The page panel starts right below the banner, whose height is written out as 42 in the
// constructor; the two must change together.
constexpr int panelTop = 42;

// "Sync-Ordner: <file>" as the box's title: a long file name is shortened in the middle to the
// box's width, the whole name in the box's tool tip.
void setFolderTitle(QGroupBox* box, const QString& file) {
    const QString caption = QStringLiteral("Sync-Ordner: ");
    const QFontMetrics metrics(box->font());
    // Besides the caption, 24 pixels of the box stay free. With a box 311 wide and a caption of,
    // say, 80 pixels, 311 - 24 - 80 = 207 are left for the file name. The floor of 40 in the next
    // line keeps the width given to elidedText positive in a narrow box.
    const int room = box->width() - 24 - metrics.horizontalAdvance(caption);
    box->setTitle(caption + metrics.elidedText(file, Qt::ElideMiddle, std::max(room, 40)));
    box->setToolTip(file);
}

// The window's coordinates (content area) on a page of the panel.
QRect onPage(int left, int top, int width, int height) {
    // Only the top edge shifts, because the panel starts at the window's left edge: window top 90
    // becomes page top 90 - 42 = 48.
    return QRect(left, top - panelTop, width, height);
}

// The heights of the window by page; the new-songs page keeps the one of page 1.
constexpr int heightStart = 100;
// The buttons of pages 1 and 2 end at 349 + 20 = 369, so this height leaves 16 pixels below them.
// The window has a fixed size, so a control moved further down needs a larger value here.
constexpr int heightLists = 385;
constexpr int heightDuplicates = 503;
constexpr int heightClosing = 358;

// The hard break makes this a label of two lines, hence its height of 34 where the other field
// labels have 20. It is placed 12 pixels above the date beside it, so that its second line stands
// next to the date.
const QString lastChangedLabel = QStringLiteral("Zuletzt\u00A0\ngeändert:");

// Shows the progress of run.start on page 0. It calls repaint, which draws at once, because an
// ordinary update would wait for the event loop while the run is working. It holds a reference to
// the window and lives on the stack of winSync::start.
class WizardProgress final : public SyncProgress {
public:
    explicit WizardProgress(winSync& w) : w_(w) {}
    void setStatus(const QString& text) override {
        w_.stInfo->setText(text);
        w_.stInfo->repaint();
    }
    void setMaximum(int maximum) override { w_.pbFiles->setMaximum(std::max(0, maximum)); }
    void setValue(int value) override {
        // QProgressBar ignores a value outside its range, so a value of 12 with a maximum of 10 is
        // shown as 10. std::clamp needs an upper bound not below the lower one, which setMaximum
        // ensures by turning a negative maximum into 0.
        w_.pbFiles->setValue(std::clamp(value, 0, w_.pbFiles->maximum()));
        w_.pbFiles->repaint();
    }

private:
    winSync& w_;
};

// The rows a take-over has done, in the progress bar; between rows the window repaints and
// answers the desktop, while the user's input waits.
class TakeOverProgress final : public LoadProgress {
public:
    explicit TakeOverProgress(QProgressBar* bar) : bar_(bar) {}
    void setMaximum(int maximum) override {
        // The bar still holds the range and value of the earlier phase, so both are set afresh.
        // The paint that follows also starts clock_, which setValue reads; setMaximum therefore
        // has to come before the first setValue.
        bar_->setRange(0, std::max(0, maximum));
        bar_->setValue(0);
        paint();
    }
    void setValue(int value) override {
        bar_->setValue(std::clamp(value, 0, bar_->maximum()));
        // Painting for every row would slow the take-over down. With an interval of 50 ms a
        // take-over of one second paints about 20 times, however many rows it handles. The last
        // value may stay undrawn here until takeOverRows processes the waiting events.
        if (clock_.hasExpired(winSync::paintInterval))
            paint();
    }

private:
    void paint() {
        // Other events than input are delivered here, in the middle of a take-over step, so code
        // of this window can run before the step returns. A close request arriving now is refused
        // by closeEvent because takingOver_ is set. The clock starts after the events, so the time
        // they take does not count towards the interval.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock_.start();
    }
    QProgressBar* bar_;
    QElapsedTimer clock_;
};

// The wizard's lists show their vertical scroll bar always.
QTreeWidget* syncList(QWidget* page, QRect where, int columns = 1) {
    auto* l = Controls::rowList(new QTreeWidget(page), where, columns);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->setTextElideMode(Qt::ElideRight);
    return l;
}

// A list of rows with check boxes. The style draws an unticked box's frame in a shade of the
// window colour, hardly visible on the white rows; a darker window colour gives every box a
// frame that shows.
QTreeWidget* checkList(QWidget* page, QRect where) {
    QTreeWidget* l = syncList(page, where);
    QPalette boxes = l->palette();
    boxes.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    l->setPalette(boxes);
    return l;
}

// The item is appended to the list by its constructor and belongs to it from then on. Callers add
// one row for each entry of a list in `run`, even for an entry without a song; skipping one would
// shift the ticks and selections of all later rows.
void addCheckedRow(QTreeWidget* l, const QString& text, bool ticked) {
    auto* item = new QTreeWidgetItem(l, {text});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

winSync* winSync::instance() {
    return SingleWindow<winSync>::instance([] { return new winSync; });
}

winSync* winSync::existing() {
    return SingleWindow<winSync>::existing();
}

void winSync::openAndStart() {
    winSync* w = instance();
    // The window is shown first because start works through the run before it returns, and the
    // progress page has to be on screen meanwhile. start may also close the wizard, so `w` is not
    // used after it.
    w->show();
    // The wizard's modality keeps the menu away while it is open; should the command come
    // anyway, the running wizard is only brought to the front.
    if (w->started_) {
        w->raise();
        w->activateWindow();
        return;
    }
    w->start();
}

winSync::winSync() : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // A close that closeEvent accepts also deletes the wizard. Qt defers that deletion, which lets
    // closeWizard and PushButton1_Action finish their work after close() has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winSync"));
    setWindowTitle(QStringLiteral("Synchronisieren"));
    setWindowModality(Qt::ApplicationModal);

    // The texts in the panes carry the small font; every text stands at the top of its box.
    const QFont small = Controls::pixelFont(font(), 12);
    const Controls::Options pageText{.align = Qt::AlignLeft | Qt::AlignTop, .wrap = true};
    const Controls::Options paneText{
        .align = Qt::AlignLeft | Qt::AlignTop, .wrap = true, .font = small};
    const Controls::Options paneLine{.align = Qt::AlignLeft | Qt::AlignTop, .font = small};
    const Controls::Options inPane{.font = small};
    const Controls::Options push{.autoDefault = false};
    // Right aligned in their column, which reaches 6 pixels further left than the designed 56
    // so that "geändert:" fits the system font.
    const auto fieldLabel = [&](QWidget* page, const QString& text, int top, int height) {
        return Controls::label(page, text, onPage(245, top, 62, height),
                               {.align = Qt::AlignRight | Qt::AlignTop, .font = small});
    };

    Rectangle1 = new QWidget(this);
    Rectangle1->setGeometry(0, 0, 570, 42);
    Rectangle1->setAutoFillBackground(true);
    QPalette banner = Rectangle1->palette();
    banner.setColor(QPalette::Window, QColor(0x1A, 0x5D, 0x96));
    Rectangle1->setPalette(banner);
    stInfo = new QLabel(SyncRun::statusSync, Rectangle1);
    stInfo->setGeometry(20, 10, 505, 24);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(16);
    stInfo->setFont(verdana);
    QPalette white = stInfo->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    stInfo->setPalette(white);

    plSync = new QStackedWidget(this);
    plSync->setGeometry(0, panelTop, 570, 461);
    QWidget* pages[5];
    // The loop variable is a reference to the array's pointer, so the new page is stored in
    // `pages`. The order of addWidget gives the pages the indexes 0 to 4 that setPage,
    // plSync_Change and closeEvent use as page numbers.
    for (QWidget*& page : pages) {
        page = new QWidget(plSync);
        plSync->addWidget(page);
    }

    pbFiles = new QProgressBar(pages[0]);
    pbFiles->setGeometry(onPage(170, 59, 230, 20));
    pbFiles->setRange(0, 100);
    pbFiles->setValue(0);
    pbFiles->setTextVisible(false);

    // Page 1: updated songs.
    QWidget* p = pages[1];
    Controls::label(
        p,
        QStringLiteral("Von folgenden Folien wurden neue Versionen gefunden. Klicken Sie "
                       "\"Weiter\", um die ausgewählten Folien zu übernehmen."),
        onPage(20, 49, 524, 38), pageText);
    lbAktua = checkList(p, onPage(20, 90, 208, 247));
    gbAktLokal = Controls::groupBox(p, QStringLiteral("Lokale Lieder-Bibliothek"),
                                    onPage(240, 90, 311, 117), inPane);
    fieldLabel(p, QStringLiteral("Titel:"), 108, 20);
    stAktLokTitel =
        Controls::label(p, QStringLiteral("Label:"), onPage(311, 110, 233, 55), paneText);
    fieldLabel(p, lastChangedLabel, 167, 34);
    stAktLokDate =
        Controls::label(p, QStringLiteral("Label:"), onPage(311, 179, 233, 21), paneLine);
    GBAktFolder =
        Controls::groupBox(p, QStringLiteral("Ordner"), onPage(240, 212, 311, 125), inPane);
    fieldLabel(p, QStringLiteral("Titel:"), 234, 20);
    stAktFldrTitel =
        Controls::label(p, QStringLiteral("Label:"), onPage(311, 236, 233, 55), paneText);
    fieldLabel(p, lastChangedLabel, 297, 34);
    stAktFldrDate =
        Controls::label(p, QStringLiteral("Label:"), onPage(312, 309, 232, 21), paneLine);
    PushButton2 =
        Controls::pushButton(p, QStringLiteral("Abbrechen"), onPage(20, 349, 100, 20), push);
    pbWeiter1 =
        Controls::pushButton(p, QStringLiteral("Weiter..."), onPage(471, 349, 80, 20), push);

    // Page 2: new songs.
    p = pages[2];
    Controls::label(
        p,
        QStringLiteral("Folgende Folien sind neu. Klicken Sie \"Weiter\", um die ausgewählten "
                       "Folien der Bibliothek hinzuzufügen."),
        onPage(20, 49, 524, 38), pageText);
    lbNeu = checkList(p, onPage(20, 90, 208, 247));
    GBNeu = Controls::groupBox(p, QStringLiteral("Ordner"), onPage(240, 90, 311, 247), inPane);
    fieldLabel(p, QStringLiteral("Titel:"), 112, 20);
    stNeuTitel = Controls::label(p, QStringLiteral("Label:"), onPage(311, 114, 233, 55), paneText);
    fieldLabel(p, QStringLiteral("Buch:"), 177, 20);
    stNeuBuch = Controls::label(p, QStringLiteral("Label:"), onPage(311, 179, 233, 55), paneText);
    fieldLabel(p, lastChangedLabel, 239, 34);
    stNeuDate = Controls::label(p, QStringLiteral("Label:"), onPage(312, 251, 232, 21), paneLine);
    PushButton3 =
        Controls::pushButton(p, QStringLiteral("Abbrechen"), onPage(20, 349, 100, 20), push);
    pbWeiter2 =
        Controls::pushButton(p, QStringLiteral("Weiter..."), onPage(471, 349, 80, 20), push);

    // Page 3: possible duplicates.
    p = pages[3];
    Controls::label(
        p,
        QStringLiteral("Die folgenden Folien konnten nicht zugeordnet werden. Bitte wählen Sie "
                       "aus, wie mit ihnen verfahren werden soll."),
        onPage(20, 49, 524, 38), pageText);
    lbDup = checkList(p, onPage(20, 90, 208, 172));
    GBDupFldr = Controls::groupBox(p, QStringLiteral("Ordner"), onPage(240, 90, 311, 172), inPane);
    fieldLabel(p, QStringLiteral("Titel:"), 112, 20);
    stDupFldrTitel =
        Controls::label(p, QStringLiteral("Label:"), onPage(311, 114, 233, 55), paneText);
    fieldLabel(p, QStringLiteral("Buch:"), 177, 20);
    stDupFldrBuch =
        Controls::label(p, QStringLiteral("Label:"), onPage(311, 179, 233, 31), paneText);
    fieldLabel(p, lastChangedLabel, 222, 34);
    stDupFldrDate =
        Controls::label(p, QStringLiteral("Label:"), onPage(312, 234, 232, 21), paneLine);
    gbDupLok = Controls::groupBox(p, QStringLiteral("Folienbibliothek"), onPage(20, 267, 531, 184));
    lbDupBib = syncList(p, onPage(33, 296, 206, 143), 2);
    // The file name ("Ersetze Abend.rare") gets the width, and more than the list has when it
    // is long (the list then scrolls sideways); the song's id beside it is short.
    lbDupBib->header()->setStretchLastSection(false);
    lbDupBib->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    lbDupBib->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    lbDupBib->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbDupBib->setColumnWidth(1, 44);
    fieldLabel(p, QStringLiteral("Datei:"), 296, 20);
    stDupLokDatei =
        Controls::label(p, QStringLiteral("Label:"), onPage(312, 296, 232, 21), paneLine);
    fieldLabel(p, QStringLiteral("Titel:"), 320, 20);
    stDupLokTitel =
        Controls::label(p, QStringLiteral("Label:"), onPage(311, 322, 233, 34), paneText);
    fieldLabel(p, QStringLiteral("Buch:"), 361, 20);
    stDupLokBuch =
        Controls::label(p, QStringLiteral("Label:"), onPage(311, 363, 233, 31), paneText);
    fieldLabel(p, lastChangedLabel, 406, 34);
    stDupLokDate =
        Controls::label(p, QStringLiteral("Label:"), onPage(312, 418, 232, 21), paneLine);
    PushButton4 =
        Controls::pushButton(p, QStringLiteral("Abbrechen"), onPage(20, 463, 100, 20), push);
    pbWeiter3 =
        Controls::pushButton(p, QStringLiteral("Weiter..."), onPage(471, 463, 80, 20), push);
    // The panel ends at 503, the button's bottom edge at 483: the page is as tall as the
    // window.

    // Page 4: closing page.
    p = pages[4];
    stFertig = Controls::label(p, QStringLiteral("Die Synchronisation ist abgeschlossen."),
                               onPage(20, 49, 531, 60), pageText);
    lbErg = syncList(p, onPage(20, 113, 531, 196), 2);
    // The hidden column takes the detail text of a log row in plSync_Change. A double click passes
    // on the row's number, not this text.
    lbErg->setColumnHidden(1, true);
    // A long log line is read whole by scrolling sideways or in its tool tip.
    lbErg->header()->setStretchLastSection(false);
    lbErg->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lbErg->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pbLogSichern =
        Controls::pushButton(p, QStringLiteral("Log sichern"), onPage(20, 321, 105, 20), push);
    PushButton1 = Controls::pushButton(p, QStringLiteral("Fertig"), onPage(471, 321, 80, 20), push);

    // The lists report through itemSelectionChanged, which also comes when a selection is removed.
    // The change handlers therefore have to cope with no selected row, and lbDupBib_Change gives
    // that case a meaning of its own.
    connect(lbAktua, &QTreeWidget::itemSelectionChanged, this, &winSync::lbAktua_Change);
    connect(pbWeiter1, &QPushButton::clicked, this, &winSync::pbWeiter1_Action);
    connect(lbNeu, &QTreeWidget::itemSelectionChanged, this, &winSync::lbNeu_Change);
    connect(pbWeiter2, &QPushButton::clicked, this, &winSync::pbWeiter2_Action);
    connect(lbErg, &QTreeWidget::itemDoubleClicked, this, &winSync::lbErg_DoubleClick);
    connect(PushButton1, &QPushButton::clicked, this, &winSync::PushButton1_Action);
    connect(lbDup, &QTreeWidget::itemSelectionChanged, this, &winSync::lbDup_Change);
    connect(pbWeiter3, &QPushButton::clicked, this, &winSync::pbWeiter3_Action);
    connect(lbDupBib, &QTreeWidget::itemSelectionChanged, this, &winSync::lbDupBib_Change);
    // Mouse presses on an item view arrive at its viewport, so a filter on the list itself would
    // not see them.
    lbDupBib->viewport()->installEventFilter(this);
    connect(pbLogSichern, &QPushButton::clicked, this, &winSync::pbLogSichern_Action);
    connect(PushButton2, &QPushButton::clicked, this, &winSync::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &winSync::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &winSync::PushButton4_Action);

    setFixedSize(570, heightStart);
}

void winSync::start() {
    // Set before the run begins: from here on closeEvent refuses a user's close on the progress
    // page, and a second openAndStart brings the window to the front instead of starting the run
    // again.
    started_ = true;
    WizardProgress progress(*this);
    if (!run.start(&progress)) {
        closeWizard();
        return;
    }
    setPage(1);
}

void winSync::setPage(int page) {
    // Entering a page twice would fill it again and, on page 4, append the count of songs a second
    // time. takeOverRows switches to page 0 in between, so its later setPage is never stopped here
    // by the page it came from.
    if (page == plSync->currentIndex())
        return;
    plSync->setCurrentIndex(page);
    plSync_Change();
}

// Enters the page that is now current. Size and banner are set before the page is filled, because
// filling an empty page calls setPage for the next one from inside this method. With all three
// song lists empty, setPage(1) runs nested through 2 and 3 to 4, and the size and banner of page 4
// are the last ones set.
void winSync::plSync_Change() {
    switch (plSync->currentIndex()) {
    case 1:
        setFixedSize(570, heightLists);
        stInfo->setText(QStringLiteral("Aktualisierte Lieder"));
        aktua_aktualisiert();
        break;
    // Page 2 follows page 1, directly or by way of the progress page, and neither way changes the
    // height of 385, so none is set here.
    case 2:
        stInfo->setText(QStringLiteral("Neue Lieder"));
        aktua_Neu();
        break;
    case 3:
        setFixedSize(570, heightDuplicates);
        stInfo->setText(QStringLiteral("Mögliche Duplikate"));
        aktua_Dup();
        break;
    case 4: {
        setFixedSize(570, heightClosing);
        stInfo->setText(QStringLiteral("Synchronisation abgeschlossen"));
        const qint32 n = run.stat_copy;
        const QString count = n == 0   ? QStringLiteral("Es wurden keine Lieder übernommen.")
                              : n == 1 ? QStringLiteral("Es wurde ein Lied übernommen.")
                                       : QStringLiteral("Es wurden ") + QString::number(n) +
                                             QStringLiteral(" Lieder übernommen.");
        // The sentence is added to the text the constructor gave the label; with three songs taken
        // over, the second line reads "Es wurden 3 Lieder übernommen." This relies on page 4 being
        // entered once per wizard.
        stFertig->setText(stFertig->text() + Constant::platformEndOfLine + count);
        lbErg->clear();
        for (const SyncLogRow& row : std::as_const(run.lbErg))
            (new QTreeWidgetItem(lbErg, {row.text, row.detail}))->setToolTip(0, row.text);
        break;
    }
    default:
        break;
    }
}

// Gives -1 when nothing is selected. Callers test the result against the size of the list in `run`
// as well before they index with it.
qsizetype winSync::selectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

// One entry per row, in row order: three rows with the second unticked give true, false, true. The
// take-over steps receive the decisions in this form, so the rows must not be sorted or filtered
// on their own.
QList<bool> winSync::ticks(const QTreeWidget* list) {
    QList<bool> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append(list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return out;
}

void winSync::aktua_aktualisiert() {
    lbAktua->clear();
    for (const cRareNodePtr& song : std::as_const(run.fAktualisiert))
        addCheckedRow(lbAktua, song->filename(), true);
    // An empty list passes straight on to page 2. Otherwise making the first row current also
    // selects it, and the selection signal lets lbAktua_Change fill both panes.
    if (run.fAktualisiert.isEmpty())
        setPage(2);
    else
        lbAktua->setCurrentItem(lbAktua->topLevelItem(0));
}

void winSync::lbAktua_Change() {
    const qsizetype s = selectedRow(lbAktua);
    if (s < 0 || s >= run.fAktualisiert.size()) {
        GBAktFolder->setTitle(QStringLiteral("Sync-Ordner"));
        GBAktFolder->setToolTip(QString());
        stAktFldrTitel->setText(QStringLiteral(" "));
        stAktFldrDate->setText(QStringLiteral(" "));
        gbAktLokal->setTitle(QStringLiteral("Lokal"));
        stAktLokTitel->setText(QStringLiteral(" "));
        stAktLokDate->setText(QStringLiteral(" "));
        return;
    }
    const cRareNodePtr& folderSong = run.fAktualisiert[s];
    const SyncDisplay::Song f = SyncDisplay::of(folderSong);
    setFolderTitle(GBAktFolder, f.file);
    stAktFldrTitel->setText(f.title);
    stAktFldrDate->setText(f.stamp);
    // The library's counterpart is looked up by the folder song's id. An id that `run` does not
    // know gives a null pointer, and the local pane is then blanked while the folder pane stays
    // filled.
    const cRareNodePtr librarySong = run.id.value(folderSong->id());
    if (!librarySong) {
        gbAktLokal->setTitle(QStringLiteral("Lokal"));
        stAktLokTitel->setText(QStringLiteral(" "));
        stAktLokDate->setText(QStringLiteral(" "));
        return;
    }
    const SyncDisplay::Song l = SyncDisplay::of(librarySong);
    gbAktLokal->setTitle(QStringLiteral("Lokal: ") + l.file);
    stAktLokTitel->setText(l.title);
    stAktLokDate->setText(l.stamp);
}

// `step` is the take-over method for the page being left. The callers build `ticked` from the list
// before this method starts. takingOver_ stays set from before the page change until the waiting
// events are processed, so events handled in between can neither start a second take-over nor
// close the window.
void winSync::takeOverRows(void (SyncTakeOver::*step)(const QList<bool>&),
                           const QList<bool>& ticked, int next) {
    if (takingOver_)
        return;
    takingOver_ = true;
    // The index is set directly, not through setPage, so plSync_Change does not run and the window
    // keeps the size of the page it comes from. Taking the focus to the window itself keeps
    // waiting keys away from the buttons.
    plSync->setCurrentIndex(0);
    setFocus();
    pbFiles->setFormat(QStringLiteral("%v von %m"));
    pbFiles->setTextVisible(true);
    TakeOverProgress progress(pbFiles);
    takeOver_.setProgress(&progress);
    (takeOver_.*step)(ticked);
    // The progress object ends with this method while takeOver_ lives as long as the wizard, so
    // the pointer has to be taken back before returning.
    takeOver_.setProgress(nullptr);
    // Clicks and keys that waited go to the progress page, not to the next page's buttons.
    QCoreApplication::processEvents();
    pbFiles->setTextVisible(false);
    takingOver_ = false;
    setPage(next);
}

void winSync::pbWeiter1_Action() {
    takeOverRows(&SyncTakeOver::takeOverUpdated, ticks(lbAktua), 2);
}

void winSync::aktua_Neu() {
    lbNeu->clear();
    for (const cRareNodePtr& song : std::as_const(run.fNeu))
        addCheckedRow(lbNeu, song->filename(), true);
    if (run.fNeu.isEmpty())
        setPage(3);
    else
        lbNeu->setCurrentItem(lbNeu->topLevelItem(0));
}

void winSync::lbNeu_Change() {
    const qsizetype s = selectedRow(lbNeu);
    if (s < 0 || s >= run.fNeu.size()) {
        GBNeu->setTitle(QStringLiteral("Sync-Ordner"));
        GBNeu->setToolTip(QString());
        stNeuDate->setText(QStringLiteral(" "));
        stNeuTitel->setText(QStringLiteral(" "));
        stNeuBuch->setText(QStringLiteral(" "));
        return;
    }
    const SyncDisplay::Song f = SyncDisplay::of(run.fNeu[s]);
    setFolderTitle(GBNeu, f.file);
    stNeuTitel->setText(f.title);
    stNeuDate->setText(f.stamp);
    stNeuBuch->setText(f.books);
}

void winSync::pbWeiter2_Action() {
    takeOverRows(&SyncTakeOver::takeOverNew, ticks(lbNeu), 3);
}

void winSync::aktua_Dup() {
    lbDup->clear();
    for (qsizetype i = 0; i < run.fAskChange.size(); ++i) {
        // A chain holds the folder song first and its possible counterparts in the library after
        // it. fAskMode runs parallel to fAskChange; a mode above 0 is a decision to take the song
        // over and ticks its row, and a missing mode leaves it unticked.
        const QList<cSyncListe>& chain = run.fAskChange[i];
        addCheckedRow(lbDup,
                      chain.isEmpty() || !chain.first().rare ? QString()
                                                             : chain.first().rare->filename(),
                      i < run.fAskMode.size() && run.fAskMode[i] > 0);
    }
    if (run.fAskChange.isEmpty())
        setPage(4);
    else
        lbDup->setCurrentItem(lbDup->topLevelItem(0));
}

void winSync::lbDup_Change() {
    const qsizetype s = selectedRow(lbDup);
    if (s < 0 || s >= run.fAskChange.size() || run.fAskChange[s].isEmpty()) {
        GBDupFldr->setTitle(QStringLiteral("Sync-Ordner"));
        GBDupFldr->setToolTip(QString());
        for (QLabel* text : {stDupFldrTitel, stDupFldrDate, stDupFldrBuch, stDupLokDatei,
                             stDupLokTitel, stDupLokDate, stDupLokBuch})
            text->clear();
        lbDupBib->clear();
        return;
    }
    const QList<cSyncListe>& chain = run.fAskChange[s];
    const SyncDisplay::Song f = SyncDisplay::of(chain.first().rare);
    setFolderTitle(GBDupFldr, f.file);
    stDupFldrTitel->setText(f.title);
    stDupFldrDate->setText(f.stamp);
    stDupFldrBuch->setText(f.books);

    // Emptying the choice list clears the library pane and never unticks the folder song.
    {
        // Without the blocker, clearing could report the lost selection while the old choices are
        // still counted. lbDupBib_Change would take that for the user choosing nothing and untick
        // the folder song.
        const QSignalBlocker quiet(lbDupBib);
        lbDupBib->clear();
    }
    // Called by hand because the signal was blocked. The list has no rows now, so the call empties
    // the library labels and returns without touching the tick.
    lbDupBib_Change();
    new QTreeWidgetItem(lbDupBib, {QStringLiteral("Hinzufügen")});
    // Starting at 1 skips the folder song, and since "Hinzufügen" takes row 0, choice row k is
    // chain[k]. A candidate without a song still gets a row, so that this match holds for the ones
    // after it.
    for (qsizetype k = 1; k < chain.size(); ++k) {
        const cRareNodePtr& candidate = chain[k].rare;
        new QTreeWidgetItem(
            lbDupBib, {QStringLiteral("Ersetze ") + (candidate ? candidate->filename() : QString()),
                       SyncDisplay::of(candidate).id});
    }
    // Column 0 gets the larger of its content's width and the room left beside the id column. In a
    // viewport 186 wide that room is 186 - 44 = 142: a name needing 100 gets 142, one needing 200
    // gets 200 and the list scrolls.
    lbDupBib->resizeColumnToContents(0);
    lbDupBib->setColumnWidth(0, std::max(lbDupBib->columnWidth(0),
                                         lbDupBib->viewport()->width() - lbDupBib->columnWidth(1)));
    // A ticked row shows its stored decision; the decision itself stays as it is.
    const qint32 mode = s < run.fAskMode.size() ? run.fAskMode[s] : SyncRun::leaveOut;
    // Selecting the row runs lbDupBib_Change, which stores the same decision again: mode 3 selects
    // row 2, and row 2 is stored as 2 + 1 = 3. An unticked song shows no choice, because selecting
    // one would tick it.
    if (lbDup->topLevelItem(int(s))->checkState(0) == Qt::Checked && mode >= SyncRun::addNew &&
        mode - 1 < lbDupBib->topLevelItemCount())
        lbDupBib->setCurrentItem(lbDupBib->topLevelItem(mode - 1));
}

void winSync::lbDupBib_Change() {
    const qsizetype r = selectedRow(lbDupBib);
    const qsizetype d = selectedRow(lbDup);
    const bool folderSong = d >= 0 && d < lbDup->topLevelItemCount() && d < run.fAskMode.size();
    const auto clearPane = [this] {
        for (QLabel* text : {stDupLokDatei, stDupLokTitel, stDupLokDate, stDupLokBuch})
            text->clear();
    };
    if (r < 0 || r >= lbDupBib->topLevelItemCount()) {
        clearPane();
        // No selected choice in a filled list means the user removed it, so the folder song is
        // unticked. In an empty list it means that lbDup_Change is refilling, and the tick stays.
        // fAskMode keeps its value either way; what the take-over is handed is the tick.
        if (folderSong && lbDupBib->topLevelItemCount() > 0)
            lbDup->topLevelItem(int(d))->setCheckState(0, Qt::Unchecked);
        return;
    }
    if (!folderSong)
        return;
    if (r == 0) {
        clearPane();
        run.fAskMode[d] = SyncRun::addNew;
    } else {
        // Candidate r by its place in the chain: ids may collide or be missing.
        const QList<cSyncListe>& chain = run.fAskChange[d];
        // A choice without a song changes neither the stored decision nor the tick.
        if (r >= chain.size() || !chain[r].rare)
            return;
        const SyncDisplay::Song l = SyncDisplay::of(chain[r].rare);
        stDupLokDatei->setText(chain[r].rare->filename());
        stDupLokTitel->setText(l.title);
        stDupLokDate->setText(l.stamp);
        stDupLokBuch->setText(l.books);
        // Row r is stored as r + 1, so the first candidate, in row 1, becomes 2. lbDup_Change
        // subtracts the 1 again to find the row, so both places have to change together.
        run.fAskMode[d] = qint32(r + 1);
    }
    lbDup->topLevelItem(int(d))->setCheckState(0, Qt::Checked);
}

void winSync::pbWeiter3_Action() {
    takeOverRows(&SyncTakeOver::takeOverDuplicates, ticks(lbDup), 4);
}

void winSync::lbErg_DoubleClick() {
    SyncLogFile::showDetail(run, selectedRow(lbErg));
}

void winSync::pbLogSichern_Action() {
    SyncLogFile::save(run);
}

void winSync::PushButton1_Action() {
    // Closing first releases the wizard and ends its modality before the library is read again.
    // The steps after it use no member of the window. The library is read before aktuaFoils is
    // called, so that the library window has the new songs to work with.
    closeWizard();
    LibraryWindowHost::current().setSthchanged();
    Library::readFoils();
    LibraryWindowHost::current().aktuaFoils();
}

void winSync::PushButton2_Action() {
    closeWizard();
}

void winSync::PushButton3_Action() {
    // The wizard does not simply close here, because page 1 may already have taken songs over.
    // "Fertig" on the closing page then reads them into the library.
    setPage(4);
}

void winSync::PushButton4_Action() {
    setPage(4);
}

// Clearing the selection sets off lbDupBib_Change, which finds choices but none selected and
// unticks the folder song. The event is passed on in any case, so a click on a choice selects it
// as usual.
bool winSync::eventFilter(QObject* watched, QEvent* event) {
    // A click below the last choice leaves no choice selected: the folder song is left out.
    if (watched == lbDupBib->viewport() && event->type() == QEvent::MouseButtonPress &&
        !lbDupBib->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        lbDupBib->clearSelection();
    return QWidget::eventFilter(watched, event);
}

void winSync::closeWizard() {
    // close() calls closeEvent before it returns, so the flag needs to be set for just that call.
    // The former value is put back, which keeps nested calls right. The flag does not get past
    // takingOver_: during a take-over this close is refused too.
    const bool was = std::exchange(closingItself_, true);
    close();
    closingItself_ = was;
}

void winSync::closeEvent(QCloseEvent* event) {
    if (takingOver_) {
        event->ignore();
        return;
    }
    // The wizard offers no close button, but window managers still do. A close asked for by the
    // user in the middle of a run goes the way of the page's own buttons, so songs already
    // taken over are never left out of the library: on the first list "Abbrechen" (nothing
    // taken over yet), on the later lists "Abbrechen" to the closing page, there "Fertig" with
    // the rescan; while the folder is still being read it is refused.
    if (!closingItself_ && started_) {
        switch (plSync->currentIndex()) {
        case 1:
            break;
        case 2:
        case 3:
            event->ignore();
            setPage(4);
            return;
        case 4:
            // After this close request has ended: a close from inside it would be dropped.
            event->ignore();
            QTimer::singleShot(0, this, &winSync::PushButton1_Action);
            return;
        // This is the progress page while run.start is still working. A wizard whose run has not
        // started skips the whole switch and closes normally.
        default:
            event->ignore();
            return;
        }
    }
    // The next menu command makes a fresh wizard, even before this one is deleted.
    SingleWindow<winSync>::release(this);
    QWidget::closeEvent(event);
}
