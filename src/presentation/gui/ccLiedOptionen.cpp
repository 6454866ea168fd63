/*
 * Shows one song item as a small tree plus a list of its books, and turns edits, clicks and keys
 * there into changes of the item or calls to the host. SelectItem stores the item and refresh
 * rebuilds the rows from it; expanding the folder row fetches its children through
 * lbLied_ExpandRow. Renaming runs in two steps, the text being stored first and `changed`
 * following when the editor closes. `parsing` marks the rebuild, so that cell changes made by
 * refresh itself do not count as a rename. Keys are offered to the host in presentation mode
 * before the lists see them.
 */
#include "presentation/gui/ccLiedOptionen.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include "presentation/PresentationRules.h"
#include "presentation/SongOptionsRules.h"
#include "presentation/cPresentation.h"
#include "presentation/gui/winShowRF.h"
#include "show/cShowItem.h"
#include "slides/cSLiedFolie.h"
#include "song/gui/BuchhinweisListbox.h"
#include "widgets/Controls.h"

namespace {

// The markers are data as well as text: the delegate chooses its drawing by the content of column
// 0, and lbLied_CellClick recognises a linked song by it. The folder row holds a blank there and
// so gets the standard drawing.
const QString kPresented = QStringLiteral("x");
const QString kLinked = QStringLiteral("o");

// The "x" and "o" rows: column 0 only carries the marker; column 1 a disc (green for the
// presented song, grey for a linked one) and the text beside it, white on a selected row.
// Only the name cell of the folder row is edited.
class SongRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString marker = index.siblingAtColumn(0).data().toString();
        if (marker != kPresented && marker != kLinked) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        // initStyleOption puts the cell's text into the copy. It is emptied again so that the
        // style draws only background and selection; otherwise the text would appear twice, once
        // from the style and once from drawText below.
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);
        if (index.column() == 0)
            return;
        const QColor grey(119, 119, 119);
        const QColor disc = marker == kPresented ? QColor(0, 255, 0) : grey;
        const bool selected = option.state & QStyle::State_Selected;
        const QRect cell = option.rect;
        painter->save();
        // The text is drawn from a point and is not shortened, so the clip keeps a long file name
        // from running out of its cell.
        painter->setClipRect(cell);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(disc);
        // The disc covers x 0 to 8 of the cell and the text begins at 12, which leaves a gap of 4
        // pixels.
        painter->drawEllipse(QRect(cell.left(), cell.top() + 5, 8, 8));
        painter->setPen(selected ? QColor(Qt::white)
                                 : (marker == kPresented ? QColor(Qt::black) : grey));
        painter->setFont(option.font);
        // drawText with a point takes the baseline, not the upper edge, hence the font height
        // added to the top.
        painter->drawText(QPoint(cell.left() + 12, cell.top() + QFontMetrics(option.font).height()),
                          index.data().toString());
        painter->restore();
    }

    // Rows as tall as the disc and the text below the baseline need.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // ItemIsEditable holds for a whole row, so column 0 of the folder row has to be refused
        // here. A valid parent means an "x" or "o" row.
        if (index.column() != 1 || index.parent().isValid())
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
};

} // namespace

// The base class goes first because it ends the editing state. A host that calls refresh in answer
// to the signal then finds editing() false, unless the hint has opened another editor, and the
// list can be rebuilt.
void SongOptionsSongList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTreeWidget::closeEditor(editor, hint);
    emit editEnded();
}

