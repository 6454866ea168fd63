/*
 * Shows the start-up actions held in model_ as a coloured list and runs the one the user picks.
 * Each change of the model rebuilds the list, and each change of selection sets the explanation
 * page, the OK button and the row colours. Row numbers of the list and the model are used
 * interchangeably, so both must keep the same order. Two single-shot timers decide the window's
 * fate: one runs a lone row unseen, the other closes the window or brings it into view.
 */
#include "app/gui/winAction.h"
#include "widgets/SingleWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Paints each row on the colour of its priority; the selection shows only through the colour
// of "3" rows, so the warning colours stay visible.
class RowColourDelegate : public QStyledItemDelegate {
public:
    explicit RowColourDelegate(winAction* window) : QStyledItemDelegate(window), w_(window) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The colour goes down first and the selected state is removed, since the style would
        // otherwise paint its highlight over it.
        p->fillRect(option.rect, w_->cellBackground(index.row()));
        QStyleOptionViewItem o(option);
        o.state &= ~QStyle::State_Selected;
        o.backgroundBrush = Qt::NoBrush;
        o.palette.setColor(QPalette::Text, Qt::black);
        QStyledItemDelegate::paint(p, o, index);
    }

private:
    winAction* w_;
};

} // namespace

winAction* winAction::instance() {
    return SingleWindow<winAction>::instance([] { return new winAction; });
}

winAction* winAction::existing() {
    return SingleWindow<winAction>::existing();
}

winAction::winAction() : QWidget(nullptr, Qt::Window) {
    // Closing also destroys the window, so its pointer must not be kept past a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aktionen"));
    setFixedSize(292, 272);
    QFont f12 = font();
    f12.setPixelSize(12);

    lbAction = new QTreeWidget(this);
    lbAction->setGeometry(13, 14, 265, 119);
    lbAction->setFont(f12);
    lbAction->setColumnCount(3);
    lbAction->setHeaderHidden(true);
    lbAction->setRootIsDecorated(false);
    lbAction->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The hidden columns carry the priority and the action; rebuild() reads the action back to
    // restore the selection.
    lbAction->setColumnHidden(1, true);
    lbAction->setColumnHidden(2, true);
    lbAction->setItemDelegate(new RowColourDelegate(this));
    lbAction->viewport()->setAutoFillBackground(true);
    QPalette pal = lbAction->viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    lbAction->viewport()->setPalette(pal);
    connect(lbAction, &QTreeWidget::itemSelectionChanged, this, &winAction::lbAction_Change);
    connect(lbAction, &QTreeWidget::itemDoubleClicked, this, [this] { doAction(); });

    panelInfo = new QStackedWidget(this);
    panelInfo->setGeometry(5, 137, 281, 91);
    // Indexed by page number, so it needs one entry for each of the pages 0 to 5.
    const QSize sizes[] = {{266, 71}, {0, 0}, {265, 71}, {265, 78}, {266, 76}, {266, 62}};
    for (int page = 0; page <= 5; ++page) {
        auto* pageWidget = new QWidget(panelInfo);
        auto* label = new QLabel(StartupActions::explanation(page), pageWidget);
        label->setObjectName(QStringLiteral("explanation%1").arg(page));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f = font();
        f.setPixelSize(StartupActions::explanationSize(page));
        label->setFont(f);
        // Positions inside the page: the window's 13, 145 less the panel's 5, 137.
        label->setGeometry(8, 8, sizes[page].width(), sizes[page].height());
        panelInfo->addWidget(pageWidget);
    }
    panelInfo->setCurrentIndex(0);

    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(94, 235, 84, 20);
    pbCancel->setAutoDefault(false);
    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);

    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(194, 235, 84, 20);
    pbOK->setDefault(true);
    pbOK->setEnabled(false);
    connect(pbOK, &QPushButton::clicked, this, &winAction::doAction);

    // Started at the end of the constructor, whereas tiStart waits for startTiStart(). With 10 ms
    // against 300 ms, an early start lets a lone row run before the window would appear.
    ticlose = new QTimer(this);
    ticlose->setSingleShot(true);
    ticlose->setInterval(300);
    connect(ticlose, &QTimer::timeout, this, &winAction::ticlose_Action);
    tiStart = new QTimer(this);
    tiStart->setSingleShot(true);
    tiStart->setInterval(10);
    connect(tiStart, &QTimer::timeout, this, &winAction::tiStart_Action);

    connect(&model_, &StartupActions::changed, this, &winAction::rebuild);

    // Created out of view: a Show from the checks brings nothing on screen yet.
    move(-1000, -1000);
    ticlose->start();
}

