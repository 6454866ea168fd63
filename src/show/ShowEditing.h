#pragma once
// Inserting, moving, duplicating and removing the items of a show, the one way every window
// changes a show's item list: the show window, the control window's drag reorder and the song
// chooser. While a presentation of the show runs, it stays on the item it shows: its current
// item index (siNr: -2 the black screen before the start, -1 before the first item, the item
// indexes, the last index + 1 behind the last item) follows the item, and the control window's
// lists are rebuilt; nothing is redrawn unless the shown item itself was removed. Every change
// marks the show unsaved. The windows rebuild their own lists afterwards.
//
// Also "Folie bearbeiten": opening the source of one item, the same from every window.

#include <QList>
#include <optional>

#include "show/cShowItem.h"

class cShow;

// The running presentation of an edited show, as the editing keeps it on its item.
class EditedPresentation {
public:
    virtual ~EditedPresentation();
    virtual qint32 siNr() const = 0;
    // Takes the shown item's new index; nothing is redrawn.
    virtual void updateSiNr(qint32 item) = 0;
    // Leaves the current item for `item` at `rare` (-1: its first step, or its last with
    // `atEnd`).
    virtual void goToSi(qint32 item, qint32 rare, bool atEnd) = 0;
    // Rebuilds the control window's item list and note, when there is a control window.
    virtual void aktuaControlWindow() = 0;
};

class ShowEditing {
public:
    // `presentation` is null while no presentation of the show runs.
    ShowEditing(cShow& show, EditedPresentation* presentation);

    // Inserts `item` before index `index`, which is held to 0 .. the item count; returns the
    // index the item stands at. An insertion at or before the shown item moves its index on.
    qint32 insert(const cShowItemPtr& item, qint32 index);
    // Inserts a deep copy of item `index` right behind it; returns the copy's index, or -1
    // (nothing changed) when there is no such item. A failing copy changes nothing either.
    qint32 duplicate(qint32 index);
    // Moves item `from` to index `to`: the items between move one place towards `from`. False,
    // with nothing changed, when either is no item index or both are the same.
    bool move(qint32 from, qint32 to);
    // Removes the items at `indexes` (in any order; indexes of no item are passed over) and
    // returns how many went. When the shown item is among them, the presentation goes to the
    // item that stood before it, at its last step, which draws it.
    int remove(QList<qint32> indexes);

    // The rules behind the above, on the current index alone.
    // The item at `from` moved to `to`: the new index, or none when the current item is not
    // touched by the move. The same holds for the shown rare when the rares of the shown item
    // are reordered.
    static std::optional<qint32> afterMove(qint32 current, qint32 from, qint32 to);
    // An item was inserted at `position`.
    static qint32 afterInsert(qint32 current, qint32 position);
    struct Removal {
        qint32 index = -1;
        // The current item itself was removed: the presentation goes to `index` (the item before
        // it, at its last step) instead of only taking the number over.
        bool currentRemoved = false;
    };
    // Items were removed, given from the last to the first (the order they are removed in);
    // `lastIndex` is the show's last item index after the removals.
    static Removal afterRemovals(qint32 current, const QList<qint32>& removedDescending,
                                 qint32 lastIndex);

    // "Folie bearbeiten" for item `index` of `show`: a song item's first song goes to the song
    // editor (Constant::FolieEdit; a song without a file gives nothing to open), a linked file
    // to the desktop, asking first for one that can run code. A linked file that is missing or
    // that the desktop does not take is reported: "Die Datei konnte nicht geöffnet werden.";
    // declining the question is not. No item, or an item of another kind: nothing happens.
    // Neither the show nor a presentation changes.
    static void editShowItem(const cShow* show, qint32 index);
    // Whether "Folie bearbeiten" can open an item of this kind: a song (in the song editor) or
    // a linked file (in its program); the other kinds are edited in the window's own panes.
    static bool opensForEditing(qint32 kind);

private:
    void changed();

    cShow& show_;
    EditedPresentation* presentation_;
};
