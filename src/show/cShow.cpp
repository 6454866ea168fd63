/*
 * Keeps the item list and the show's observer links in step. Items should enter and leave through
 * items_append, items_insert and items_remove, which also register or deregister the show. An
 * item's change arrives in objectUpdated and goes on to the show's observers; song and text-style
 * changes travel the other way, from show to items.
 */
#include "show/cShow.h"

#include <QFileInfo>

#include "library/SongChanges.h"
#include "platform/Exceptions.h"

cShow::cShow() : vorl(std::make_shared<cSVorlage>()) {
    // songWatch_ is the connection's context object: its destruction ends the connection, so the
    // lambda cannot run on a destroyed show.
    QObject::connect(&SongChanges::instance(), &SongChanges::songTaken, &songWatch_,
                     [this](const QString& songFile) { updateChangedRare(songFile); });
}

cShow::~cShow() {
    for (const auto& item : int_items)
        if (item)
            item->aktuaNotificationRemove(this);
}

QString cShow::gibTitel() const {
    if (file.isEmpty())
        return importedoldversion ? QFileInfo(importedFrom).fileName() : QString();
    // A file that is set but gone from disk gives an empty title.
    const QFileInfo info(file);
    return info.exists() ? info.fileName() : QString();
}

QString cShow::filename() const {
    return file.isEmpty() ? QString() : QFileInfo(file).fileName();
}

void cShow::close() {
    file.clear();
}

void cShow::updateChangedRare(const QString& fileName) {
    // Iterates over a copy, because an item's reaction might change int_items.
    for (const auto& item : QList<cShowItemPtr>(int_items))
        item->updateChangedRare(fileName);
}

void cShow::updatedStyle() {
    for (const auto& item : QList<cShowItemPtr>(int_items))
        item->updatedStyle();
}

cShowItemPtr cShow::items(qint32 index) const {
    return checkedAt(int_items, index);
}

qint32 cShow::items_ubound() const {
    return items_ubound_value;
}

// items_ubound returns this stored value, so it must be refreshed after every change of the list.
void cShow::refreshUbound() {
    items_ubound_value = qint32(int_items.size()) - 1;
}

void cShow::items_append(const cShowItemPtr& item) {
    checkedDeref(item).AktuaNotificationAdd(this);
    int_items.append(item);
    refreshUbound();
}

void cShow::items_insert(qint32 index, const cShowItemPtr& item) {
    if (index < 0 || index > int_items.size())
        throw OutOfBoundsException(
            QStringLiteral("Index %1 außerhalb von 0..%2").arg(index).arg(int_items.size()));
    checkedDeref(item).AktuaNotificationAdd(this);
    int_items.insert(index, item);
    refreshUbound();
}

void cShow::items_remove(qint32 index) {
    if (index >= 0 && index < int_items.size()) {
        // Deregisters first, since the list may hold the last reference to the item.
        int_items[index]->aktuaNotificationRemove(this);
        int_items.removeAt(index);
    }
    refreshUbound();
}

void cShow::objectUpdated(csAktuaNotifier*) {
    aktuaChange();
}
