#pragma once
// What the language and category dialogs need of a song editor: rebuilding its language
// popup with a language selected, the language of the song it edits, and rebuilding its
// category check list. The song editor implements it; tests fake it.

#include <QString>

class SongEditorLibraryHooks {
public:
    virtual ~SongEditorLibraryHooks();
    // `spracheaktua`: the keys of App().sprachen in order, then "Andere...", the row of
    // `name` selected (the first row when none equals it).
    virtual void spracheaktua(const QString& name) = 0;
    // The language of the song the editor edits (`rare.sprache`).
    virtual QString rareSprache() const = 0;
    // `lbKategorienAktua`: rebuilds the check list when `force` or App().kategorieaktua.
    virtual void lbKategorienAktua(bool force) = 0;
};
