#include "presentation/gui/winShowSteuerung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>

#include "prefs/prefs.h"
#include "presentation/ControlLists.h"
#include "presentation/PresentationRules.h"
#include "presentation/cPresentation.h"
#include "shell/ProjectPictures.h"

// A list of the control window: check-box cells whose clicks are reported instead of
// toggling, keys offered to the window first, drops reported as the dragged item's new index.
class ControlList final : public QTreeWidget {
public:
    std::function<bool(QKeyEvent*)> keyFunnel;
    std::function<void(int row)> cellAction;
    std::function<void(int newPosition)> dropped;

    explicit ControlList(QWidget* parent);

    // The index the selected row is to have when dropped at that point of the viewport: the
    // upper half of a row is the gap above it, the lower half the gap below, any place below
    // the rows the gap after the last.
    int dropPosition(const QPoint& at) const {
        const QModelIndex index = indexAt(at);
        const int source = currentIndex().isValid() ? currentIndex().row() : -1;
        int gap = topLevelItemCount();
        if (index.isValid()) {
            gap = index.row();
            if (at.y() >= visualRect(index).center().y())
                ++gap;
        }
        return source >= 0 && gap > source ? gap - 1 : gap;
    }

protected:
    bool event(QEvent* e) override {
        // Tab and Shift-Tab go to the presentation before Qt's focus chain.
        if (keyFunnel && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && keyFunnel(k))
                return true;
        }
        return QTreeWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (keyFunnel && keyFunnel(e))
            return;
        QTreeWidget::keyPressEvent(e);
        // A key the list does not use stops here: the window would offer it again.
        e->accept();
    }
    void dropEvent(QDropEvent* e) override {
        // The list never moves rows itself; the window reorders the show and rebuilds it.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
        if (dropped)
            dropped(dropPosition(e->position().toPoint()));
    }
};

namespace {

// Check boxes that report a click (or Space) as the list's cell action and never toggle.
class CheckCellDelegate final : public QStyledItemDelegate {
public:
    CheckCellDelegate(ControlList* list) : QStyledItemDelegate(list), list_(list) {}

    bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(e, model, option, index);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
            if (m->button() != Qt::LeftButton || !box.contains(m->position().toPoint()))
                return false;
            if (e->type() == QEvent::MouseButtonRelease && list_->cellAction)
                list_->cellAction(index.row());
            return true;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            if (list_->cellAction)
                list_->cellAction(index.row());
            return true;
        }
        default:
            return false;
        }
    }

private:
    ControlList* list_;
};

// Paints for its owner; never takes the focus.
class PaintCanvas final : public QWidget {
public:
    PaintCanvas(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

void fillRows(QTreeWidget* list, const QList<ControlLists::Row>& rows) {
    for (const ControlLists::Row& r : rows) {
        auto* item = new QTreeWidgetItem(list);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        if (r.hasBox) {
            flags |= Qt::ItemIsUserCheckable;
            item->setCheckState(0, r.ticked ? Qt::Checked : Qt::Unchecked);
        }
        item->setFlags(flags);
        if (list->columnCount() == 3) {
            item->setText(1, r.nr);
            item->setText(2, r.name);
        } else {
            item->setText(1, r.name);
        }
    }
}

} // namespace

ControlList::ControlList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CheckCellDelegate(this));
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(true);
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
}

