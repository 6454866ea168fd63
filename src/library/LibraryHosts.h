#pragma once
// What the library's loading needs of the main window and the start-up actions: the song
// list's change flag and rebuild, its refresh timer, and the offer to convert songs of the
// older file format. A seam (platform/Seam.h) whose fallback does nothing.

#include "platform/Seam.h"

class LibraryWindowHost : public Seam<LibraryWindowHost> {
public:
    virtual ~LibraryWindowHost();
    // main.sthchanged := true: the song list is rebuilt at the next aktuaFoils.
    virtual void setSthchanged() = 0;
    // main.aktuaFoils: rebuilds the song list (and the filter lists whose flags are set).
    virtual void aktuaFoils() = 0;
    // Starts main.tiRefresh once; when it fires the song list is rebuilt.
    virtual void startRefresh() = 0;
    // activation.XMLConvert: offers the conversion of songs of the older file format.
    virtual void XMLConvert() = 0;

    static LibraryWindowHost& fallback();
};