// Before ticlose has fired this does nothing; afterwards it brings the window forward.
void winAction::Show() {
    if (onScreen_ && isVisible()) {
        raise();
        activateWindow();
    }
}

void winAction::startTiStart() {
    tiStart->start();
}

// Gives -1 for no selection and also for several selected rows, so callers treat both alike.
int winAction::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = lbAction->selectedItems();
    if (selected.size() != 1)
        return -1;
    return lbAction->indexOfTopLevelItem(selected.first());
}

// Remembers the selection by action instead of row number, because rows may have moved or gone.
void winAction::rebuild() {
    QStringList selectedActions;
    for (QTreeWidgetItem* item : lbAction->selectedItems())
        selectedActions << item->text(2);
    {
        // Without the block, clearing and refilling would call lbAction_Change() on a half-built
        // list; it runs once at the end instead.
        const QSignalBlocker block(lbAction);
        lbAction->clear();
        for (const ActionRow& row : model_.rows()) {
            auto* item = new QTreeWidgetItem(lbAction, {row.caption, row.priority, row.action});
            item->setSelected(selectedActions.contains(row.action));
        }
    }
    lbAction_Change();
}

void winAction::lbAction_Change() {
    const int row = selectedRow();
    if (row >= 0) {
        panelInfo->setCurrentIndex(
            qBound(0, StartupActions::pageFor(model_.rows()[row].action), panelInfo->count() - 1));
        pbOK->setEnabled(true);
    } else {
        panelInfo->setCurrentIndex(0);
        pbOK->setEnabled(false);
    }
    // A row's colour depends on it being the only selected one. Adding a second row to the
    // selection therefore recolours the first too, so the whole list is repainted.
    lbAction->viewport()->update();
}

QColor winAction::cellBackground(int row) const {
    if (row < 0 || row >= model_.count())
        return QColor(255, 255, 255);
    return StartupActions::background(model_.rows()[row].priority, row == selectedRow());
}

// An empty list ends the window here; a lone row is preselected, which enables OK through the
// selection signal.
void winAction::ticlose_Action() {
    if (model_.count() == 0) {
        close();
        return;
    }
    onScreen_ = true;
    move(150, 100);
    show();
    raise();
    if (model_.count() == 1)
        lbAction->topLevelItem(0)->setSelected(true);
}

// With two or more rows nothing runs by itself, and the choice is left to the user.
void winAction::tiStart_Action() {
    if (model_.count() != 1)
        return;
    lbAction->topLevelItem(0)->setSelected(true);
    doAction();
}

void winAction::doAction() {
    const int row = selectedRow();
    if (row >= 0)
        model_.doAction(row);
    finish();
}

void winAction::finish() {
    if (model_.count() == 0)
        close();
}

// Qt deletes the closed window only later, so a timer left running could still fire and show it
// again.
void winAction::closeEvent(QCloseEvent* event) {
    hide();
    ticlose->stop();
    tiStart->stop();
    event->accept();
}

void winAction::keyPressEvent(QKeyEvent* event) {
    // Qt honours a default button only inside a QDialog, and this is a plain QWidget, so the key
    // is passed to OK by hand.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && pbOK->isEnabled()) {
        pbOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
