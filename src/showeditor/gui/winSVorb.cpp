#include "showeditor/gui/winSVorb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "app/InfoTopics.h"
#include "itemeditors/gui/LayoutEditorWindow.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/winTextFolie.h"
#include "library/SongDrag.h"
#include "platform/Exceptions.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "shell/MenuModel.h"
#include "shell/ProjectPictures.h"
#include "shell/ScreenSource.h"
#include "shell/UserDialogs.h"
#include "shell/ZRPictureExt.h"
#include "shell/gui/ChorMenuBar.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "shell/gui/winInfo.h"
#include "show/InsertItems.h"
#include "show/ShowEditing.h"
#include "show/cShow.h"
#include "show/gui/cSIEditCanvas.h"
#include "showeditor/ShowPrintout.h"
#include "showeditor/ShowWindowLayout.h"
#include "showeditor/gui/ShowPresentation.h"
#include "showeditor/gui/winObjectInsert.h"
#include "showeditor/gui/winPictInsert.h"
#include "showeditor/gui/winRareInsert.h"
#include "showeditor/gui/winShowPrint.h"
#include "slides/LinkedFileLaunch.h"
#include "slides/cSLiedFolie.h"
#include "slides/csFileItem.h"
#include "slides/gui/cQtMoviePlayer.h"
#include "song/cFolie.h"
#include "songeditor/gui/saveDialog.h"
#include "widgets/PrinterDialog.h"
#include "widgets/myListbox.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolBarSeparator.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// The item list: rows are reordered by dragging within the list, and songs dragged from the
// main window's song list are dropped onto it; nothing else is taken. Qt reports a drop as an
// insertion point between rows; the window's handler wants the dragged row's index after the
// move, and rebuilds the rows itself, so the view never moves rows.
class ShowItemList final : public myListbox {
public:
    explicit ShowItemList(winSVorb* window, QWidget* parent) : myListbox(parent), w_(window) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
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
        const QModelIndex at = indexAt(event->position().toPoint());
        int insertion = topLevelItemCount();
        if (at.isValid()) {
            insertion = at.row();
            if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
                ++insertion;
        }
        if (from < 0)
            return -1;
        return insertion > from ? insertion - 1 : insertion;
    }

    winSVorb* w_;
    int dragged_ = -1;
};

QFont pixelFont(int size) {
    QFont f;
    f.setPixelSize(size);
    return f;
}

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
    content_->setFont(pixelFont(12));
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

    moviePlayer = new cQtMoviePlayer(content_);
    moviePlayer->setGeometry(0, 297, 100, 100);
    moviePlayer->hide();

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

// --- The show's items.

void winSVorb::aktuaListe(qint32 row) {
    if (!sd)
        return;
    QList<int> before;
    for (QTreeWidgetItem* item : lbShowItem->selectedItems())
        before << lbShowItem->indexOfTopLevelItem(item);
    const int previous = before.isEmpty() ? -1 : *std::min_element(before.begin(), before.end());
    {
        const bool wasRebuilding = std::exchange(rebuilding_, true);
        lbShowItem->clear();
        for (qint32 i = 0; i <= sd->items_ubound(); ++i) {
            auto* r = new QTreeWidgetItem(
                {QString::number(i), QString::number(i + 1), sd->items(i)->gibName()});
            lbShowItem->addTopLevelItem(r);
        }
        rebuilding_ = wasRebuilding;
    }
    const int select = row >= 0 ? row : previous;
    if (select >= 0 && select < lbShowItem->topLevelItemCount())
        lbShowItem->setCurrentItem(lbShowItem->topLevelItem(select));
    else if (!before.isEmpty())
        lbShowItem_Change();
}

void winSVorb::aktuaSINames() {
    if (!sd)
        return;
    const int last = std::min(sd->items_ubound(), lbShowItem->topLevelItemCount() - 1);
    for (int i = 0; i <= last; ++i)
        lbShowItem->topLevelItem(i)->setText(2, sd->items(i)->gibName());
}

void winSVorb::objectUpdated(csAktuaNotifier*) {
    ti_ObjectUpdated->stop();
    ti_ObjectUpdated->start();
}

