#pragma once
// How a linked file reaches the desktop: the gui installs an opener at start that hands the
// file to the desktop's program for it (never a shell); tests install a recording fake.
// With nothing installed a file is not opened, only logged.

#include <QString>

class LinkedFileOpener {
public:
    virtual ~LinkedFileOpener();

    // Opens the file (an absolute path) with the desktop's program; false when that failed.
    virtual bool openFile(const QString& path) = 0;

    // The installed opener, or nullptr.
    static LinkedFileOpener* current();
    // Not owned. nullptr removes it.
    static void install(LinkedFileOpener* opener);
};

// The running presentation as a linked file sees it: before the file opens, the presentation
// may hide its windows and offer a small window that brings them back. Implemented by the
// presentation beside cDisplayPresentation.
class cFileHidingPresentation {
public:
    virtual ~cFileHidingPresentation();

    virtual void fileHideWins() = 0;
};
