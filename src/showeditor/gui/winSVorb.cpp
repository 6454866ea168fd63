#include "showeditor/gui/winSVorb.h"

#include "showeditor/gui/winSVorb_Parts.h"

#include "library/SongChanges.h"
#include "widgets/Controls.h"
#include "widgets/FlatDragList.h"

namespace {

// The item list: rows are reordered by dragging within the list, and songs dragged from the
// main window's song list are dropped onto it; nothing else is taken. Qt reports a drop as an
// insertion point between rows; the window's handler wants the dragged row's index after the
// move, and rebuilds the rows itself, so the view never moves rows.
class ShowItemList final : public myListbox {
public:
    explicit ShowItemList(winSVorb* window, QWidget* parent) : myListbox(parent), w_(window) {
        FlatDragList::make(this, QAbstractItemView::DragDrop);
    }

protected:
    void startDrag(Qt::DropActions actions) override {
        const QModelIndex pressed = currentIndex();
        dragged_ = pressed.isValid() ? pressed.row() : -1;
        myListbox::startDrag(actions);
        dragged_ = -1;
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        // The view itself takes only its model's own rows.
        if (event->source() == this)
            myListbox::dragEnterEvent(event);
        else if (accepts(event))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!accepts(event)) {
            event->ignore();
            return;
        }
        myListbox::dragMoveEvent(event);
        if (event->source() != this)
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        if (event->source() == this) {
            const int from = dragged_;
            const int to = targetIndex(event, from);
            // Copy: the view then removes no rows after the drag; the handler rebuilds them.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            if (from >= 0 && to >= 0) {
                QPointer<winSVorb> w = w_;
                QTimer::singleShot(0, w_, [w, from, to] {
                    if (w)
                        w->lbShowItem_DragReorderRows(from, to);
                });
            }
            return;
        }
        if (SongDrag::has(*event->mimeData())) {
            event->acceptProposedAction();
            w_->lbShowItem_DropObject(*event->mimeData());
            return;
        }
        event->ignore();
    }
    void keyPressEvent(QKeyEvent* event) override {
        int key = 0;
        if (event->key() == Qt::Key_Backspace)
            key = 8;
        else if (event->key() == Qt::Key_Delete)
            key = 127;
        if (key && w_->lbShowItem_KeyDown(key))
            return;
        myListbox::keyPressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        myListbox::mouseDoubleClickEvent(event);
        w_->lbShowItem_DoubleClick();
    }

private:
    bool accepts(const QDropEvent* event) const {
        return event->source() == this || SongDrag::has(*event->mimeData());
    }
    // The index the dragged row has after the move, from the drop's insertion point.
    int targetIndex(const QDropEvent* event, int from) const {
        const int insertion = FlatDragList::dropGap(this, event->position().toPoint());
        if (from < 0)
            return -1;
        return insertion > from ? insertion - 1 : insertion;
    }

    winSVorb* w_;
    int dragged_ = -1;
};

} // namespace

QList<winSVorb*> winSVorb::all() {
    QList<winSVorb*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<winSVorb*>(w); s && !s->closing_)
            out << s;
    return out;
}

winSVorb::winSVorb(QWidget* parent)
    : QMainWindow(parent), bounds_(this, prefs::show_pos_left, prefs::show_pos_top,
                                   prefs::show_pos_width, prefs::show_pos_height) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winSVorb"));
    setWindowTitle(QStringLiteral("Show vorbereiten[*]"));
    ChorMenuBar* bar = ChorMenuBar::install(this);
    buildControls();
    // The created size is the content's; the menu bar stands above it.
    resize(623, 550 + bar->sizeHint().height());

    // The bar builds its items before the window's Open event disables some of them.
    Toolbar->openBar();

    // The Open event.
    editPrefs->setPwin(this);
    sd = std::make_shared<cShow>();
    sd->AktuaNotificationAdd(this);
    editSi = -1;
    loadEdit();
    disableEdit();
    setNumberedTitle(QStringLiteral("Neue Präsentation"));
    if (prefs::fensterpositionenMerken) {
        bounds_.restore(true);
    } else {
        resize(width(), height() - 1);
    }
    applyLayout();
}

winSVorb::~winSVorb() {
    if (sd)
        sd->aktuaNotificationRemove(this);
}