winShowSteuerung::winShowSteuerung() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winShowSteuerung"));
    setWindowTitle(QStringLiteral("Präsentationssteuerung"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(800, 640);
    setFocusPolicy(Qt::StrongFocus);

    Placard1 = new QFrame(this);
    Placard1->setObjectName(QStringLiteral("Placard1"));
    Placard1->setFrameShape(QFrame::StyledPanel);
    Placard1->setGeometry(0, 404, 367, 132);

    auto* items = new ControlList(this);
    lbSi = items;
    lbSi->setObjectName(QStringLiteral("lbSi"));
    lbSi->setGeometry(0, 57, 367, 197);
    lbSi->setColumnCount(3);
    lbSi->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Nr."), QStringLiteral("Name")});
    lbSi->setColumnWidth(0, 30);
    lbSi->setColumnWidth(1, 30);
    lbSi->setDragEnabled(true);
    lbSi->setAcceptDrops(true);
    lbSi->setDropIndicatorShown(true);
    lbSi->setDragDropMode(QAbstractItemView::InternalMove);
    lbSi->setDefaultDropAction(Qt::MoveAction);
    lbSi->setContextMenuPolicy(Qt::CustomContextMenu);
    items->keyFunnel = [this](QKeyEvent* e) { return funnel(e); };
    items->cellAction = [this](int row) { lbSiCellAction(row); };
    items->dropped = [this](int position) { lbSiDragReorderRows(position); };
    connect(lbSi, &QTreeWidget::itemSelectionChanged, this, [this] { smallaktua(); });
    connect(lbSi, &QTreeWidget::itemDoubleClicked, this, [this] { lbSiDoubleClick(); });
    connect(lbSi, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = lbSiContextMenu(this);
        if (QAction* chosen = menu->exec(lbSi->viewport()->mapToGlobal(at)))
            lbSiContextualMenuAction(chosen->data().toInt());
        delete menu;
    });

    auto* steps = new ControlList(this);
    lbStrophen = steps;
    lbStrophen->setObjectName(QStringLiteral("lbStrophen"));
    lbStrophen->setGeometry(0, 259, 367, 135);
    lbStrophen->setColumnCount(2);
    lbStrophen->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Folie")});
    lbStrophen->setColumnWidth(0, 30);
    steps->cellAction = [this](int row) { lbStrophenCellAction(row); };
    connect(lbStrophen, &QTreeWidget::itemDoubleClicked, this, [this] { lbStrophenDoubleClick(); });

    cvShow = new PaintCanvas(this, [this](QPainter& p) { paintPreview(p); });
    cvShow->setObjectName(QStringLiteral("cvShow"));
    cvShow->setGeometry(379, 88, 409, 306);

    stHinweis = new QLineEdit(this);
    stHinweis->setObjectName(QStringLiteral("stHinweis"));
    stHinweis->setGeometry(379, 476, 409, 60);
    stHinweis->setReadOnly(true);
    // The note is only shown: the field never holds the focus.
    stHinweis->setFocusPolicy(Qt::NoFocus);
    connect(stHinweis, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool note = !text.isEmpty() && text != ControlLists::noNote();
        QPalette palette = stHinweis->palette();
        palette.setColor(QPalette::Base, note ? QColor(255, 202, 0) : QColor(Qt::white));
        palette.setColor(QPalette::Text, Qt::black);
        stHinweis->setPalette(palette);
    });

    tiAktuaPreview = new QTimer(this);
    tiAktuaPreview->setSingleShot(true);
    tiAktuaPreview->setInterval(50);
    connect(tiAktuaPreview, &QTimer::timeout, this, [this] { showPreview(); });

    plOptionen = new QStackedWidget(Placard1);
    plOptionen->setObjectName(QStringLiteral("plOptionen"));
    plOptionen->setGeometry(0, 0, 367, 132);
    auto* logoPage = new QWidget(plOptionen);
    Canvas1 = new PaintCanvas(logoPage, [](QPainter& p) { p.drawImage(QPoint(0, 0), p_clLogo()); });
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(118, 3, 129, 128);
    plOptionen->addWidget(logoPage);
    auto* songPage = new QWidget(plOptionen);
    songPage->setObjectName(QStringLiteral("songPage"));
    plOptionen->addWidget(songPage);
    auto* moviePage = new QWidget(plOptionen);
    moviePage->setObjectName(QStringLiteral("moviePage"));
    plOptionen->addWidget(moviePage);
    plOptionen->setCurrentIndex(ControlLists::LogoPage);
}

winShowSteuerung::~winShowSteuerung() {
    if (cs && cs->sd)
        cs->sd->aktuaNotificationRemove(this);
}

// ---- PresentationControl ----

void winShowSteuerung::showWindow() {
    show();
}

void winShowSteuerung::hideWindow() {
    hide();
}

void winShowSteuerung::closeWindow() {
    close();
}

QRect winShowSteuerung::frameBounds() const {
    return frameGeometry();
}

void winShowSteuerung::start(const cPresentationPtr& pres) {
    if (cs && cs->sd)
        cs->sd->aktuaNotificationRemove(this);
    cs = pres;
    initialized = true;
    if (cs && cs->sd)
        cs->sd->AktuaNotificationAdd(this);
}

void winShowSteuerung::aktua() {
    lbSi->clear();
    const ControlLists::ItemRows rows = ControlLists::itemRows(cs.get());
    fillRows(lbSi, rows.rows);
    if (rows.selected >= 0)
        selectItemRow(rows.selected);
    if (rows.note)
        setNote(*rows.note);
    if (stHinweis->text().isEmpty())
        setNote(ControlLists::noNote());
}

void winShowSteuerung::smallaktua() {
    const ControlLists::StepRows rows = ControlLists::stepRows(cs.get(), selectedItemRow());
    lbStrophen->clear();
    // The song-options pane on page 1 comes with its own window part; the page stays empty.
    plOptionen->setCurrentIndex(rows.page);
    fillRows(lbStrophen, rows.rows);
    if (rows.selected >= 0)
        lbStrophen->setCurrentItem(lbStrophen->topLevelItem(rows.selected));
}

void winShowSteuerung::restartPreviewTimer() {
    tiAktuaPreview->stop();
    tiAktuaPreview->start();
}

int winShowSteuerung::selectedItemRow() const {
    const QList<QTreeWidgetItem*> selected = lbSi->selectedItems();
    return selected.isEmpty() ? -1 : lbSi->indexOfTopLevelItem(selected.first());
}

void winShowSteuerung::moveTo(const QPoint& topLeft) {
    move(topLeft);
}

QSize winShowSteuerung::previewCanvasSize() const {
    return cvShow->size();
}

// ---- lists ----

