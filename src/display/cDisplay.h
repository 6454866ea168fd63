#pragma once
// The drawing target of every draw: the graphics to draw into, the windows and the
// presentation the drawing belongs to, the presentation's draw mode with its freeze and
// preview flags, and the timing table of the show item on screen with the single-shot timer
// that fires its next due entry.
//
// Made by the output window of a presentation (both layers on the output picture, `win`,
// `pres` and both timers set: the only display whose table ever fires), the show control
// window's preview (no timers, `isPreview`), the layout canvas of the editors (`winVorb`, no
// timers) and a background drawing its picture (layers swapped).
//
// The windows, timers and presentation are Guarded: one that goes away while the display
// still names it reads as none, so drawing or a queued timing entry after a window closed or
// the presentation ended calls nothing that is gone.
//
// Layers: `background` takes a background's colour fill, `foreground` every slide object.
// Every display of the program draws both layers on one and the same surface, so both are
// normally the same QPainter (two painters on one image would draw nothing). The display
// owns neither painter, windows, timers nor presentation; it owns its table.
//
// Timing: times are milliseconds on the tick clock (ticks of 1/60 s × 1000/60, fraction
// dropped). Show items and placeholders store entries with setTimerValue; the table stays in
// ascending time order and the timing timer is armed for the first entry strictly later than
// the elapsed time of the item (getNextTiming). When it fires, the window calls TimerFired
// with the id the timer carries. Ids start at 1 and are never reused by one display.

#include <QImage>
#include <QList>
#include <QtGlobal>
#include <functional>

#include "display/DisplayHosts.h"
#include "display/cTimingEntry.h"

class QPainter;

class cDisplay {
public:
    // The tick source: sixtieths of a second on a steady clock. Tests inject their own.
    using TickSource = std::function<qint64()>;

    cDisplay();
    // Both layers drawn with the one painter.
    explicit cDisplay(QPainter* both);

    QPainter* background = nullptr;
    QPainter* foreground = nullptr;
    Guarded<cMoviePlayerHost> win;
    Guarded<cMoviePlayerHost> winVorb;
    // Elapsed milliseconds of the item when the display last searched for the next entry.
    qint64 internal_itemDisplaySecs = 0;
    Guarded<cDisplayTimer> tiCopyright; // the timing timer; none: entries are not kept
    Guarded<cDisplayPresentation> pres;
    // 0 normal, 1 black, 2 white, 3 content hidden, 5 logo rare (freeze is `isfreeze`).
    qint32 drawMode = 0;
    bool isfreeze = false;
    bool isPreview = false;
    QList<cTimingEntryPtr> timingTable;
    qint64 Internal_ItemStartSecs = 0;   // item start in milliseconds of the tick clock
    Guarded<cDisplayTimer> tiAutoupdate; // the output's repeated redraw (countdowns)
    // Set by a display without a movie player that draws a movie object as its first picture
    // (a layout canvas of the editors): called when a first picture it asked for has been read,
    // to draw again. Without it such a display draws the blue box.
    std::function<void()> movieStillRead;
    qint32 timingID = 1;

    // Drops the references to layers, presentation, timing timer and windows (when the
    // presentation ends). The table, the redraw timer, the mode and the flags stay.
    void clear();
    // Stores the entry in time order and returns its new id; 0 (nothing stored) without a
    // timing timer. An entry meeting a stored one of the same time but another action moves
    // 1 ms later; one of the same time and action goes to the end of the table.
    qint32 setTimerValue(const cTimingEntryPtr& entry);
    // Empties the table and switches the timing timer off (a new item begins to show).
    void beginDisplay();
    // Arms the timing timer for the first entry later than `reference` (ms since the item
    // began; 0 or less means now), at least 1 ms from now; switches it off when there is none.
    void getNextTiming(qint64 reference);
    qint32 itemDisplaySecs() const;
    // Records now as the start of a new item.
    void StartNewItem();
    // Milliseconds the item on screen has been shown.
    qint32 itemDisplayMsecs() const;
    // The same without the 32-bit limit (which a clock running for weeks passes).
    qint64 itemDisplayMsecs64() const;
    // Carries out the entry with this id: redraw (action 0) or the item's timed step with its
    // end action (action 1). An id that names no entry does nothing.
    void TimerFired(qint32 id);
    cTimingEntryPtr TimerGetObjectByID(qint32 id) const;
    // Removes the entry; re-arms the timer when it was armed for it.
    bool deleteTimerValue(qint32 id);

    void setTickSource(TickSource ticks);

private:
    qint64 nowMs() const;
    double nowMsExact() const;

    TickSource ticks_;
};
