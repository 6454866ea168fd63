#include "mainwindow/gui/MainWindow.h"

#include "mainwindow/gui/MainWindow_Parts.h"

#include "library/SongChanges.h"
#include "widgets/Controls.h"

namespace {

QTreeWidget* infoList(QWidget* parent, const QStringList& headings) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFont(Controls::pixelFont(10));
    list->header()->setFont(Controls::pixelFont(10));
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(true);
    return list;
}

// The content widget: the window's controls stand on it at their own positions, and every
// change of its size lays them out again.
class ContentHost final : public QWidget {
public:
    explicit ContentHost(QWidget* parent) : QWidget(parent) {}
    std::function<void(QSize)> Resized;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (Resized)
            Resized(event->size());
    }
};

// Exports the song of the selected row with the song's own export (the older binary file or
// the XML file). A song whose file has gone from the disk is an error like any other here.
void exportSelectedSong(MainWindow& w, bool old, const QString& errorText) {
    const int row = w.selectedRow();
    if (row < 0)
        return;
    try {
        const cRareNodePtr node = App().gibFolie(w.songList().model().fileName(row));
        if (!node)
            return;
        const cFoliePtr song = node->rare();
        if (!song)
            throw std::runtime_error("the song file is gone");
        if (old)
            song->saveold(&w);
        else
            song->export_(&w);
    } catch (const std::exception&) {
        Constant::myMsgBox(errorText);
    }
}

// "Text exportieren ...": the song's open editor, or a new one opened as a double click opens
// it, so a song is never open in two editors that save over each other; the dialog only for an
// editor that holds the song.
void exportSelectedText(MainWindow& w) {
    const int row = w.selectedRow();
    if (row < 0)
        return;
    try {
        const QString file = w.songList().model().fileName(row);
        Constant::FolieEdit(file);
        const QPointer<QObject>* entry = Constant::fensterRareEdit().find(file);
        if (auto* editor = entry ? qobject_cast<winRareEdit*>(entry->data()) : nullptr)
            rareExportWin::open(editor);
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in main:ExportierenTextExportieren"));
    }
}

void bindSongCommands(MainWindow& w) {
    w._AddMenuHandler(MenuNames::AblageDrucken, [&w] { return SongListPrinter::print(&w, w); });
    w._AddMenuHandler(MenuNames::EditClear, [&w] {
        if (const int row = w.selectedRow(); row >= 0)
            w.askAndRemove(w.songList().model().fileName(row));
        return true;
    });
    w._AddMenuHandler(MenuNames::ExportierenChorallumiant2, [&w] {
        exportSelectedSong(w, true, QStringLiteral("Fehler in main:ExportierenChorallumiant2"));
        return true;
    });
    w._AddMenuHandler(MenuNames::ExportierenChorallumiantXMLDatei, [&w] {
        exportSelectedSong(w, false,
                           QStringLiteral("Fehler in main:ExportierenChorallumiantXMLDatei"));
        return true;
    });
    w._AddMenuHandler(MenuNames::ExportierenTextexportieren, [&w] {
        exportSelectedText(w);
        return true;
    });
}

} // namespace

MainWindow* MainWindow::main() {
    return SingleWindow<MainWindow>::instance([] { return new MainWindow; });
}

MainWindow* MainWindow::existing() {
    return SingleWindow<MainWindow>::existing();
}

MainWindow::~MainWindow() {
    // QPointer lets go only when QObject's destructor runs; until then the hide events of
    // QWidget's destructor would hand out this object as a MainWindow it no longer is.
    SingleWindow<MainWindow>::release(this);
}

MainWindow::MainWindow()
    : list_(*this),
      bounds_(this, prefs::main_left, prefs::main_top, prefs::main_width, prefs::main_height) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Lieder"));
    ChorMenuBar::install(this);
    createControls();
    bindSongCommands(*this);
    _AddMenuHandler(MenuNames::ExportierenListe, [this] {
        winExportMain* dialog = winExportMain::instance(this, *this);
        dialog->show();
        dialog->raise();
        return true;
    });
    open();
}

