/*
 * Keeps the tree's rows, the cached FilterRow list and the shared selection behind selection_ in
 * step. A user's change goes from onSelectionChanged through setSelection into the shared list,
 * then to the selectionStored hook and Change. aktua stores first, then rebuilds and reselects
 * with initializing set, so that neither step stores or signals. A subclass has to call fill
 * before getSelection, because the selection is applied to rows that exist.
 */
#include "library/gui/FilterListBox.h"

#include <QHeaderView>

FilterListBox::FilterListBox(const QString& heading, const QString& noun,
                             std::function<QStringList()> names,
                             std::function<QStringList&()> selection, QWidget* parent)
    : QTreeWidget(parent), noun_(noun), names_(std::move(names)), selection_(std::move(selection)) {
    setColumnCount(2);
    setHeaderLabels({heading, QString()});
    setColumnHidden(1, true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &FilterListBox::onSelectionChanged);
}

void FilterListBox::followLibrary(void (LibraryNames::*added)()) {
    refill_.setSingleShot(true);
    refill_.setInterval(0);
    connect(&refill_, &QTimer::timeout, this, &FilterListBox::aktua);
    // Starting a running timer restarts it, so several names added in one go lead to one refill.
    connect(&LibraryNames::instance(), added, &refill_, qOverload<>(&QTimer::start));
}

void FilterListBox::fill() {
    initializing = true;
    rowsValid_ = false;
    clear();
    for (const FilterRow& row : FilterListRules::fill(names_(), noun_))
        new QTreeWidgetItem(this, QStringList{row.text, row.marker});
    rowsValid_ = false;
    initializing = false;
}

QList<FilterRow> FilterListBox::rowSnapshot() const {
    // The count check catches rows added or removed without a selection change.
    if (rowsValid_ && rows_.size() == topLevelItemCount())
        return rows_;
    rows_.clear();
    rows_.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        rows_.append(FilterRow{item->text(0), item->text(1), item->isSelected()});
    }
    rowsValid_ = true;
    return rows_;
}

void FilterListBox::setSelection() {
    selection_() = FilterListRules::storedSelection(rowSnapshot());
}

void FilterListBox::getSelection() {
    initializing = true;
    QList<FilterRow> rows = rowSnapshot();
    FilterListRules::applySelection(rows, selection_());
    for (int i = 0; i < rows.size(); ++i)
        topLevelItem(i)->setSelected(rows[i].selected);
    initializing = false;
}

void FilterListBox::aktua() {
    // Has to come before fill, whose clear() drops the rows and their selected state.
    setSelection();
    fill();
    getSelection();
}

void FilterListBox::onSelectionChanged() {
    // Every change of the selection comes here, also those made by code.
    rowsValid_ = false;
    if (initializing)
        return;
    setSelection();
    selectionStored();
    emit Change();
}