void winSVorb::lbShowItem_Change() {
    if (!sd)
        return;
    const QList<QTreeWidgetItem*> selected = lbShowItem->selectedItems();
    if (!selected.isEmpty()) {
        editSi = lbShowItem->indexOfTopLevelItem(lbShowItem->currentItem());
        if (editSi < 0 || !selected.contains(lbShowItem->currentItem()))
            editSi = lbShowItem->indexOfTopLevelItem(selected.first());
        loadEdit();
        enableEdit();
    } else {
        editSi = -1;
        loadEdit();
        disableEdit();
    }
}

void winSVorb::loadEdit() {
    if (!sd)
        return;
    const bool wasSaved = saved();
    int step = 0;
    try {
        step = 1;
        editPrefs->selectitem(nullptr);
        step = 2;
        const bool one =
            editSi >= 0 && editSi <= sd->items_ubound() && lbShowItem->selectedItems().size() == 1;
        if (one) {
            const cShowItemPtr item = sd->items(editSi);
            step = 3;
            efhinweis->setText(item->hinweis);
            step = 4;
            // The same item selected again (the list rebuilt after an edit) keeps the step it
            // previews while the item still has it; another item starts at its first step.
            const bool sameItem =
                cvPreview->data() == std::static_pointer_cast<cSEditableContainer>(item);
            cvPreview->schritt = sameItem ? std::clamp(cvPreview->schritt, 0,
                                                       std::max(0, item->gibAnzahlFolien() - 1))
                                          : 0;
            step = 5;
            cvPreview->vorlage = sd->vorl;
            cvPreview->setData(item);
            step = 6;
            editPrefs->selectShowItem(item);
            step = 7;
        } else {
            step = 8;
            efhinweis->clear();
            step = 9;
            cvPreview->schritt = 0;
            step = 10;
            cvPreview->vorlage = sd->vorl;
            cvPreview->setData(sd->vorl);
            step = 11;
            editPrefs->selectShowItem(nullptr);
            step = 12;
        }
        step = 13;
        setSaved(wasSaved);
        step = 14;
    } catch (const std::exception& e) {
        const auto* runtime = dynamic_cast<const RuntimeException*>(&e);
        Constant::myMsgBox(
            QStringLiteral("Beim laden der Daten ist ein interner Fehler aufgetreten.\n\nBitte "
                           "melden Sie dieses an den Programmierer: svorb:Load:%1 Typ:%2 "
                           "Nummer: %3")
                .arg(step)
                .arg(Constant::getExceptionTypeName(e))
                .arg(runtime ? runtime->ErrorNumber : 0));
    }
}

void winSVorb::enableEdit() {
    if (!sd)
        return;
    const bool wasSaved = saved();
    const int rows = lbShowItem->selectedItems().size();
    if (efhinweis->isEnabled() && rows > 1)
        disableEdit();
    refreshDeleteButton();
    if (rows == 1) {
        tbShowContinue->setEnabled(true);
        if (editSi >= 0 && editSi <= sd->items_ubound()) {
            tbEdit->setEnabled(ShowEditing::opensForEditing(sd->items(editSi)->getType()));
        }
        efhinweis->setEnabled(true);
        stHinweis->setEnabled(true);
    }
    Toolbar->update();
    setSaved(wasSaved);
}

bool winSVorb::itemListHoldsFocus() const {
    // While another window is in front the list stays this window's focus: a click on the
    // toolbar brings the window forward and the focus back to the list.
    return lbShowItem->hasfocus || focusWidget() == lbShowItem;
}

void winSVorb::refreshDeleteButton() {
    if (!tbDelete)
        return;
    // "Folie löschen" deletes only from the item list while it holds the keyboard focus (the
    // note field keeps Delete for its text), so the button is enabled exactly then.
    const bool enabled = itemListHoldsFocus() && !lbShowItem->selectedItems().isEmpty();
    if (tbDelete->Enabled() == enabled)
        return;
    tbDelete->setEnabled(enabled);
    Toolbar->update();
}

void winSVorb::disableEdit() {
    const bool wasSaved = saved();
    tbDelete->setEnabled(false);
    tbEdit->setEnabled(false);
    tbShowContinue->setEnabled(false);
    efhinweis->setEnabled(false);
    stHinweis->setEnabled(false);
    editPrefs->selectitem(nullptr);
    editPrefs->selectShowItem(nullptr);
    if (sd && sd->vorl)
        cvPreview->setData(sd->vorl);
    Toolbar->update();
    setSaved(wasSaved);
}

void winSVorb::appendRare(const cRareNodePtr& node) {
    if (sd)
        insertRare(node, sd->items_ubound() + 1);
}