ccLiedOptionen::ccLiedOptionen(QWidget* parent) : SongOptionsPane(parent) {
    resize(236, 203);

    lbLied = new SongOptionsSongList(this);
    lbLied->setObjectName(QStringLiteral("lbLied"));
    lbLied->setGeometry(5, 4, 224, 68);
    lbLied->setFont(Controls::pixelFont(11));
    lbLied->setColumnCount(2);
    lbLied->setHeaderHidden(true);
    lbLied->header()->setStretchLastSection(true);
    lbLied->header()->setMinimumSectionSize(1);
    lbLied->setColumnWidth(0, 15);
    // The folder row's triangle stands in the 15 pixels of column 0.
    lbLied->setIndentation(15);
    lbLied->setRootIsDecorated(true);
    lbLied->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbLied->setDragEnabled(false);
    lbLied->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbLied->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed);
    lbLied->setItemDelegate(new SongRowDelegate(lbLied));
    lbLied->installEventFilter(this);
    connect(lbLied, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* row) { lbLied_ExpandRow(row); });
    // Collapsing deletes the child rows, so the next opening reads the linked songs afresh. The
    // folder keeps its triangle without children through ShowIndicator, set in refresh.
    connect(lbLied, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    connect(lbLied, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row, int column) { lbLied_CellClick(row, column); });
    connect(lbLied, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* row, int column) { lbLied_CellTextChange(row, column); });
    connect(lbLied, &SongOptionsSongList::editEnded, this, [this] { renameEnded(); });

    cmLied = new QMenu(this);
    cmLied->setObjectName(QStringLiteral("cmLied"));
    connect(cmLied, &QMenu::triggered, this,
            [this](QAction* action) { cmLied_Action(action->data().toString()); });

    StaticText1 = Controls::label(this, QStringLiteral("Reihenfolge:"), QRect(7, 75, 78, 20),
                                  {.font = Controls::pixelFont(11)});
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stLiedRF = Controls::label(this, QStringLiteral("Eigene"), QRect(89, 75, 140, 20),
                               {.font = Controls::pixelFont(11)});
    stLiedRF->setObjectName(QStringLiteral("stLiedRF"));

    pbLiedRFEdit = new QPushButton(QStringLiteral("Bearbeiten ..."), this);
    pbLiedRFEdit->setObjectName(QStringLiteral("pbLiedRFEdit"));
    pbLiedRFEdit->setGeometry(89, 95, 121, 19);
    pbLiedRFEdit->setFont(Controls::pixelFont(11));
    connect(pbLiedRFEdit, &QPushButton::clicked, this, [this] { pbLiedRFEdit_Action(); });

    stBuecher = Controls::label(this, QStringLiteral("Bücher:"), QRect(7, 115, 78, 20),
                                {.font = Controls::pixelFont(11)});
    lbBuecher = new QTreeWidget(this);
    lbBuecher->setObjectName(QStringLiteral("lbBuecher"));
    lbBuecher->setGeometry(5, 132, 224, 63);
    lbBuecher->setFont(Controls::pixelFont(10));
    lbBuecher->setColumnCount(2);
    lbBuecher->setHeaderHidden(true);
    lbBuecher->setRootIsDecorated(false);
    // Three quarters of 224 are 168 pixels; the scroll bar and column 1 share the remaining 56.
    lbBuecher->setColumnWidth(0, 224 * 3 / 4);
    lbBuecher->setSelectionMode(QAbstractItemView::SingleSelection);
    lbBuecher->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbBuecher->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbBuecher->installEventFilter(this);
}

// The song list and the order label keep their distance to the right edge.
void ccLiedOptionen::resizeEvent(QResizeEvent* event) {
    SongOptionsPane::resizeEvent(event);
    // The margins match the constructor's geometry: at the width of 236 the list gets 224 and the
    // label 140.
    lbLied->resize(width() - 12, lbLied->height());
    stLiedRF->resize(width() - 96, stLiedRF->height());
}

void ccLiedOptionen::SelectItem(const std::shared_ptr<cShowItem>& item, qint32 index) {
    si = item;
    editsi = index;
    refresh();
}

void ccLiedOptionen::refresh() {
    // The rollback restores the earlier value on each way out, the early return included.
    const QScopedValueRollback<bool> filling(parsing, true);
    // During a presentation the name cell opens only on a double click (or F2): the folder row
    // is always selected, so a single click on it would open the editor, and the operator's
    // next keys would rename the item instead of steering the output.
    lbLied->setEditTriggers(isInPresentationMode ? QAbstractItemView::DoubleClicked |
                                                       QAbstractItemView::EditKeyPressed
                                                 : QAbstractItemView::DoubleClicked |
                                                       QAbstractItemView::SelectedClicked |
                                                       QAbstractItemView::EditKeyPressed);
    lbBuecher->clear();
    if (!si || si->objects.isEmpty()) {
        f = nullptr;
        return;
    }
    const std::shared_ptr<cSObject> first = si->objects.first();
    if (auto rare = std::dynamic_pointer_cast<cSLiedFolie>(first)) {
        f = rare;
        stLiedRF->setText(SongOptionsRules::orderLabel(*f));
        // isHidden is true only after an explicit hide. isVisible would also be false while the
        // pane itself is not yet shown, and the books would then stay empty.
        if (!lbBuecher->isHidden())
            if (const cFoliePtr song = f->firstSong())
                fillBuchhinweisListbox(*song, *lbBuecher);
    }
    // The name cell being edited keeps its editor; the list is rebuilt by the next refresh.
    if (!lbLied->editing()) {
        lbLied->clear();
        auto* folder = new QTreeWidgetItem(
            lbLied, QStringList{QStringLiteral(" "), first ? first->gibName() : QString()});
        folder->setFlags(folder->flags() | Qt::ItemIsEditable);
        folder->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // This emits itemExpanded, so lbLied_ExpandRow fills in the children before the call
        // returns. The row must already be in the tree for that, which its constructor sees to.
        folder->setExpanded(true);
        lbLied->setCurrentItem(folder);
    }
}

