#pragma once
// The open show preparation windows, frontmost first, and the making of new ones: the one way
// the main window, the menus and the other windows reach winSVorb. A seam (platform/Seam.h):
// the fallback lists no window, logs the request and makes none.

#include <QList>

#include "platform/Seam.h"
#include "show/ShowPreparationWindow.h"

class ShowWindows : public Seam<ShowWindows> {
public:
    virtual ~ShowWindows();
    // A snapshot of the open show preparation windows in the program's window order, the
    // frontmost first. Callers that act on them later keep guarded references (windowObject).
    virtual QList<ShowPreparationWindow*> frontToBack() = 0;
    // `neu`: a new window, shown, editing a new empty show. Null when no window could be made;
    // creating one can throw, which callers that must say so catch.
    virtual ShowPreparationWindow* neu() = 0;
    // `open`: a new window that asks for a show file and opens it, or closes itself when the
    // user cancels. Null when no window could be made; creating one can throw.
    virtual ShowPreparationWindow* open() = 0;

    static ShowWindows& fallback();
};