void winSVorb::insertRare(const cRareNodePtr& node, qint32 index) {
    if (sd)
        insertShowItem(InsertItems::song(node), index);
}

void winSVorb::appendShowItem(const std::shared_ptr<cShowItem>& item) {
    if (sd)
        insertShowItem(item, sd->items_ubound() + 1);
}

ShowEditing winSVorb::editing() {
    return ShowEditing(*sd, cpres.get());
}

void winSVorb::insertShowItem(const std::shared_ptr<cShowItem>& item, qint32 index,
                              bool selectNew) {
    if (!sd || !item)
        return;
    index = editing().insert(item, index);
    aktuaListe(selectNew ? index : -1);
    setSaved(false);
}

namespace {

int askDelete(const QString& message) {
    return defaultDialog(QStringLiteral("Abbrechen"), QStringLiteral("Löschen"), QString(), message,
                         QStringLiteral("Dieses kann nicht wiederrufen werden!"), 2, false, 0, 0);
}

QString deleteOne(const QString& name) {
    return QStringLiteral("Wollen Sie die Folie \"") + name +
           QStringLiteral("\" wirklich löschen?");
}

} // namespace

bool winSVorb::deleteRare(qint32 index, bool confirm) {
    if (!confirm || !sd)
        return false;
    if (index < 0 || index >= lbShowItem->topLevelItemCount() || index > sd->items_ubound())
        return false;
    if (prefs::dialogShowItemDelete &&
        askDelete(deleteOne(lbShowItem->topLevelItem(index)->text(2))) != 1)
        return true;
    editing().remove({index});
    aktuaListe(-1);
    setSaved(false);
    return true;
}

void winSVorb::deleteSelectedShowItems() {
    if (!itemListHoldsFocus())
        return;
    // The rows and the message are taken before the question: while it is up, the deferred
    // refresh may rebuild the list and change its selection.
    QList<int> rows;
    for (QTreeWidgetItem* item : lbShowItem->selectedItems())
        rows << lbShowItem->indexOfTopLevelItem(item);
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    const QString message =
        rows.size() == 1 ? deleteOne(lbShowItem->topLevelItem(rows.first())->text(2))
                         : QStringLiteral("Wollen Sie die ausgewählten Folien wirklich löschen?");
    const bool wasHolding = std::exchange(holdRefresh_, true);
    const bool go = !prefs::dialogShowItemDelete || askDelete(message) == 1;
    holdRefresh_ = wasHolding;
    if (!go || !sd)
        return;
    editing().remove(rows);
    aktuaListe(-1);
    setSaved(false);
}

void winSVorb::editShowItemClick() {
    ShowEditing::editShowItem(sd.get(), editSi);
}

QString winSVorb::getDropObject(const QMimeData& item) const {
    return SongDrag::read(item);
}

bool winSVorb::lbShowItem_DragReorderRows(qint32 from, qint32 to) {
    if (!sd)
        return true;
    if (from < 0 || from == to || from > sd->items_ubound() || to < 0 || to > sd->items_ubound())
        return false;
    editing().move(from, to);
    lbShowItem->clearSelection();
    aktuaListe(to);
    setSaved(false);
    return true;
}

void winSVorb::lbShowItem_DropObject(const QMimeData& item) {
    if (!SongDrag::has(item))
        return;
    if (const cRareNodePtr node = App().gibFolie(getDropObject(item)))
        appendRare(node);
}

bool winSVorb::lbShowItem_KeyDown(int key) {
    if (!sd)
        return false;
    if ((key == 8 || key == 127) && !lbShowItem->selectedItems().isEmpty()) {
        deleteSelectedShowItems();
        return true;
    }
    return false;
}

void winSVorb::lbShowItem_DoubleClick() {
    editShowItemClick();
}

int winSVorb::screenIndex() const {
    // The window's own screen tells separate X screens apart (each has its coordinates from
    // (0, 0)); among screens side by side on one desktop the window's centre decides. Its
    // corner would not do: a window manager's frame puts it off every screen at the top left.
    QScreen* own = windowHandle() ? windowHandle()->screen() : screen();
    if (!own)
        return -1;
    if (QScreen* under = own->virtualSiblingAt(frameGeometry().center()))
        own = under;
    return ScreenSource::indexOf(own);
}

