#pragma once
// The main window's song list: `aktuaFoils` rebuilds its rows from the library index after
// a change of the library, the search text or the filters, keeps the selection on the song
// that was selected and writes the song count. The rows are the model a list view shows.
//
// What the search text lists:
//   - empty key (empty text, or only blanks, punctuation and letters the key drops): every
//     song that passes the filters;
//   - a number (an optional sign and digits only, "12", "+12"): the songs with a book entry
//     whose number text starts with that number ("12b" is 12), then the songs whose full
//     text holds its digits; a negative number ("-3") is searched as the text "3";
//   - any other text ("1.5" too, whose key is "15"): the songs with a title holding its key,
//     then the songs whose full text holds it.
// A song is listed once and counted once, with one row per title; a song without titles is
// counted but has no row. The rows are sorted by the model's sort column; before one is
// set they keep the order above (library order within each pass).
//
// A text search that extends the previous one (its key holds the previous key, over the same
// index) looks only at the songs that held the previous key: a keystroke that narrows a broad
// search searches only what is left. Number searches and a changed library search everything.
//
// The rebuild runs to its end without yielding to the event loop. A call made while it runs
// (from the window's handlers of the selection it sets, or from a message box) asks for one
// more rebuild when it ends. An error is shown with the step it happened in; the list is then
// rebuilt at the next call, whoever makes it.

#include <QString>
#include <vector>

#include "mainwindow/SongListModel.h"
#include "mainwindow/SongSearchIndex.h"
#include "mainwindow/SongTextPasses.h"

class SongListHost;

class SongList {
public:
    explicit SongList(SongListHost& host);

    // Set by every caller that changed the library or the filters, before calling aktuaFoils;
    // cleared by a rebuild that ends without error.
    bool sthchanged = false;
    // Set by the search field when only its text changed. Such a rebuild looks over the
    // library for changes only when its revision moved since the index was last brought in
    // step (a keystroke then costs the search only): every write of a library entry or of the
    // song dictionary raises it (see SongChanges).
    bool searchChanged = false;
    // True while aktuaFoils runs: the filter lists' change handlers then start no rebuild.
    bool aktualisiere = false;

    // Rebuilds the rows when sthchanged or searchChanged is set.
    void aktuaFoils();

    // The number of songs the last rebuild listed (k of the count text).
    qint32 listed() const { return listed_; }

    SongListModel& model() { return model_; }
    const SongListModel& model() const { return model_; }
    const SongSearchIndex& index() const { return index_; }

    // "237 Folien", "12/237 Folien", "1 Folie", "0/1 Folie".
    static QString countText(qint32 listed, qint32 total);

    // How a search text is searched: the key, and the number when it is one.
    struct Search {
        QByteArray key;
        bool number = false;
        double value = 0;
    };
    static Search parseSearch(const QString& text);

private:
    // One rebuild; false after an error.
    bool rebuild();
    void restoreSelection(int oldRow, const QString& oldName, int& step);

    SongListHost& host_;
    SongListModel model_;
    SongSearchIndex index_;
    // The last text search, for the next keystroke to narrow from.
    SongTextPasses::Holders holdersOf_;
    SongTextPasses::Marks marks_;
    // Whether the index was brought in step with the library once, and the library's
    // revision then.
    bool indexSynced_ = false;
    struct LibraryRevision {
        quint64 entries = 0;
        quint64 dictionary = 0;
        bool operator==(const LibraryRevision&) const = default;
    };
    LibraryRevision seenLibrary_;
    bool again_ = false;
    qint32 listed_ = 0;
};
