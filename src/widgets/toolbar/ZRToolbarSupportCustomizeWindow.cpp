/*
 * Builds a sheet with two item lists, a mode popup and buttons, and passes each edit straight to
 * the toolbar it holds. Adding and removing change the bar, update it and refill both lists from
 * it, while a drag changes only the bar, because the list has moved its own row. The loading flag
 * keeps a popup set by the program from being taken for the user's choice.
 */
#include "widgets/toolbar/ZRToolbarSupportCustomizeWindow.h"
#include "widgets/Controls.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "widgets/FlatDragList.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

QListWidget* makeList(QWidget* parent, int x, int y, bool reorder) {
    auto* list = new QListWidget(parent);
    list->setGeometry(x, y, 215, 230);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setIconSize(QSize(16, 16));
    Controls::setPixelSize(list, 12);
    // Rows 18 px high, the text 5 px in.
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: 18px; padding-left: 5px; }"));
    if (reorder) {
        FlatDragList::make(list);
    } else {
        list->setDragDropMode(QAbstractItemView::NoDragDrop);
    }
    return list;
}

} // namespace

// A null bar is accepted: the sheet then has no parent, its lists stay empty and the handlers
// return early.
ZRToolbarSupportCustomizeWindow::ZRToolbarSupportCustomizeWindow(ZRToolbar* bar)
    : QDialog(bar ? bar->window() : nullptr, Qt::Sheet) {
    // The sheet's layout title is "Untitled"; a window on Linux shows its title, so it says what
    // the sheet is for.
    setWindowTitle(QStringLiteral("Toolbar anpassen"));
    resize(558, 331);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    StaticText1 = new QLabel(QStringLiteral("Toolbar anpassen:"), this);
    StaticText1->setGeometry(9, 11, 477, 20);
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);

    ToolList = makeList(this, 323, 35, true);

    ModePopup = new QComboBox(this);
    ModePopup->setGeometry(273, 289, 165, 20);
    // The row index is the display mode.
    ModePopup->addItems({QStringLiteral("Symbole und Text"), QStringLiteral("Symbole"),
                         QStringLiteral("Kleine Symbole und Text"),
                         QStringLiteral("Kleine Symbole"), QStringLiteral("Nur Text")});

    StaticText2 = new QLabel(QStringLiteral("Anzeige:"), this);
    StaticText2->setGeometry(138, 290, 123, 20);
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    SaveButton = Controls::pushButton(this, QStringLiteral("OK"), {458, 289, 80, 20},
                                      {.pixelSize = 0, .autoDefault = false});
    // Return presses the default button. The other buttons ask for autoDefault false, since an
    // auto-default button takes over that role while it has the focus.
    SaveButton->setDefault(true);

    HiddenToolList = makeList(this, 21, 37, false);

    AddButton = Controls::pushButton(this, QStringLiteral(">>"), {244, 119, 72, 20},
                                     {.pixelSize = 10, .autoDefault = false});
    RemoveButton = Controls::pushButton(this, QStringLiteral("<<"), {244, 148, 72, 20},
                                        {.pixelSize = 10, .autoDefault = false});

    // Each button is enabled exactly while its list has a selected row.
    const auto bind = [](QListWidget* list, QPushButton* button) {
        // The signal comes only with a change of selection, so the starting state is set by hand.
        button->setEnabled(false);
        connect(list, &QListWidget::itemSelectionChanged, button,
                [list, button] { button->setEnabled(!list->selectedItems().isEmpty()); });
    };
    bind(HiddenToolList, AddButton);
    bind(ToolList, RemoveButton);

    connect(ModePopup, &QComboBox::currentIndexChanged, this,
            &ZRToolbarSupportCustomizeWindow::modeChosen);
    connect(AddButton, &QPushButton::clicked, this, &ZRToolbarSupportCustomizeWindow::addClicked);
    connect(RemoveButton, &QPushButton::clicked, this,
            &ZRToolbarSupportCustomizeWindow::removeClicked);
    connect(SaveButton, &QPushButton::clicked, this, &QDialog::accept);
    // Dragging row 1 below row 3 reports start 1 and row 4, so the bar's item goes to 3; dragging
    // row 3 to the top reports row 0, which is passed on as it is. Refilling a list clears and
    // inserts rows but moves none, so it does not end up here.
    connect(ToolList->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                // `row` counts before the move; the row lands one higher when it moves down.
                DragReorderRows(start, row > start ? row - 1 : row);
            });
    // finished follows accept and reject alike. The bar may have been deleted while the sheet was
    // open, which the QPointer shows as null.
    connect(this, &QDialog::finished, this, [this] {
        if (toolbar)
            toolbar->Update();
    });

    LoadToolbar(bar);
}

void ZRToolbarSupportCustomizeWindow::ShowModalWithin() {
    // Must be set before exec, which would otherwise make the dialog application-modal.
    setWindowModality(Qt::WindowModal);
    exec();
}

// Makes one row per item in the given order, so a row number is also the item's index in the bar's
// list. The click handlers rely on this when they pass currentRow to the bar.
void ZRToolbarSupportCustomizeWindow::fillList(QListWidget* list,
                                               const QList<std::shared_ptr<ZRToolBarItem>>& items) {
    // One repaint for the whole list, not one per row.
    list->setUpdatesEnabled(false);
    list->clear();
    for (const std::shared_ptr<ZRToolBarItem>& item : items)
        new QListWidgetItem(QIcon(QPixmap::fromImage(item->Icon(true))), item->Caption(), list);
    // The click handlers read the current row and the buttons follow the selection, so both are
    // reset.
    list->setCurrentRow(-1);
    list->clearSelection();
    list->setUpdatesEnabled(true);
}

void ZRToolbarSupportCustomizeWindow::LoadToolbar(ZRToolbar* bar) {
    toolbar = bar;
    if (!bar)
        return;
    // setCurrentIndex emits currentIndexChanged, and without the flag modeChosen would set the
    // mode again; for a bar in mode -1 it would set LastMode.
    loading = true;
    // Mode -1 has no row in the popup, so LastMode stands in for it.
    ModePopup->setCurrentIndex(bar->Mode() == -1 ? bar->LastMode() : bar->Mode());
    loading = false;
    fillList(ToolList, bar->Items);
    fillList(HiddenToolList, bar->HiddenItems);
}

void ZRToolbarSupportCustomizeWindow::DragReorderRows(int from, int newPosition) {
    if (!toolbar)
        return;
    toolbar->SwapItemPositions(from, newPosition);
    toolbar->Update();
    Modified = true;
}

void ZRToolbarSupportCustomizeWindow::addClicked() {
    if (!toolbar)
        return;
    // The row has to be read before LoadToolbar, which resets it to -1.
    toolbar->ShowItem(HiddenToolList->currentRow());
    toolbar->Update();
    LoadToolbar(toolbar);
    Modified = true;
}

void ZRToolbarSupportCustomizeWindow::removeClicked() {
    if (!toolbar)
        return;
    toolbar->HideItem(ToolList->currentRow());
    toolbar->Update();
    LoadToolbar(toolbar);
    Modified = true;
}

void ZRToolbarSupportCustomizeWindow::modeChosen(int row) {
    // A combo box reports row -1 when it loses its current entry, and that is no display mode to
    // choose.
    if (loading || !toolbar || row < 0)
        return;
    toolbar->setMode(row);
}

void ZRToolbarSupportCustomizeWindow::keyPressEvent(QKeyEvent* event) {
    // No button has the cancel role.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject the sheet on Escape, so the key ends here; other keys go on to
        // QDialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
