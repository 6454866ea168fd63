#pragma once
// The book-entry conversion without its window: walks a chain of library entries of songs
// in the older file format, shows each song's titles and its one-text book entry, proposes
// a book name and number split from it, and on "Weiter" writes them as the song's first
// book entry, gives the song a new id and saves it (which rewrites the file as XML).
//
// A song that cannot be had (no entry, the file cannot be read) or that was not read
// completely is skipped with a beep and never saved, as is a song whose save fails, so one
// bad file never stops the run and never loses what the file holds.

#include <QString>

#include "library/abcftnList.h"
#include "song/cFolie.h"

class BuchConvertView {
public:
    virtual ~BuchConvertView();
    // Window title, the titles one per line, and the old entry.
    virtual void showSong(const QString& title, const QString& titles, const QString& oldEntry) = 0;
    virtual void setFields(const QString& book, const QString& number) = 0;
    virtual void beep() = 0;
    virtual void closeWindow() = 0;
};

class BuchConvertRun {
public:
    explicit BuchConvertRun(BuchConvertView& view) : view_(view) {}

    abcftnListPtr liste; // the node of the song now shown
    cFoliePtr folie;     // the song now shown
    qint32 counttotal = 0;
    qint32 countaktuell = 0;

    // Starts a run over the chain, or splices it in behind the song now shown. The chain
    // must share no node with the run under way.
    void begin(const abcftnListPtr& first);
    // Shows the song of the current node, skipping those that give no complete song.
    void showNext();
    void vorschlagen();
    // "Weiter": stores the entry, saves, goes on; nothing while no song is shown.
    void weiter(const QString& book, const QString& number);
    // "Später Konvertieren".
    void spaeter();

    // True once the run has closed its window.
    bool finished() const { return finished_; }

    static QString oldEntry(const cFolie& song);

private:
    void finish();

    BuchConvertView& view_;
    bool finished_ = false;
};
