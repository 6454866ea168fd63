/*
 * Replaces the list's content with one row for each book and number pair of the entry.
 */
#include "library/gui/RareNodeBuchhinweisListbox.h"

#include <QTreeWidget>

#include "library/cRareNode.h"

void fillBuchhinweisListbox(const cRareNode& entry, QTreeWidget& listbox) {
    listbox.clear();
    for (const auto& [book, number] : entry.buchhinweisListRows())
        new QTreeWidgetItem(&listbox, QStringList{book, number});
}