void ccLiedOptionen::hideBuecher() {
    stBuecher->setVisible(false);
    lbBuecher->setVisible(false);
}

// The row's position among the top-level rows is the index into si->objects. A child row gives -1
// and is turned away.
void ccLiedOptionen::lbLied_ExpandRow(QTreeWidgetItem* row) {
    const int r = lbLied->indexOfTopLevelItem(row);
    if (!si || r < 0 || r >= si->objects.size())
        return;
    auto rare = std::dynamic_pointer_cast<cSLiedFolie>(si->objects.at(r));
    if (!rare)
        return;
    // Old children go first, so opening a row twice never doubles them.
    qDeleteAll(row->takeChildren());
    const cFoliePtr song = rare->firstSong();
    // Without a first song the "x" row still appears, with empty text and no "o" rows after it.
    new QTreeWidgetItem(
        row, QStringList{kPresented, song ? QFileInfo(song->file).fileName() : QString()});
    if (!song)
        return;
    for (const QString& link : song->verknFolien)
        new QTreeWidgetItem(row, QStringList{kLinked, link});
}

void ccLiedOptionen::lbLied_CellClick(QTreeWidgetItem* row, int column) {
    if (!row || column < 1 || row->text(0) != kLinked)
        return;
    cmLied->clear();
    const QString file = row->text(1);
    QAction* action = cmLied->addAction(QStringLiteral("Zu \"%1\" wechseln").arg(file));
    // popup returns at once and the choice arrives later through `triggered`. The action therefore
    // carries the file name itself and not the row, which a refresh may have deleted by then.
    action->setData(file);
    cmLied->popup(QCursor::pos());
}

void ccLiedOptionen::pbLiedRFEdit_Action() {
    winShowRF::open(pres.lock(), f, editsi, si, window());
}

void ccLiedOptionen::cmLied_Action(const QString& fileName) {
    if (!si || si->objects.isEmpty())
        return;
    auto rare = std::dynamic_pointer_cast<cSLiedFolie>(si->objects.first());
    if (!rare)
        return;
    // Should the pane be destroyed during switchSong, `alive` turns null and no signal is sent
    // from the deleted object.
    QPointer<ccLiedOptionen> alive(this);
    if (SongOptionsRules::switchSong(*si, *rare, fileName) && alive)
        emit changed(true);
}

// When an edit is committed, the editor is still open: the name is stored and only renamed_ is
// set, and closeEditor later leads to renameEnded. A change made without an editor is reported at
// once.
void ccLiedOptionen::lbLied_CellTextChange(QTreeWidgetItem* row, int column) {
    if (parsing || column != 1 || !si)
        return;
    const int r = lbLied->indexOfTopLevelItem(row);
    if (r < 0 || r >= si->objects.size())
        return;
    si->objects.at(r)->itemname = row->text(1);
    renamed_ = true;
    if (!lbLied->editing())
        renameEnded();
}

// An edit left with Escape commits nothing, so renamed_ is still false and the host hears nothing.
void ccLiedOptionen::renameEnded() {
    if (!renamed_)
        return;
    // Cleared before the signal, so that a host whose answer leads back here does not cause a
    // second report.
    renamed_ = false;
    emit changed(true);
}

bool ccLiedOptionen::keyDown(QKeyEvent* event) {
    if (!isInPresentationMode || !KeyPressed)
        return false;
    // A named local, so that it lasts until KeyPressed has returned.
    const cPresentation::KeyEventModifiers held(event->key(), event->modifiers());
    return KeyPressed(PresentationRules::keyText(event->key(), event->text()));
}

// Returning true keeps the key from the list; a key the host declines goes on to it as usual. Keys
// typed into an open name editor go to the editor first, not to the watched lists.
bool ccLiedOptionen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == lbLied || watched == lbBuecher) &&
        keyDown(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return SongOptionsPane::eventFilter(watched, event);
}

void ccLiedOptionen::keyPressEvent(QKeyEvent* event) {
    // Keys the lists left pass through here too; they were offered to the host already.
    if (hasFocus() && keyDown(event)) {
        event->accept();
        return;
    }
    SongOptionsPane::keyPressEvent(event);
}

SongOptionsPane* SongOptionsPaneFactory::create(QWidget* parent) {
    // The parent owns the pane; with a null parent the caller has to delete it.
    return new ccLiedOptionen(parent);
}
