#pragma once
// One timed action of a display's timing table: something that is to happen `time`
// milliseconds after the display began the current show item.
//
// The creator sets `time` and `action` and hands the entry to cDisplay::setTimerValue, which
// gives it its `id` and keeps it in time order; from then on the table owns it. A display
// without a timing timer keeps no entry and leaves `id` at 0.

#include <QtGlobal>
#include <memory>

class cTimingEntry {
public:
    // What a due entry does (see cDisplay::TimerFired).
    enum Action : qint32 {
        RedrawOutput = 0, // the copyright and song-book placeholders hide themselves
        TimedStep = 1,    // the automatic advance of the show item on screen
    };

    qint32 time = 0;   // milliseconds since the display began the current item
    qint32 action = 0; // RedrawOutput or TimedStep; other values are never made
    // Any object the creator wants to carry along; the display never reads it. Released with
    // the entry.
    std::shared_ptr<void> referer;
    qint32 id = 0; // given by the display when the entry is stored; 0 while not stored
};

using cTimingEntryPtr = std::shared_ptr<cTimingEntry>;