void winSVorb::buildControls() {
    content_ = new QWidget(this);
    content_->setMinimumSize(492, 318);
    content_->resize(623, 550);
    content_->setFont(Controls::pixelFont(QFont(), 12));
    setCentralWidget(content_);
    content_->installEventFilter(this);

    lbShowItem = new ShowItemList(this, content_);
    lbShowItem->setObjectName(QStringLiteral("lbShowItem"));
    lbShowItem->setGeometry(0, 56, 361, 185);
    lbShowItem->setColumnCount(3);
    lbShowItem->setHeaderLabels({QString(), QStringLiteral("Nr."), QStringLiteral("Name")});
    lbShowItem->setColumnHidden(0, true);
    lbShowItem->setColumnWidth(1, 40);
    lbShowItem->setRootIsDecorated(false);
    lbShowItem->setSortingEnabled(false);
    lbShowItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(lbShowItem, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!rebuilding_)
            lbShowItem_Change();
    });
    // A saved song reaches the show's items and the presentation running from this window.
    connect(&SongChanges::instance(), &SongChanges::songChanged, this, &winSVorb::changedSomeRare);
    connect(lbShowItem, &myListbox::GotFocus, this, &winSVorb::refreshDeleteButton);
    connect(lbShowItem, &myListbox::LostFocus, this, &winSVorb::refreshDeleteButton);

    tiOpen = new QTimer(this);
    tiOpen->setInterval(300);
    tiOpen->setSingleShot(true);
    connect(tiOpen, &QTimer::timeout, this, &winSVorb::tiOpen_Action);

    efhinweis = new QLineEdit(content_);
    efhinweis->setObjectName(QStringLiteral("efhinweis"));
    efhinweis->setGeometry(92, 253, 260, 22);
    efhinweis->setAutoFillBackground(true);
    connect(efhinweis, &QLineEdit::textChanged, this, [this] { efhinweis_TextChange(false); });
    connect(efhinweis, &QLineEdit::textEdited, this, [this] { efhinweis_TextChange(true); });

    stHinweis = new QLabel(QStringLiteral("Hinweistext:"), content_);
    stHinweis->setGeometry(2, 254, 85, 20);

    cvPreview = new cSIEditCanvas(content_);
    cvPreview->setObjectName(QStringLiteral("cvPreview"));
    cvPreview->editable = false;
    cvPreview->setGeometry(20, 286, 332, 250);
    cvPreview->setEditWinSource([this] { return cvPreview_getEditWin(); });
    connect(cvPreview, &cSIEditCanvas::DoubleClick, this, [this] { cvPreview_DoubleClick(); });

    editPrefs = new cSEditPrefs(content_);
    editPrefs->setObjectName(QStringLiteral("editPrefs"));
    editPrefs->setGeometry(361, 56, 262, 494);
    connect(editPrefs, &cSEditPrefs::valueChanged, this,
            [this](bool redraw, bool objectOnly, bool allItems) {
                editPrefs_valueChanged(redraw, objectOnly, allItems);
            });
    connect(editPrefs, &cSEditPrefs::setDisplaySchritt, this,
            [this](int step) { editPrefs_setDisplaySchritt(step); });
    connect(editPrefs, &cSEditPrefs::aktuaVorlageReset, this,
            [this] { editPrefs_aktuaVorlageReset(); });
    connect(editPrefs, &cSEditPrefs::siRFChanged, this,
            [this](int from, int to) { editPrefs_siRFChanged(from, to); });
    // The editor may have changed what the preview's item shows (also when its changes were
    // not kept): the preview draws its item anew, its movie loaded again into this window's
    // player.
    connect(editPrefs, &cSEditPrefs::layoutEditorGone, this, [this] {
        moviePlayer->cleanup();
        cvPreview->repaint();
    });

    moviePlayer = new cQtMoviePlayer(content_);
    moviePlayer->setGeometry(0, 297, 100, 100);
    moviePlayer->hide();
    // It only shows the movie over the preview: a double click on the movie is one on the
    // preview, which opens the item's layout.
    moviePlayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The preview's movie object draws its blue box in place of a refused file: the item is
    // drawn anew, not only the picture of it shown again.
    connect(moviePlayer, &cQtMoviePlayer::movieRejected, cvPreview,
            [this] { cvPreview->repaint(); });

    Toolbar = new ZRToolbar(content_);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setGeometry(0, 0, 623, 57);
    Toolbar->hide();
    connect(Toolbar, &ZRToolbar::Open, this, &winSVorb::Toolbar_Open);
    connect(Toolbar, &ZRToolbar::Action, this,
            [this](int, ZRToolBarItem* item) { Toolbar_Action(item); });
    connect(Toolbar, &ZRToolbar::Resized, this, &winSVorb::Toolbar_Resized);

    tiTBHideItems = new QTimer(this);
    tiTBHideItems->setInterval(50);
    tiTBHideItems->setSingleShot(true);
    connect(tiTBHideItems, &QTimer::timeout, this, &winSVorb::tiTBHideItems_Action);
    tiTBHideItems->start();

    ti_ObjectUpdated = new QTimer(this);
    ti_ObjectUpdated->setInterval(300);
    ti_ObjectUpdated->setSingleShot(true);
    connect(ti_ObjectUpdated, &QTimer::timeout, this, [this] {
        if (!holdRefresh_)
            aktuaListe(-1);
    });

    _AddMenuHandler(MenuNames::AblageDrucken, [this] { return _AblageDrucken_Action(); });
    _AddMenuHandler(MenuNames::AblageSichern, [this] { return _AblageSichern_Action(); });
    _AddMenuHandler(MenuNames::ExportierenChorallumiant2, [] { return false; });
    _AddMenuHandler(MenuNames::BearbeitenDuplizieren,
                    [this] { return _BearbeitenDuplizieren_Action(); });
    _AddMenuHandler(MenuNames::AblageSichernals, [this] { return _AblageSichernals_Action(); });
    _AddMenuHandler(MenuNames::AblageAlsVorlagesichern,
                    [this] { return _AblageAlsVorlagesichern_Action(); });
    _AddMenuHandler(MenuNames::EditCopy, [] { return false; });
    _AddMenuHandler(MenuNames::EditClear, [this] { return _EditClear_Action(); });

    lbShowItem->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbShowItem, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        lbShowItem_ConstructContextualMenu(menu);
        if (QAction* chosen = menu.exec(lbShowItem->viewport()->mapToGlobal(at)))
            lbShowItem_ContextualMenuAction(chosen);
    });
}

