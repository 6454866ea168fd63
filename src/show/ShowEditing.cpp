/*
 * Changes the item list of a show and keeps a running presentation on the item it displays.
 * insert, move and remove follow the same order: change the list, correct the presentation's
 * index, then clear issaved through changed(). duplicate goes through insert and so gets all of
 * this. The index corrections are plain arithmetic in afterInsert, afterMove and afterRemovals,
 * while editShowItem only opens an item's file and leaves the list alone.
 */
#include "show/ShowEditing.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "show/cShow.h"
#include "slides/LinkedFileLaunch.h"
#include "slides/cSLiedFolie.h"
#include "slides/csFileItem.h"
#include "song/cFolie.h"

EditedPresentation::~EditedPresentation() = default;

// The presentation may be null when none is running; the edits then touch only the list and the
// saved flag.
ShowEditing::ShowEditing(cShow& show, EditedPresentation* presentation)
    : show_(show), presentation_(presentation) {}

qint32 ShowEditing::insert(const cShowItemPtr& item, qint32 index) {
    // The upper bound is one past the last item, so an insert can append: with last index 2, a
    // request for 7 becomes 3.
    index = std::clamp(index, 0, show_.items_ubound() + 1);
    show_.items_insert(index, item);
    if (presentation_) {
        const qint32 current = presentation_->siNr();
        // The number is sent only when it changed, but the control window is refreshed either way
        // because the list itself did.
        if (const qint32 shifted = afterInsert(current, index); shifted != current)
            presentation_->updateSiNr(shifted);
        presentation_->aktuaControlWindow();
    }
    changed();
    return index;
}

qint32 ShowEditing::duplicate(qint32 index) {
    if (index < 0 || index > show_.items_ubound())
        return -1;
    // Copied before anything changes: a copy that throws leaves the show as it was.
    const cShowItemPtr copy = show_.items(index)->copy();
    return insert(copy, index + 1);
}

bool ShowEditing::move(qint32 from, qint32 to) {
    const qint32 last = show_.items_ubound();
    if (from < 0 || from > last || to < 0 || to > last || from == to)
        return false;
    // This pointer holds the item while it is out of the list between the removal and the
    // insertion.
    const cShowItemPtr item = show_.items(from);
    show_.items_remove(from);
    // The target is the final position, so it needs no correction for the removal: moving 1 to 4
    // among five items appends to the four that remain.
    show_.items_insert(to, item);
    if (presentation_) {
        if (const auto moved = afterMove(presentation_->siNr(), from, to))
            presentation_->updateSiNr(*moved);
        presentation_->aktuaControlWindow();
    }
    changed();
    return true;
}

int ShowEditing::remove(QList<qint32> indexes) {
    // Going from the highest index down keeps the lower ones valid. std::unique needs the sorted
    // order, and a duplicate left in would remove the neighbour that moved up.
    std::sort(indexes.begin(), indexes.end(), std::greater<qint32>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    QList<qint32> removed;
    for (qint32 index : indexes) {
        if (index < 0 || index > show_.items_ubound())
            continue;
        show_.items_remove(index);
        removed << index;
    }
    if (removed.isEmpty())
        return 0;
    if (presentation_) {
        const Removal r = afterRemovals(presentation_->siNr(), removed, show_.items_ubound());
        // When the displayed item is gone the presentation has to go to another one; otherwise the
        // same item stays up and only its number changes.
        if (r.currentRemoved) {
            presentation_->goToSi(r.index, -1, true);
        } else {
            presentation_->updateSiNr(r.index);
            presentation_->aktuaControlWindow();
        }
    }
    changed();
    return int(removed.size());
}

void ShowEditing::changed() {
    show_.issaved = false;
}

// Moving 0 to 2 turns current 0 into 2, 1 into 0 and 2 into 1; 3 lies outside the range and gives
// none.
std::optional<qint32> ShowEditing::afterMove(qint32 current, qint32 from, qint32 to) {
    if (current < std::min(from, to) || current > std::max(from, to))
        return std::nullopt;
    if (current == from)
        return to;
    if (current < from && to <= current)
        return current + 1;
    if (from < current && current <= to)
        return current - 1;
    return std::nullopt;
}

qint32 ShowEditing::afterInsert(qint32 current, qint32 position) {
    // An insertion exactly at the current position pushes the current item on: 2 becomes 3.
    return position <= current ? current + 1 : current;
}

ShowEditing::Removal ShowEditing::afterRemovals(qint32 current,
                                                const QList<qint32>& removedDescending,
                                                qint32 lastIndex) {
    Removal r;
    r.index = current;
    // The comparison uses the index as already lowered, so neighbours removed together are
    // followed down: current 4 with 4, 3, 0 removed goes 3, 2, 1.
    for (qint32 removed : removedDescending) {
        if (removed == r.index) {
            r.currentRemoved = true;
            --r.index;
        } else if (removed < r.index) {
            --r.index;
        }
    }
    // Keeps the result between before the first item and behind the last one, also when the show
    // has become empty.
    r.index = std::clamp(r.index, -1, lastIndex + 1);
    return r;
}

bool ShowEditing::opensForEditing(qint32 kind) {
    // These kinds must match the cases in editShowItem, which does nothing for others.
    return kind == cShowItem::SongKind || kind == cShowItem::FileKind;
}

void ShowEditing::editShowItem(const cShow* show, qint32 index) {
    if (!show || index < 0 || index > show->items_ubound())
        return;
    const cShowItemPtr item = show->items(index);
    switch (item->getType()) {
    case cShowItem::SongKind: {
        // value(0) gives a null pointer for an item without objects, so the cast yields null
        // instead of reading past the list.
        const auto song = std::dynamic_pointer_cast<cSLiedFolie>(item->objects.value(0));
        // A song that was not found when the show was read, or never saved, has no file.
        if (!song || song->folien.isEmpty() || !song->folien.first())
            break;
        const QString name = QFileInfo(song->folien.first()->file).fileName();
        if (!name.isEmpty())
            Constant::FolieEdit(name);
        break;
    }
    case cShowItem::FileKind: {
        const auto file = std::dynamic_pointer_cast<csFileItem>(item->objects.value(0));
        const QString path = file ? file->file() : QString();
        // An empty path must be tested first: it also stands for a null file, which the second
        // operand would dereference.
        if (path.isEmpty() ||
            LinkedFileLaunch::tryOpen(path, file->showFolder()) == LinkedFileLaunch::NotOpened)
            Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geöffnet werden."));
        break;
    }
    default:
        break;
    }
}