bool winSVorb::startShow(qint32 index) {
    if (!sd)
        return false;
    return startPresentation(
        index, sd->preferedMonitor >= 0 ? sd->preferedMonitor : prefs::showStdScreen, true);
}

bool winSVorb::startPresentation(qint32 index, int screen, bool hideWindow) {
    if (!sd)
        return false;
    const std::shared_ptr<ShowPresentation> presentation = ShowPresentation::make(sd);
    // A presentation without a show never starts; the window keeps none.
    if (!presentation || !presentation->hasShow())
        return false;
    cpres = presentation;
    presentation->setWvorb(this);
    isPresenting = true;
    showPresentingButtons(true);
    if (hideWindow && prefs::showHideVorbWinWhilePresenting)
        hide();
    try {
        presentation->start(index >= 0 ? index : sd->items_ubound(), screen);
    } catch (...) {
        // Nothing is presented: the window and its unsaved work come back before the report.
        if (cpres == presentation) {
            isPresenting = false;
            cpres.reset();
            showPresentingButtons(false);
        }
        show();
        throw;
    }
    return true;
}

void winSVorb::showPresentingButtons(bool presenting) {
    // Shown items go to the end of the bar, so "Start" comes back before "Einsteigen".
    auto hideItem = [this](const std::shared_ptr<ZRToolBarButton>& item) {
        if (Toolbar->Items.contains(item))
            Toolbar->HideItem(item);
    };
    auto showItem = [this](const std::shared_ptr<ZRToolBarButton>& item) {
        Toolbar->ShowItem(item);
        item->setVisible(true);
    };
    if (presenting) {
        hideItem(tbShowStart);
        hideItem(tbShowContinue);
        showItem(tbShowRunning);
    } else {
        showItem(tbShowStart);
        showItem(tbShowContinue);
        hideItem(tbShowRunning);
    }
}

// --- Toolbar.

namespace {

QImage icon(QImage& (*picture)()) {
    return ZRPictureExt::CompositePictureAndMaskImage(picture());
}

const QStringList insertRows = {
    QStringLiteral("Bildfolie einfügen"),
    QStringLiteral("Diaschau einfügen"),
    QStringLiteral("Textfolie einfügen"),
    QStringLiteral("Film einfügen"),
    QString(),
    QStringLiteral("Dateiverknüpfung einfügen"),
    QStringLiteral("PowerPoint-Präsentation"),
    QString(),
    QStringLiteral("Countdown-Timer einfügen"),
    QString(),
    QStringLiteral("Leere Folie einfügen"),
};

} // namespace

void winSVorb::Toolbar_Open() {
    auto button = [this](const char* caption, QImage& (*picture)(), int tag) {
        auto b = std::make_shared<ZRToolBarButton>(QString::fromUtf8(caption), icon(picture));
        b->Tag = tag;
        Toolbar->AddItem(b);
        return b;
    };
    button("Speichern", p_tb_save, 1);
    button("Lied einfügen", p_tb_si_add, 10);
    auto insert = std::make_shared<ZRToolBarButtonWithMenu>(QStringLiteral("Objekt einfügen"),
                                                            icon(p_tb_si_special));
    insert->Tag = 11;
    for (const QString& row : insertRows) {
        if (row.isEmpty())
            insert->AddSeparator();
        else
            insert->AddRow(row);
    }
    Toolbar->AddItem(insert);
    tbEdit = button("Folie bearbeiten", p_tb_rare_edit, 20);
    tbDelete = button("Folie löschen", p_tb_rare_remove, 21);
    auto separator = std::make_shared<ZRToolBarSeparator>();
    separator->Tag = -1;
    Toolbar->AddItem(separator);
    tbShowStart = button("Start", p_tb_show_start, 100);
    tbShowContinue = button("Einsteigen", p_tb_show_continue, 101);
    tbShowRunning = button("Fortsetzen", p_tb_show_continue, 102);

    Toolbar->Customizable = true;
    Toolbar->DragReorder = false;
    Toolbar->SetWindowBarSkin();
    Toolbar->show();
}

void winSVorb::Toolbar_Resized() {
    content_->setMinimumHeight(listTop() + 220);
}

void winSVorb::tiTBHideItems_Action() {
    // "Fortsetzen" shows exactly while the window presents, also when it presented at once.
    if (!isPresenting)
        showPresentingButtons(false);
}

bool winSVorb::toolbarVisible() const {
    return Toolbar && Toolbar->IsVisible();
}

