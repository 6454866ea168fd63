#pragma once
// What a drawing target (cDisplay) needs of the objects it belongs to. The output window,
// the presentation, the show item on screen and the editors implement these; tests use
// fakes (tests/support/FakeDisplayHosts.h). The display refers to all of them without owning
// them, through Guarded references: one that is destroyed while the display still names it
// reads as none from then on, so a closed window, an ended presentation or a deleted timer is
// never called.

#include <QPoint>
#include <QtGlobal>
#include <memory>

#include "platform/Guarded.h"

class cDisplay;
class MoviePlayerID;
class cTimingEntry;

// A timer of the output window: the single-shot timing timer of the next due timing entry
// (whose referer carries that entry's id) or the repeating redraw timer. cQtDisplayTimer is
// the implementation over a QTimer.
class cDisplayTimer : public GuardedTarget {
public:
    virtual ~cDisplayTimer();

    // Switches the timer off; a pending firing is dropped.
    virtual void switchOff() = 0;
    // Switches the timer off and on again for one firing after periodMs milliseconds.
    virtual void startSingleShot(int periodMs) = 0;
    // Switches the timer off and on again for a firing every periodMs milliseconds.
    virtual void startRepeating(int periodMs) = 0;
    virtual bool isActive() const = 0;
    // The id of the timing entry the timer is armed for; 0 when none.
    virtual qint32 referer() const = 0;
    virtual void setReferer(qint32 id) = 0;
};

// The show item on screen, as the timing table sees it.
class cTimedShowItem {
public:
    virtual ~cTimedShowItem();

    // Called when a timed step of the item fires, before the display moves the presentation
    // on: the item may store the entry of its next timed step in the display.
    virtual void timedAnimationForeward(const cTimingEntry& entry, qint32 rare,
                                        cDisplay& display) = 0;
    // The item's number of foils, the empty closing rare included when it has one.
    virtual qint32 gibAnzahlFolien() = 0;
    // What the automatic advance does at the end of the item: 0 "Stoppen", 1 "Von Vorne
    // beginnen", 2 "Zu nächstem ShowItem".
    virtual qint32 gibAutoSwitchEnd() const = 0;
};

// The running presentation, as the timing table sees it.
class cDisplayPresentation : public GuardedTarget {
public:
    virtual ~cDisplayPresentation();

    // The show item on screen, or none.
    virtual std::shared_ptr<cTimedShowItem> getCurrentSI() = 0;
    // The rare on screen within the current item, from 0; -1 before the first.
    virtual qint32 rareNr() const = 0;
    // The number of the item on screen.
    virtual qint32 siNr() const = 0;
    // Redraws the output through its display.
    virtual void aktuaScreen() = 0;
    virtual void getNextRareItem(bool automatic, qint32 delta) = 0;
    virtual void goToSi(qint32 itemNr, qint32 rare, bool backwards) = 0;
    virtual void getNextSi(bool backwards, qint32 rare) = 0;
};

// A window that hosts a movie player: the output window (cDisplay::win) or the show
// preparation window (cDisplay::winVorb). The one way to the window's player: movie objects
// load, place and show it, the clean-up of an item empties and hides it.
class cMoviePlayerHost : public GuardedTarget {
public:
    virtual ~cMoviePlayerHost();

    // The window's `theMoviePlayer`; nullptr when it has none.
    virtual MoviePlayerID* theMoviePlayer() = 0;
    // The top left corner of the layout canvas `cvPreview` in the window's coordinates (the
    // show preparation window places its player over the canvas); the output window: (0, 0).
    virtual QPoint cvPreviewOrigin() const { return {}; }
};
