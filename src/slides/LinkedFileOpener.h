#pragma once
// How a linked file reaches the desktop: a seam (platform/Seam.h). The wiring installs an
// opener that hands the file to the desktop's program for it (never a shell); tests install a
// recording fake. The fallback does not open the file, it only logs it.

#include <QString>

#include "platform/Seam.h"

class LinkedFileOpener : public Seam<LinkedFileOpener> {
public:
    virtual ~LinkedFileOpener();

    // Opens the file (an absolute path) with the desktop's program; false when that failed.
    virtual bool openFile(const QString& path) = 0;

    static LinkedFileOpener& fallback();
};

// The running presentation as a linked file sees it: before the file opens, the presentation
// may hide its windows and offer a small window that brings them back. Implemented by the
// presentation beside cDisplayPresentation.
class cFileHidingPresentation {
public:
    virtual ~cFileHidingPresentation();

    virtual void fileHideWins() = 0;
};