void winSVorb::toggleToolbar() {
    if (Toolbar)
        Toolbar->Toggle();
}

void winSVorb::Toolbar_Action(ZRToolBarItem* item) {
    if (!sd || !item)
        return;
    const int tag = item->Tag.toInt();
    try {
        runToolbarCommand(tag, item);
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winSVorb:toolbar:Action - %1").arg(tag));
    }
}

void winSVorb::runToolbarCommand(int tag, ZRToolBarItem* item) {
    switch (tag) {
    case 1:
        if (editSi >= 0)
            lbShowItem->clearSelection();
        setSaved(sd->save(true, this));
        break;
    case 10:
        winRareInsert::openForShow(this);
        break;
    case 11: {
        const QStringList fields = item->Caption().split(QLatin1Char(':'));
        if (fields.size() >= 2)
            insertObject(fields[1].trimmed());
        break;
    }
    case 20:
        editShowItemClick();
        break;
    case 21:
        deleteSelectedShowItems();
        break;
    case 100:
        if (startShow(0) && editSi >= 0)
            lbShowItem->clearSelection();
        break;
    case 101: {
        const QList<QTreeWidgetItem*> selected = lbShowItem->selectedItems();
        int first = -1;
        for (QTreeWidgetItem* row : selected) {
            const int r = lbShowItem->indexOfTopLevelItem(row);
            first = first < 0 ? r : std::min(first, r);
        }
        if (editSi >= 0)
            lbShowItem->clearSelection();
        startShow(first);
        break;
    }
    case 102:
        if (isPresenting && cpres) {
            cpres->bringToFront();
            if (prefs::showHideVorbWinWhilePresenting)
                hide();
        }
        break;
    default:
        break;
    }
}

void winSVorb::insertObject(const QString& row) {
    struct Target {
        const char* row;
        void (*run)(winSVorb*);
    };
    static const Target targets[] = {
        {"Bildfolie einfügen", [](winSVorb* w) { winPictInsert::instance()->get(w); }},
        {"Diaschau einfügen", [](winSVorb* w) { w->insertPictFolder(); }},
        {"Textfolie einfügen", [](winSVorb* w) { w->insertTextRare(); }},
        {"Film einfügen", [](winSVorb* w) { winObjectInsert::instance()->filmEinfuegen(w); }},
        {"Dateiverknüpfung einfügen", [](winSVorb* w) { w->insertFileItem(); }},
        {"PowerPoint-Präsentation", [](winSVorb* w) { w->insertFileItem(); }},
        {"Countdown-Timer einfügen", [](winSVorb* w) { w->insertCountdown(); }},
        {"Leere Folie einfügen", [](winSVorb* w) { w->insertEmptyRare(); }},
    };
    for (const Target& t : targets) {
        if (row.compare(QString::fromUtf8(t.row), Qt::CaseInsensitive) == 0) {
            t.run(this);
            return;
        }
    }
}

