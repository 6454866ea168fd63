#pragma once
// What the song-book entry dialog needs of the window that opened it: its two-column book
// list `lbBuch` (column 0 the book, "** Kein Buch **" for none; column 1 the number) and,
// for a song editor, its changed mark and its timer `tiStart` that continues the new-song
// sequence. The song editor and the single-song import window implement it; tests fake it.

#include <QString>

#include "platform/WeakObserver.h"

class BookEntryCaller {
public:
    enum class Kind { SongEditor, ImportSingle, Other };

    virtual ~BookEntryCaller();

    virtual Kind bookEntryCallerKind() const = 0;
    virtual int lbBuchRowCount() const = 0;
    // Column 0 or 1 of the row; "" for a row or column outside the list.
    virtual QString lbBuchCell(int row, int column) const = 0;
    virtual void lbBuchSetRow(int row, const QString& book, const QString& number) = 0;
    virtual void lbBuchAppendRow(const QString& book, const QString& number) = 0;
    // Song editor only: `Saved(false)` marks the song as changed.
    virtual void Saved(bool saved);
    // Song editor only: starts `tiStart` once.
    virtual void startTiStart();

    // Ends with the caller, so that a dialog it opened notices when it is gone.
    const LifeToken& bookEntryLife() const { return life_; }

private:
    LifeToken life_;
};
