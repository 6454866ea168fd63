#pragma once
// What the title dialog needs of the window that opened it: the song editor (its titles list
// `lbTitel`, its changed mark and the new-song sequence) or the single-song import window (its
// own titles list). The dialog hands its answer over and closes; the caller decides what
// follows. Tests fake it.

#include <QString>

class TitleCaller {
public:
    virtual ~TitleCaller();

    // OK: `neu` appends `text` as the last title, else it replaces title `row`. `neueFolie` says
    // whether the dialog is a step of the new-song sequence. Called after the dialog closed.
    virtual void titleAccepted(const QString& text, bool neu, int row, bool neueFolie) = 0;
    // Abbrechen or the dialog closed otherwise. Called after the dialog closed.
    virtual void titleCancelled(bool neueFolie) = 0;
};