namespace {

// The remembered folder, when it still exists; "" lets the chooser open where it likes.
QString existingFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

void winSVorb::insertPictFolder() {
    if (!sd)
        return;
    const QString folder =
        FileChooser::current().openFolder({.title = QStringLiteral("Diaschau-Ordner auswählen..."),
                                           .folder = existingFolder(prefs::open_Media_FolderItem),
                                           .parent = this});
    if (folder.isEmpty())
        return;
    prefs::open_Media_FolderItem = folder;
    appendShowItem(InsertItems::pictFolder(folder));
}

void winSVorb::insertTextRare() {
    if (!sd)
        return;
    const cShowItemPtr item = InsertItems::textRare(sd->vorl.get());
    appendShowItem(item);
    winTextFolie::openFor(item, 0, editPrefs, false, sd->vorl);
}

void winSVorb::insertFileItem() {
    if (!sd)
        return;
    const QString file =
        FileChooser::current().openFile({.title = QStringLiteral("Datei auswählen..."),
                                         .folder = existingFolder(prefs::open_Show_FolderItem),
                                         .filter = FileTypes::anyFilter(),
                                         .parent = this});
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    appendShowItem(InsertItems::fileItem(file));
}

void winSVorb::insertCountdown() {
    if (sd)
        appendShowItem(InsertItems::countdown());
}

void winSVorb::insertEmptyRare() {
    if (!sd)
        return;
    const cShowItemPtr item = InsertItems::emptyRare(sd->vorl.get());
    appendShowItem(item);
    // Kept by the pane, so that the window's close request closes it too.
    editPrefs->openLayoutEditor(item, QStringLiteral("Folie bearbeiten"));
}

TemplateChooserPane* winSVorb::templatePane() {
    return editPrefs;
}

void winSVorb::returnFromShow() {
    isPresenting = false;
    aktuaListe(-1);
    Constant::setWindowModified(this, !saved());
    showPresentingButtons(false);
    // The presentation calls this from inside its own end: it is let go on the next turn of
    // the event loop, not in the middle of that call.
    QTimer::singleShot(0, qApp, [ended = std::move(cpres)] {});
    cpres.reset();
}

void winSVorb::changedSomeRare(const QString& name) {
    if (!sd)
        return;
    sd->updateChangedRare(name);
    // The rebuilt list selects the item again; loadEdit keeps the previewed step it still has.
    aktuaListe(-1);
    if (cpres)
        cpres->updatedRare(name);
}

// --- The note field and the preview.

void winSVorb::efhinweis_TextChange(bool typed) {
    if (typed) {
        // The user's note: the show has a change to save.
        if (sd && lbShowItem->selectedItems().size() == 1 && editSi >= 0 &&
            editSi <= sd->items_ubound())
            setSaved(false);
        return;
    }
    if (sd && lbShowItem->selectedItems().size() == 1 && editSi >= 0 &&
        editSi <= sd->items_ubound())
        sd->items(editSi)->hinweis = efhinweis->text();
    QPalette palette = efhinweis->palette();
    palette.setColor(QPalette::Base, efhinweis->text().isEmpty() ? QColor(0xFF, 0xFF, 0xFF)
                                                                 : QColor(0xFF, 0xCA, 0x00));
    efhinweis->setPalette(palette);
}

void winSVorb::cvPreview_DoubleClick() {
    if (!sd)
        return;
    if (editSi < 0 || editSi > sd->items_ubound()) {
        editPrefs->editShowLayout();
        return;
    }
    const cShowItemPtr item = sd->items(editSi);
    if (!item->Layout) {
        if (defaultDialog(QStringLiteral(" "), QStringLiteral(" "), QString(),
                          QStringLiteral("Wollen Sie die Darstellung der Folie bearbeiten?"),
                          QStringLiteral(
                              "Danach werden die Einstellungen der Vorlage nicht mehr übernommen!"),
                          1, false, 0, 1) != 0)
            return;
        item->Layout = sd->vorl->copy();
        // The item now has a layout of its own: a change to save.
        setSaved(false);
    }
    // Kept by the pane, so that the window's close request closes it too.
    editPrefs->openLayoutEditor(item, QStringLiteral("Foliendarstellung bearbeiten"));
}

void winSVorb::placeMoviePlayer(const QRectF& box) {
    const QPoint origin = cvPreviewOrigin();
    moviePlayer->setBounds(box.toRect().translated(origin));
    moviePlayer->raise();
    moviePlayer->show();
}

void winSVorb::hideMoviePlayer() {
    moviePlayer->hide();
}

qint32 winSVorb::selectedItemRow() const {
    int first = -1;
    for (QTreeWidgetItem* row : lbShowItem->selectedItems()) {
        const int r = lbShowItem->indexOfTopLevelItem(row);
        first = first < 0 ? r : std::min(first, r);
    }
    return first;
}

std::optional<qint32> winSVorb::runningRareNr() const {
    if (isPresenting && cpres)
        return cpres->rareNr();
    return std::nullopt;
}

void winSVorb::playMovie() {
    moviePlayer->play();
}

void winSVorb::stopMovie() {
    moviePlayer->stop();
}

MoviePlayerID* winSVorb::theMoviePlayer() {
    return moviePlayer;
}

QPoint winSVorb::cvPreviewOrigin() const {
    return cvPreview->pos();
}

// --- The settings pane's reports.

void winSVorb::editPrefs_valueChanged(bool redraw, bool objectOnly, bool allItems) {
    setSaved(false);
    if (redraw) {
        if (cpres && (allItems || cpres->siNr() == editSi)) {
            cpres->aktuaScreen();
            cpres->aktuaControlWindow();
        }
        if (objectOnly)
            cvPreview->repaintSelectedObject(cvPreview->selObj != nullptr);
        else
            cvPreview->repaint();
    }
    aktuaSINames();
}

void winSVorb::editPrefs_setDisplaySchritt(qint32 step) {
    cvPreview->schritt = step;
    cvPreview->repaint();
}

void winSVorb::editPrefs_aktuaVorlageReset() {
    if (!sd)
        return;
    cvPreview->vorlage = sd->vorl;
    if (editSi < 0)
        cvPreview->setData(sd->vorl);
    else
        cvPreview->repaint();
    if (cpres) {
        cpres->aktuaScreen();
        cpres->aktuaControlWindow();
    }
}

void winSVorb::editPrefs_siRFChanged(qint32 from, qint32 to) {
    if (!cpres || cpres->siNr() != editSi)
        return;
    if (const auto moved = ShowEditing::afterMove(cpres->rareNr(), from, to); moved && from != to)
        cpres->setRareNr(*moved);
    cpres->aktuaControlRares();
}

// --- Saving and closing.

bool winSVorb::_AblageSichern_Action() {
    if (!sd) {
        QApplication::beep();
        return false;
    }
    setSaved(sd->save(true, this));
    return false;
}

bool winSVorb::_AblageSichernals_Action() {
    if (!sd) {
        QApplication::beep();
        return false;
    }
    if (sd->saveas(this, QString()))
        setSaved(true);
    return false;
}

bool winSVorb::_AblageAlsVorlagesichern_Action() {
    saveDialog::saveAsTemplate(this, sd.get(), this);
    // Written as a template, the show is saved: the mark follows the flag.
    Constant::setWindowModified(this, !saved());
    return false;
}

bool winSVorb::_AblageDrucken_Action() {
    (new winShowPrint)->init(this);
    return false;
}

void winSVorb::drucken() {
    if (!sd || !prefs::pagesetup.isValid())
        return;
    printWithDialog(
        nullptr, [this](QPrinter& printer) { return printShow(printer, *sd, Title(), printPrefs); },
        QStringLiteral("Die Präsentation konnte nicht gedruckt werden."));
}

bool winSVorb::_BearbeitenDuplizieren_Action() {
    const QList<QTreeWidgetItem*> selected = lbShowItem->selectedItems();
    if (!sd || selected.size() != 1)
        return false;
    try {
        const int row = lbShowItem->indexOfTopLevelItem(selected.first());
        if (row < 0 || row > sd->items_ubound())
            return false;
        editing().duplicate(row);
        aktuaListe(-1);
        setSaved(false);
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler beim Duplizieren."));
    }
    return false;
}

bool winSVorb::_EditClear_Action() {
    if (lbShowItem->hasfocus && !lbShowItem->selectedItems().isEmpty())
        deleteSelectedShowItems();
    return false;
}

void winSVorb::EnableMenuItems(QSet<QString>& enabled) const {
    enabled.insert(MenuNames::AblageDrucken);
    enabled.insert(MenuNames::AblageSichern);
    enabled.insert(MenuNames::AblageAlsVorlagesichern);
    // The menu bar asks once while the window is being built.
    if (lbShowItem && lbShowItem->hasfocus && !lbShowItem->selectedItems().isEmpty()) {
        enabled.insert(MenuNames::BearbeitenDuplizieren);
        enabled.insert(MenuNames::EditClear);
    }
}

void winSVorb::keyPressEvent(QKeyEvent* event) {
    KeyDown(event->key(), event->modifiers());
    QMainWindow::keyPressEvent(event);
}

bool winSVorb::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_F5 || !sd)
        return false;
    if (isPresenting && cpres) {
        cpres->bringToFront();
        if (prefs::showHideVorbWinWhilePresenting)
            hide();
        return false;
    }
    if ((modifiers & Qt::ShiftModifier) && !lbShowItem->selectedItems().isEmpty()) {
        const int first = selectedItemRow();
        if (editSi >= 0)
            lbShowItem->clearSelection();
        startShow(first);
        editPrefs->aktuaPMShowScreen();
        return false;
    }
    if (startShow(0)) {
        if (editSi >= 0)
            lbShowItem->clearSelection();
        editPrefs->aktuaPMShowScreen();
    }
    return false;
}

