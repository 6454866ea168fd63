#pragma once
// The category filter of the main window and the song-insert window: "Alle (n Kategorien)"
// and every category of App().kategorien whatever its level; the selection is shared
// through App().auswahlkategorien. Several selected categories combine with "or".

#include "library/gui/FilterListBox.h"

class cRareNode;

class myKategorienListBox : public FilterListBox {
    Q_OBJECT
public:
    explicit myKategorienListBox(QWidget* parent = nullptr);

    // The main window's test: whole category names of the entry.
    bool folieinkategorie(const cRareNode& entry) const;
    // The song-insert window's test on a song's categories joined by " / " (substring).
    bool folieInKategorie(const QString& text) const;
    bool fiKat(const QString& text, qint32 row) const;
};