void MainWindow::createControls() {
    auto* host = new ContentHost(this);
    host_ = host;
    host->setObjectName(QStringLiteral("mainContent"));
    setCentralWidget(host);
    const MainWindowLayout d = MainWindowLayout::design();

    lbFolien = new SongListView(host);
    lbFolien->setObjectName(QStringLiteral("lbFolien"));
    lbFolien->setFont(Controls::pixelFont(12));
    lbFolien->setModel(&list_.model());
    hideKeyColumns();
    // A reset of the rows forgets the header's hidden sections and widths.
    connect(&list_.model(), &QAbstractItemModel::modelReset, this, [this] {
        hideKeyColumns();
        sizeColumns();
    });
    lbFolien->header()->setStretchLastSection(false);
    lbFolien->header()->setSortIndicator(SongListModel::Name, Qt::AscendingOrder);
    lbFolien->setSortingEnabled(true);
    lbFolien->KeyDown = [this](int code) { return lbFolien_KeyDown(code); };
    lbFolien->DragRow = [this](int row) -> QMimeData* {
        auto* data = new QMimeData;
        SongDrag::write(*data, list_.model().fileName(row));
        lbFolien_DragRow(row);
        return data;
    };
    connect(lbFolien->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!selecting_)
            lbFolien_Change();
    });
    connect(lbFolien, &QAbstractItemView::doubleClicked, this, [this] {
        const int row = selectedRow();
        if (row >= 0)
            handleRarePressed(list_.model().fileName(row));
    });

    efSuche = new QLineEdit(host);
    efSuche->setObjectName(QStringLiteral("efSuche"));
    efSuche->setFont(Controls::pixelFont(12));
    efSuche->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(efSuche, &QLineEdit::customContextMenuRequested, this,
            &MainWindow::efSuche_ContextMenu);

    lbTitel = infoList(host, {QStringLiteral("Titel")});
    lbTitel->setObjectName(QStringLiteral("lbTitel"));
    lbVerknFolien = infoList(host, {QStringLiteral("Assoziierte Folien")});
    lbVerknFolien->setObjectName(QStringLiteral("lbVerknFolien"));

    dtInfo = new QToolButton(host);
    dtInfo->setObjectName(QStringLiteral("dtInfo"));
    dtInfo->setCheckable(true);
    dtInfo->setChecked(true);
    dtInfo->setAutoRaise(true);
    dtInfo->setArrowType(Qt::DownArrow);
    dtInfo->setFocusPolicy(Qt::NoFocus);
    connect(dtInfo, &QToolButton::toggled, this,
            [this](bool on) { dtInfo->setArrowType(on ? Qt::DownArrow : Qt::RightArrow); });
    // Only the user's click shows or hides the area; a value set from code does not.
    connect(dtInfo, &QToolButton::clicked, this, [this](bool on) { aktuaInfo(on); });

    // The texts are placed by the layout.
    const Controls::Options leftText{.align = Qt::AlignLeft | Qt::AlignVCenter,
                                     .font = Controls::pixelFont(12)};
    Controls::Options rightText = leftText;
    rightText.align = Qt::AlignRight | Qt::AlignVCenter;
    stInfo = Controls::label(host, QStringLiteral("Informationen ausblenden"), {}, leftText);
    stInfo->setObjectName(QStringLiteral("stInfo"));
    stFilename = Controls::label(host, QStringLiteral(" "), {}, leftText);
    stFilename->setObjectName(QStringLiteral("stFilename"));
    stFilename->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stTFilename = Controls::label(host, QStringLiteral("Dateiname:"), {}, leftText);
    stSuche = Controls::label(host, QStringLiteral("Suche nach:"), {}, rightText);
    tiSuch = Controls::singleShotTimer(this, 300);
    connect(tiSuch, &QTimer::timeout, this, [this] {
        list_.searchChanged = true;
        aktuaFoils();
    });

    cvAttention = new QLabel(host);
    cvAttention->setObjectName(QStringLiteral("cvAttention"));
    cvAttention->setPixmap(QPixmap::fromImage(Attention()));
    cvAttention->setToolTip(
        QStringLiteral("Das Lied wurde mit einer alten Version erstellt. Nach dem Bearbeiten "
                       "kann es mit der alten Version nicht mehr geöffnet werden."));
    cvAttention->hide();

    // A saved song is announced by the library; the song list shows it as saved.
    connect(&SongChanges::instance(), &SongChanges::songChanged, this, [this] {
        list_.sthchanged = true;
        aktuaFoils();
    });
    tiRefresh = Controls::singleShotTimer(this, 300);
    connect(tiRefresh, &QTimer::timeout, this, [this] {
        list_.sthchanged = true;
        aktuaFoils();
    });

    lbBuch = infoList(host, {QStringLiteral("Buch"), QStringLiteral("Nr.")});
    lbBuch->setObjectName(QStringLiteral("lbBuch"));
    lbBuch->header()->resizeSection(0, d.lbBuch.width() * 70 / 100);

    lbBuecher = new myBuchListBox(host);
    lbBuecher->setObjectName(QStringLiteral("lbBuecher"));
    lbBuecher->setFont(Controls::pixelFont(12));
    connect(lbBuecher, &FilterListBox::Change, this, &MainWindow::filterChanged);
    lbKategorien = new myKategorienListBox(host);
    lbKategorien->setObjectName(QStringLiteral("lbKategorien"));
    lbKategorien->setFont(Controls::pixelFont(12));
    connect(lbKategorien, &FilterListBox::Change, this, &MainWindow::filterChanged);

    cvSep = new cDragCanvas(host);
    cvSep->setObjectName(QStringLiteral("cvSep"));
    cvSep->setCursor(Qt::SplitVCursor);
    connect(cvSep, &cDragCanvas::Paint, this, [this](QPainter& g) {
        const int x0 = cvSep->width() / 2 - 10;
        g.drawLine(x0, 2, x0 + 20, 2);
        g.drawLine(x0, 4, x0 + 20, 4);
    });
    connect(cvSep, &cDragCanvas::MouseDown, this, [this](int x, int y) {
        cvSep->mdx = x;
        cvSep->mdy = y;
    });
    connect(cvSep, &cDragCanvas::MouseDrag, this, &MainWindow::cvSep_MouseDrag);

    stCountRare = Controls::label(host, QStringLiteral("0 Folien"), {}, rightText);
    stCountRare->setObjectName(QStringLiteral("stCountRare"));

    Toolbar = new ZRToolbar(host);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setGeometry(0, 0, d.designSize.width(), 57);
    Toolbar->TextSize = 11;
    Toolbar->TextBold = false;
    Toolbar->DragReorder = false;
    // A click on the bar leaves the focus where it was: "Anzeigen" presents the linked song
    // while the linked-songs list holds it.
    Toolbar->setFocusPolicy(Qt::NoFocus);
    connect(Toolbar, &ZRToolbar::Open, this, &MainWindow::Toolbar_Open);
    connect(Toolbar, &ZRToolbar::Action, this,
            [this](int, ZRToolBarItem* item) { Toolbar_Action(item); });

    cmFolien = new myCM(this);
    cmFolien->setObjectName(QStringLiteral("cmFolien"));
    cmverknFolien = new myCM(this);
    cmverknFolien->setObjectName(QStringLiteral("cmverknFolien"));
    cmBuch = new myCM(this);
    cmBuch->setObjectName(QStringLiteral("cmBuch"));
    tiCMFolien = Controls::singleShotTimer(this, 1);
    tiCMVerknFolien = Controls::singleShotTimer(this, 1);
    tiCMBuch = Controls::singleShotTimer(this, 1);
    connect(tiCMFolien, &QTimer::timeout, this, [this] { cmFolien->popup(menuAt_); });
    connect(tiCMVerknFolien, &QTimer::timeout, this, [this] { cmverknFolien->popup(menuAt_); });
    connect(tiCMBuch, &QTimer::timeout, this, [this] { cmBuch->popup(menuAt_); });
    for (QTreeView* list :
         std::initializer_list<QTreeView*>{lbFolien, lbTitel, lbVerknFolien, lbBuch}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](QPoint at) { contextClick(*list, at, false); });
    }
    connect(lbVerknFolien, &QTreeWidget::itemSelectionChanged, this,
            &MainWindow::lbVerknFolien_Change);
    connect(lbVerknFolien, &QTreeWidget::itemDoubleClicked, this,
            &MainWindow::lbVerknFolien_DoubleClick);

    tiAutoWrite = Controls::singleShotTimer(this, 2000);
    connect(tiAutoWrite, &QTimer::timeout, this, [this] { efSuche->selectAll(); });
    connect(efSuche, &QLineEdit::textChanged, this, [this] { MainWindowParts::restart(tiSuch); });

    applyLayout(d);
    host->resize(d.designSize);
    laidOut_ = d.designSize;
    host->setMinimumSize(MainWindowLayout::minimumSize);
    host->Resized = [this](QSize size) { relayout(size); };
    // Keys that the filter and information lists leave alone reach the window; the lists' menu
    // key, the focus of the linked songs and the presses on the label and the sign are
    // watched here too.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbBuecher, lbKategorien, lbTitel, lbVerknFolien, lbBuch,
                                         lbFolien, stInfo, cvAttention})
        w->installEventFilter(this);
}

