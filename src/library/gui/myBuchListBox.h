#pragma once
// The song-book filter of the main window and the song-insert window: "Alle (n Bücher)" and
// every book of App().buecher; the selection is shared through App().auswahlbuecher.
// `auswahl` turns true the first time the list holds a selection of book rows; until then
// the windows let every song pass without asking.

#include "library/gui/FilterListBox.h"

class cRareNode;

class myBuchListBox : public FilterListBox {
    Q_OBJECT
public:
    explicit myBuchListBox(QWidget* parent = nullptr);

    bool auswahl = false;

    // The main window's test: exact book names of the entry.
    bool folieinbuch(const cRareNode& entry) const;
    // The song-insert window's test on a song's book names joined by " / ": a search for the
    // selected names inside that text, so "Lob" lets "Lobpreis" pass.
    bool folieInBuch(const QString& books) const;
    bool fibuch(const QString& books, qint32 row) const;

protected:
    void selectionStored() override { isAuswahl(); }

private:
    void isAuswahl();
};
