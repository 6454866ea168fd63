#pragma once
// What the song-options pane shows of a song item and the one change it makes to it: the
// label of the order in use and the switch of the item's song rare to a linked song of the
// library. The switch is the same wherever it starts (the pane's menu, the presentation's
// key "F", the linked-song dialog): the library's own song object takes the first place of
// the rare's song list, the rare drops its layout and the item tells its observers. The
// show's saved state is left as it was, the song file and the library are not touched.

#include <QList>
#include <QString>

class cFolie;
class cShowItem;
class cSLiedFolie;

namespace SongOptionsRules {

// The text beside "Reihenfolge:": "Standard" while the rare shows its song's order, else its
// own order's entries joined by ", ", each as the key of that strophe of the first song (an
// empty entry as "1", a strophe without key or number as an empty piece), or, without a song,
// as the entry's number plus one. An empty own order gives an empty label.
QString orderLabel(const cSLiedFolie& rare);

// Puts the library's song `fileName` (a key of App().folien) in the first place of the
// rare's song list, drops the rare's layout and reports the change of `item` to its
// observers. Nothing happens, and false is returned, when the name is not in the library,
// the library cannot load its song or the rare holds no song; true after the switch.
bool switchSong(cShowItem& item, cSLiedFolie& rare, const QString& fileName);

// One row of the linked-song dialog: one title of one linked song.
struct LinkedSongRow {
    QString file;     // the linked song's file name, the key of the switch
    QString title;    // the title, or the file name for a song without titles
    QString language; // its `sprache`
    QString books;    // every book entry, " / " joined
};
struct LinkedSongRows {
    QList<LinkedSongRow> rows;
    int failures = 0; // links whose file could not be read; each is in the error list
};
// The rows for the song's links in stored order, each read from its file in the songs folder
// (not from the library index). A link that is no plain name of that folder reads no file and
// counts as a failure like a missing one.
LinkedSongRows linkedSongRows(const cFolie& song);

} // namespace SongOptionsRules