void winShowSteuerung::selectItemRow(int row) {
    if (QTreeWidgetItem* item = lbSi->topLevelItem(row))
        lbSi->setCurrentItem(item);
    else
        lbSi->clearSelection();
}

void winShowSteuerung::setNote(const QString& text) {
    stHinweis->setText(text);
}

void winShowSteuerung::objectUpdated(csAktuaNotifier*) {
    const int row = selectedItemRow();
    aktua();
    selectItemRow(row);
}

void winShowSteuerung::lbSiCellAction(int row) {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    // The current item's box stays ticked: it was never unticked.
    if (row != keep->siNr())
        keep->goToSi(row, -1, false);
}

void winShowSteuerung::lbSiDoubleClick() {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    const int row = selectedItemRow();
    if (row >= 0 && row != keep->siNr())
        keep->goToSi(row, -1, false);
}

int winShowSteuerung::lbSiDropPosition(const QPoint& at) const {
    return static_cast<ControlList*>(lbSi)->dropPosition(at);
}

bool winShowSteuerung::lbSiDragReorderRows(int newPosition) {
    if (!cs)
        return true;
    const cPresentationPtr keep = cs;
    const int target =
        ControlLists::moveItem(*keep, selectedItemRow(), newPosition, lbSi->topLevelItemCount());
    if (target < 0)
        return true;
    selectItemRow(target);
    aktua();
    if (ShowPreparationWindow* w = keep->wvorb) {
        w->setSaved(false);
        w->aktuaListe(-1);
    }
    return true;
}

void winShowSteuerung::lbStrophenCellAction(int row) {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    keep->setRareNr(row - 1);
    if (const cShowItemPtr item = keep->currentItem())
        if (keep->grph)
            item->timerStop(*keep->grph);
    keep->getNextRareItem(true, 1);
}

void winShowSteuerung::lbStrophenDoubleClick() {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    const int item = selectedItemRow();
    QList<QTreeWidgetItem*> selected = lbStrophen->selectedItems();
    const int step = selected.isEmpty() ? -1 : lbStrophen->indexOfTopLevelItem(selected.first());
    if (item != keep->siNr()) {
        keep->goToSi(item, step, false);
        return;
    }
    keep->setRareNr(step - 1);
    keep->getNextRareItem(false, 1);
}

QMenu* winShowSteuerung::lbSiContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const auto entries =
        ControlLists::contextMenu(cs.get(), selectedItemRow(), int(lbSi->selectedItems().size()));
    for (const ControlLists::MenuEntry& entry : entries) {
        if (entry.caption == QLatin1String("-"))
            menu->addSeparator();
        else
            menu->addAction(entry.caption)->setData(entry.tag);
    }
    return menu;
}

void winShowSteuerung::lbSiContextualMenuAction(int tag) {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    if (tag == ControlLists::EditTag) {
        if (lbSi->selectedItems().size() == 1 && keep->sd)
            editShowItemClick();
    } else if (tag == ControlLists::GoToTag) {
        keep->goToSi(selectedItemRow(), -1, false);
    }
}

void winShowSteuerung::editShowItemClick() {
    ControlLists::editItem(cs.get(), selectedItemRow());
}

// ---- preview ----

void winShowSteuerung::showPreview() {
    cvShow->update();
}

void winShowSteuerung::paintPreview(QPainter& p) {
    if (initialized && cs && !cs->currentPict.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(cvShow->rect(), cs->currentPict);
        return;
    }
    p.fillRect(cvShow->rect(), QColor(0x00, 0x00, 0xFF));
    p.drawImage(QRect((cvShow->width() - 128) / 2, (cvShow->height() - 128) / 2, 128, 128),
                p_clLogo());
}

// ---- keys and window events ----

bool winShowSteuerung::handleKeyDown(const QString& key) {
    if (!frontmostwindow || !cs)
        return false;
    const cPresentationPtr keep = cs;
    return keep->KeyDown(key);
}

bool winShowSteuerung::funnel(QKeyEvent* e) {
    const QString key = PresentationRules::keyText(e->key(), e->text());
    return !key.isEmpty() && handleKeyDown(key);
}

bool winShowSteuerung::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        frontmostwindow = true;
        break;
    case QEvent::WindowDeactivate:
        frontmostwindow = false;
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && funnel(k))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

void winShowSteuerung::keyPressEvent(QKeyEvent* e) {
    if (!funnel(e))
        e->ignore();
}

void winShowSteuerung::closeEvent(QCloseEvent* e) {
    if (cs && !cs->canClose) {
        const cPresentationPtr keep = cs;
        keep->askClose(1);
        if (!keep->canClose) {
            e->ignore();
            return;
        }
    }
    tiAktuaPreview->stop();
    if (cs && cs->sd)
        cs->sd->aktuaNotificationRemove(this);
    cs = nullptr;
    e->accept();
}

void winShowSteuerung::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    prefs::win_showsteuerung_pos_left = frameGeometry().left();
    prefs::win_showsteuerung_pos_top = frameGeometry().top();
}
