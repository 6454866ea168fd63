/*
 * Rebuilds the list from nothing on each call; the widget owns the new rows and deletes them at
 * the next clear.
 */
#include "song/gui/BuchhinweisListbox.h"

#include <QTreeWidget>

#include "song/cFolie.h"

void fillBuchhinweisListbox(const cFolie& song, QTreeWidget& listbox) {
    listbox.clear();
    for (const auto& [book, number] : song.buchhinweisListRows())
        new QTreeWidgetItem(&listbox, QStringList{book, number});
}