// --- The item list's context menu.

namespace {

QAction* addRow(QMenu& menu, const QString& caption, int tag) {
    QAction* row = menu.addAction(caption);
    row->setProperty("tag", tag);
    return row;
}

} // namespace

int winSVorb::contextTag(const QAction* item) {
    return item ? item->property("tag").toInt() : 0;
}

void winSVorb::lbShowItem_ConstructContextualMenu(QMenu& base) {
    if (!sd)
        return;
    const bool one = lbShowItem->selectedItems().size() == 1;
    // A second presentation is not started over the window's own.
    const bool canStart = !(isPresenting && cpres);
    if (one) {
        addRow(base, QStringLiteral("Folie löschen"), 1);
        if (editSi >= 0 && editSi <= sd->items_ubound()) {
            if (ShowEditing::opensForEditing(sd->items(editSi)->getType()))
                addRow(base, QStringLiteral("Folie bearbeiten"), 2);
        }
        base.addSeparator();
    }
    addRow(base, QStringLiteral("Präsentation beginnen..."), 10)->setEnabled(canStart);
    if (!one)
        return;
    addRow(base, QStringLiteral("Präsentation mit diesem Item beginnen ..."), 11)
        ->setEnabled(canStart);
    const int row = selectedItemRow();
    if (row < 0 || row > sd->items_ubound() || sd->items(row)->getType() != 0)
        return;
    auto rare = std::dynamic_pointer_cast<cSLiedFolie>(sd->items(row)->objects.value(0));
    // A song item whose songs were all missing when the show was read offers no links.
    if (!rare || rare->folien.isEmpty() || !rare->folien.first())
        return;
    const QStringList linked = rare->folien.first()->verknFolien;
    if (linked.isEmpty())
        return;
    base.addSeparator();
    for (const QString& name : linked) {
        QAction* link = addRow(
            base, QStringLiteral("'") + name + QStringLiteral("' als neue Folie einfügen"), 20);
        // The file name itself: a caption split at the apostrophes breaks on "Gläub'ge.rare".
        link->setData(name);
    }
}