int winSVorb::listTop() const {
    return lbShowItem->y();
}

void winSVorb::applyLayout() {
    const ShowWindowLayout::Geometry g =
        ShowWindowLayout::layout(content_->width(), content_->height(), listTop());
    lbShowItem->setGeometry(g.list);
    stHinweis->move(stHinweis->x(), g.hintLabelTop);
    efhinweis->setGeometry(g.hintField);
    cvPreview->setGeometry(g.preview);
    editPrefs->setGeometry(content_->width() - ShowWindowLayout::paneWidth, listTop(),
                           ShowWindowLayout::paneWidth, content_->height() - listTop());
    Toolbar->resize(content_->width(), Toolbar->height());
}

bool winSVorb::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) {
        applyLayout();
        storeGeometry(true);
    }
    return QMainWindow::eventFilter(watched, event);
}

void winSVorb::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    storeGeometry(false);
}

void winSVorb::storeGeometry(bool withSize) {
    if (!init || closing_)
        return;
    bounds_.store(withSize);
}

// --- Titles and the saved flag.

void winSVorb::setTitle(const QString& title) {
    title_ = title;
    setWindowTitle(title_ + QStringLiteral("[*]"));
}

void winSVorb::setNumberedTitle(const QString& text) {
    QStringList titles;
    for (winSVorb* w : all())
        titles << w->title_;
    if (!all().contains(this))
        titles << title_;
    setTitle(ShowWindowLayout::numberedTitle(text, titles));
}

bool winSVorb::saved() const {
    return sd && sd->issaved;
}

void winSVorb::setSaved(bool value) {
    if (!sd)
        return;
    sd->issaved = value;
    Constant::setWindowModified(this, !value);
}

// --- Entry operations.

void winSVorb::neu() {
    show();
    init = true;
    sd->neu(this);
    cvPreview->vorlage = sd->vorl;
    cvPreview->setData(sd->vorl);
    cvPreview->repaint();
    editPrefs->init(sd);
    setSaved(true);
    aktuaListe(-1);
}

void winSVorb::open() {
    QString folder;
    if (!prefs::open_Show_FolderItem.isEmpty() && QFileInfo(prefs::open_Show_FolderItem).isDir())
        folder = prefs::open_Show_FolderItem;
    const QString file =
        FileChooser::current().openFile({.title = QStringLiteral("Präsentation öffnen"),
                                         .folder = folder,
                                         .filter = FileTypes::ChorallumiantShow().filter(),
                                         .parent = this});
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        close();
        return;
    }
    prefs::open_Show_FolderItem = QFileInfo(file).absolutePath();
    open(file);
}

void winSVorb::open(const QString& file) {
    if (!sd) {
        QApplication::beep();
        close();
        return;
    }
    if (!sd->open(file, false)) {
        close();
        return;
    }
    setNumberedTitle(sd->gibTitel());
    cvPreview->vorlage = sd->vorl;
    cvPreview->setData(sd->vorl);
    editPrefs->init(sd);
    show();
    init = true;
    aktuaListe(-1);
    // A show read from an older format is saved nowhere yet: closing asks to save it.
    setSaved(!sd->importedoldversion);
    // The decoders take a second or more to come up the first time. For a show with movies they
    // come up now, in the background, while the operator prepares, instead of in front of the
    // audience when the first movie is to play.
    for (qint32 i = 0; i <= sd->items_ubound(); ++i) {
        if (sd->items(i)->getType() == cShowItem::MovieKind) {
            QTimer::singleShot(100, moviePlayer,
                               [player = moviePlayer] { player->prepareBackEnd(); });
            break;
        }
    }
}

void winSVorb::bringToFront() {
    show();
    raise();
    activateWindow();
}

void winSVorb::startOpenTimer() {
    tiOpen->stop();
    tiOpen->start();
}

void winSVorb::tiOpen_Action() {
    if (prefs::InfosShowShown || App().presenting)
        return;
    prefs::InfosShowShown = true;
    if (const InfoTopic* tips = InfoTopics::find(QStringLiteral("2"))) {
        // Owned by the show window, so the window manager keeps it in front of it.
        auto* info = new winInfo(this);
        info->showInfo(tips->text, tips->markup);
    }
}