void MainWindow::open() {
    // The window around the content at its design size.
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(MainWindowLayout::designSize.width(), MainWindowLayout::designSize.height() + menu);
    aktuaInfo(prefs::main_info);
    if (!prefs::main_info)
        dtInfo->setChecked(false);
    Toolbar->openBar();
    Toolbar->setMode(prefs::main_toolbarmode);
    bounds_.restore(true);
    // The remembered bounds are the normal ones; a window closed maximised shows maximised.
    if (prefs::main_maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    MainWindowLayout l = readLayout();
    l.open(prefs::main_sep_top, height() - menu, dtInfo->isChecked());
    applyLayout(l);
    list_.sthchanged = true;
    App().buecheraktua = true;
    App().kategorieaktua = true;
    aktuaFoils();
    lbFolien->setFocus();
}

MainWindowLayout MainWindow::readLayout() const {
    MainWindowLayout l;
    l.lbBuecher = lbBuecher->geometry();
    l.lbKategorien = lbKategorien->geometry();
    l.cvSep = cvSep->geometry();
    l.lbFolien = lbFolien->geometry();
    l.dtInfo = dtInfo->geometry();
    l.stInfo = stInfo->geometry();
    l.stSuche = stSuche->geometry();
    l.efSuche = efSuche->geometry();
    l.stTFilename = stTFilename->geometry();
    l.stFilename = stFilename->geometry();
    l.stCountRare = stCountRare->geometry();
    l.cvAttention = cvAttention->geometry();
    l.lbTitel = lbTitel->geometry();
    l.lbVerknFolien = lbVerknFolien->geometry();
    l.lbBuch = lbBuch->geometry();
    return l;
}

void MainWindow::applyLayout(const MainWindowLayout& l) {
    lbBuecher->setGeometry(l.lbBuecher);
    lbKategorien->setGeometry(l.lbKategorien);
    cvSep->setGeometry(l.cvSep);
    lbFolien->setGeometry(l.lbFolien);
    dtInfo->setGeometry(l.dtInfo);
    stInfo->setGeometry(l.stInfo);
    stSuche->setGeometry(l.stSuche);
    efSuche->setGeometry(l.efSuche);
    stTFilename->setGeometry(l.stTFilename);
    stFilename->setGeometry(l.stFilename);
    stCountRare->setGeometry(l.stCountRare);
    cvAttention->setGeometry(l.cvAttention);
    lbTitel->setGeometry(l.lbTitel);
    lbVerknFolien->setGeometry(l.lbVerknFolien);
    lbBuch->setGeometry(l.lbBuch);
    sizeColumns();
    lbBuch->header()->resizeSection(0, l.lbBuch.width() * 70 / 100);
}

void MainWindow::hideKeyColumns() {
    // Hidden and of width 0: the header may show a hidden section again while it takes in a
    // reset of the rows.
    lbFolien->header()->setMinimumSectionSize(0);
    for (int c : {SongListModel::Datei, SongListModel::SortBuch, SongListModel::SuchTitel}) {
        lbFolien->header()->resizeSection(c, 0);
        lbFolien->setColumnHidden(c, true);
    }
}

void MainWindow::sizeColumns() {
    // The visible columns share the list's width 50 : 20 : 30.
    const int w = lbFolien->width() - 2 * lbFolien->frameWidth() -
                  lbFolien->verticalScrollBar()->sizeHint().width();
    lbFolien->header()->resizeSection(SongListModel::Name, w * 50 / 100);
    lbFolien->header()->resizeSection(SongListModel::Sprache, w * 20 / 100);
    lbFolien->header()->resizeSection(SongListModel::Buch, w - w * 50 / 100 - w * 20 / 100);
}

void MainWindow::relayout(QSize to) {
    MainWindowLayout l = readLayout();
    l.followLocks(laidOut_, to);
    l.place(to.width(), to.height(), dtInfo->isChecked());
    applyLayout(l);
    Toolbar->resize(to.width(), Toolbar->height());
    laidOut_ = to;
}

void MainWindow::setMinimumContentHeight(int height) {
    host_->setMinimumHeight(height);
    // The window's own minimum follows only when its layout runs; a resize to below the old
    // minimum right after (hiding the information area at the minimum height) would be held.
    if (layout())
        layout()->activate();
}

void MainWindow::aktuaInfo(bool shown) {
    // The layout below reads the triangle; at opening it is set only after this call.
    dtInfo->setChecked(shown);
    const int sepTop = cvSep->y();
    if (shown) {
        // The height before the new minimum applies: at the minimum height that minimum alone
        // would already grow the window.
        const int grown = height() + 110;
        setMinimumContentHeight(MainWindowLayout::minimumHeight(sepTop, true));
        resize(width(), grown);
        stInfo->setText(QStringLiteral("Informationen ausblenden"));
        stFilename->setText(QString());
        lbTitel->clear();
        lbVerknFolien->clear();
        getRareInfo();
    } else {
        setMinimumContentHeight(MainWindowLayout::minimumHeight(sepTop, false));
        resize(width(), height() - 110);
        stInfo->setText(QStringLiteral("Informationen einblenden"));
    }
    prefs::main_info = shown;
    // A window not yet shown gets its content size only when it shows; lay out now.
    if (!isVisible()) {
        const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
        host_->resize(width(), height() - menu);
    }
    // The area follows the triangle at once, also where the window manager has not (yet)
    // given the window its new height.
    relayout(host_->size());
}

int MainWindow::selectedRow() const {
    // The menu bar asks before the controls are made.
    if (!lbFolien)
        return -1;
    const QModelIndexList rows = lbFolien->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return -1;
    const int row = rows.first().row();
    return row >= 0 && row < list_.model().rowCount() ? row : -1;
}

void MainWindow::clearInfo() {
    stFilename->setText(QString());
    lbTitel->clear();
    lbVerknFolien->clear();
}

void MainWindow::lbFolien_Change() {
    try {
        clearInfo();
        lbBuch->clear();
        cvAttention->hide();
        const bool one = selectedRow() >= 0;
        for (const ZRToolBarItemPtr& b : {tbDelete, tbEdit, tbRarePresent})
            if (b)
                b->setEnabled(one);
        if (one)
            getRareInfo();
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in main:lbFolien:change"));
    }
}

void MainWindow::getRareInfo() {
    try {
        const int row = selectedRow();
        if (row < 0)
            return;
        const QString name = list_.model().fileName(row);
        const cRareNodePtr found = App().gibFolie(name);
        if (!found)
            return;
        // Read through a const entry: a write access would make the song list's index take
        // the entry for changed.
        const cRareNode& entry = *found;
        stFilename->setText(name);
        if (entry.fileversion() < 4)
            cvAttention->show();
        for (qint32 i = 0; i <= entry.uboundtitel(); ++i)
            new QTreeWidgetItem(lbTitel, {entry.titel(i)});
        for (const QString& link : entry.verknFolien())
            new QTreeWidgetItem(lbVerknFolien, {link});
        fillBuchhinweisListbox(entry, *lbBuch);
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in main:getRareInfo"));
    }
}

void MainWindow::handleRarePressed(const QString& fileName) {
    SongShowActions::handleRarePressed(fileName);
}

bool MainWindow::lbFolien_KeyDown(int code) {
    try {
        const int row = selectedRow();
        if (row < 0)
            return false;
        if (code == 13 || code == 10) {
            handleRarePressed(list_.model().fileName(row));
            return true;
        }
        if (code == 8 || code == 127) {
            askAndRemove(list_.model().fileName(row));
            return true;
        }
        return false;
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in main:lbFolien:KeyDown"));
        return false;
    }
}

void MainWindow::askAndRemove(const QString& fileName) {
    const int answer =
        defaultDialog(QStringLiteral("Abbrechen"), QStringLiteral("Löschen"), QString(),
                      QStringLiteral("Wollen Sie das Lied \"") + fileName +
                          QStringLiteral("\" wirklich löschen?"),
                      QString(), 1, false, 0, 0);
    if (answer == 1 && Library::removeRare(fileName))
        Constant::myMsgBox(QStringLiteral("Interner Fehler beim löschen.\n\nBitte starten Sie das "
                                          "Programm neu"));
}

void MainWindow::lbFolien_DragRow(int) {
    clearInfo();
    getRareInfo();
}

void MainWindow::cvSep_MouseDrag(int, int y) {
    MainWindowLayout l = readLayout();
    if (l.dragSeparator(y - cvSep->mdy) == 0)
        return;
    applyLayout(l);
    setMinimumContentHeight(MainWindowLayout::minimumHeight(l.cvSep.top(), dtInfo->isChecked()));
}

void MainWindow::efSuche_ContextMenu(const QPoint& at) {
    if (efSuche->text().isEmpty())
        return;
    QMenu cmEFSuch(this);
    cmEFSuch.addAction(QStringLiteral("Zurücksetzen"));
    if (cmEFSuch.exec(efSuche->mapToGlobal(at)))
        efSuche->setText(QString());
}

void MainWindow::filterChanged() {
    if (list_.aktualisiere)
        return;
    list_.sthchanged = true;
    aktuaFoils();
}

void MainWindow::startRefresh() {
    MainWindowParts::restart(tiRefresh);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (efSuche->hasFocus()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const int code = SongListView::keyCode(*event);
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        !routeKeyIntoLineEdit(*efSuche, code)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    MainWindowParts::restart(tiAutoWrite);
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = SongListView::keyCode(*key);
        if (watched == lbVerknFolien && lbVerknFolien_KeyDown(code))
            return true;
        // The lists' own type-ahead would take every letter; letters go to the search field.
        // The song list hands them on itself.
        if (watched != lbFolien && isTypedCharacter(code) &&
            !(key->modifiers() & Qt::ControlModifier)) {
            keyPressEvent(key);
            return key->isAccepted();
        }
        break;
    }
    case QEvent::ContextMenu: {
        // The menu key; a click reaches the lists' customContextMenuRequested.
        auto* menu = static_cast<QContextMenuEvent*>(event);
        auto* list = qobject_cast<QTreeView*>(watched);
        if (list && menu->reason() == QContextMenuEvent::Keyboard) {
            contextClick(*list, {}, true);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == lbVerknFolien)
            lbVerknFolien_GotFocus();
        break;
    case QEvent::FocusOut:
        // A menu that opens over the list hands the focus back when it closes.
        if (watched == lbVerknFolien &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            lbVerknFolien_LostFocus();
        break;
    case QEvent::MouseButtonPress:
        // Taken, so that the release is reported.
        if (watched == stInfo || watched == cvAttention)
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == stInfo) {
            // The label's first pixel column and row do not count.
            if (at.x() > 0 && at.x() < stInfo->width() && at.y() > 0 && at.y() < stInfo->height())
                dtInfo->click();
            return true;
        }
        if (watched == cvAttention) {
            if (cvAttention->rect().contains(at))
                Constant::myMsgBox(QStringLiteral(
                    "Dieses Lied wurde mit einer alten Version von Chorallumiant erstellt. Nach "
                    "dem Bearbeiten wird sie für diese alte Version nicht mehr zu öffnen sein."));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