void winSVorb::lbShowItem_ContextualMenuAction(QAction* item) {
    if (!item)
        return;
    const bool one = lbShowItem->selectedItems().size() == 1;
    switch (contextTag(item)) {
    case 1:
        if (one && sd && !deleteRare(selectedItemRow(), true))
            Constant::myMsgBox(QStringLiteral("Die Folie konnte nicht gelöscht werden."));
        break;
    case 2:
        if (one && sd)
            editShowItemClick();
        break;
    case 10:
    case 11: {
        const int row = contextTag(item) == 11 ? selectedItemRow() : 0;
        if (!sd || (isPresenting && cpres))
            break;
        if (editSi >= 0)
            lbShowItem->clearSelection();
        // Held by the window like a start from the toolbar, on the show's own screen choice.
        startPresentation(row, sd->preferedMonitor, false);
        break;
    }
    case 20:
        if (const cRareNodePtr node = App().gibFolie(item->data().toString()))
            appendRare(node);
        break;
    default:
        break;
    }
}

bool winSVorb::CancelClose() {
    if (!init || !sd)
        return false;
    // Every layout editor opened from the pane is asked to close; each asks its own question.
    if (editPrefs->CancelClose())
        return true;
    if (isPresenting && cpres) {
        // Ending it calls returnFromShow, which lets the presentation go.
        const std::shared_ptr<ShowPresentation> running = cpres;
        if (!running->canClose())
            running->askClose(0);
        if (cpres && !cpres->canClose())
            return true;
    }
    if (editSi >= 0)
        lbShowItem->clearSelection();
    if (saved())
        return false;
    // A show read from an older format goes by the name of the file it was read from.
    const QString name = sd->filename().isEmpty() ? sd->gibTitel() : sd->filename();
    QString question;
    if (name.isEmpty()) {
        question = QStringLiteral("Wollen Sie die Änderungen an der neuen Präsentation sichern?");
    } else {
        question = QStringLiteral("Wollen Sie die Änderungen an der Präsentation \"") +
                   QFileInfo(name).fileName() + QStringLiteral("\" sichern?");
    }
    switch (defaultDialog(QStringLiteral("OK"), QStringLiteral("Abbrechen"),
                          QStringLiteral("Nicht sichern"), question, QString(), 1, false, 0, 1,
                          this, QStringLiteral("S"), QStringLiteral("."), QStringLiteral("D"))) {
    case 0:
        return !sd->save(true, this);
    case 2:
        return false;
    default:
        return true;
    }
}

void winSVorb::closeEvent(QCloseEvent* event) {
    if (CancelClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    if (sd)
        sd->aktuaNotificationRemove(this);
    event->accept();
}
