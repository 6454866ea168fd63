#pragma once
// The song chooser `winRareInsert` as the song editor reaches it: opened in link mode for one
// editor, it offers the library's songs, and the song the user picks comes back to the editor
// as a link. The chooser refers to its editor guarded, and the editor closes its chooser when
// it closes itself, so the chooser never writes into an editor that is gone and the book
// filter always comes back.
//
// A seam (platform/Seam.h): the fallback logs the request and, as a chooser closing at once
// would, gives the editor its saved book filter back.

#include <QString>

#include "platform/Guarded.h"
#include "platform/Seam.h"

// What the chooser in link mode calls back on the editor that opened it.
class SongLinkTarget : public GuardedTarget {
public:
    virtual ~SongLinkTarget();
    // A picked song: a new link row with the display text (`cRareNode.gibname`), the file name
    // and the new-link mark; the song is marked unsaved and the book filter restored.
    virtual void addChosenLink(const QString& displayText, const QString& fileName) = 0;
    // `restoreBuechernachVerknRareSel`: App().auswahlbuecher gets back what it held before the
    // chooser opened. The chooser calls it whenever it closes in link mode.
    virtual void restoreBuechernachVerknRareSel() = 0;
};

class SongChooser : public Seam<SongChooser> {
public:
    virtual ~SongChooser();
    // Opens a new chooser in link mode for the editor (title "Lied auswählen", button
    // "Auswählen"), its book filter set from App().auswahlbuecher.
    virtual void openForLink(SongLinkTarget& editor) = 0;
    // Closes the choosers open for the editor; closing gives it its book filter back.
    virtual void closeForLink(SongLinkTarget& editor) = 0;

    static SongChooser& fallback();
};
