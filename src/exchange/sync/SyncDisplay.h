#pragma once
// What the wizard's details panes show of a song: its titles one per line, its song-book
// entries one per line, and its change stamp rearranged for reading ("2010.12.24.9.5.0" reads
// "24.12.2010; 9:05,00").

#include <QString>

#include "library/cRareNode.h"

namespace SyncDisplay {

// The display name with every " / " on a line of its own; "" without a song.
QString titleBlock(const cFolie* song);
// The entry's song-book entries, one per line; "" when it has none.
QString bookBlock(const cRareNode& entry);
// Day, month, year "; " hour as stored, minute and second as numbers of at least two digits:
// "d.m.y; h:mm,ss". Missing fields are empty ("" reads "..; :00,00").
QString stamp(const QString& lastchanged);

// One song as a pane shows it. A song whose file has gone since it was listed shows what its
// entry still holds: the recorded file name, titles, books and id (no stamp).
struct Song {
    QString file;
    QString title;
    QString stamp;
    QString books;
    QString id;
};
Song of(const cRareNodePtr& entry);

} // namespace SyncDisplay
