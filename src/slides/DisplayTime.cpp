/*
 * Decides whether a timed box shows its text and schedules the redraw that makes it vanish.
 */
#include "slides/DisplayTime.h"

#include <limits>
#include <memory>

#include "display/cDisplay.h"
#include "display/cTimingEntry.h"

namespace DisplayTime {

bool isVisible(qint32 einblendezeit, qint32 step, qint32 shownSeconds, qint32 lastStep) {
    // With 5 the text shows during seconds 0 to 4 and is gone at 5.
    if (einblendezeit > 0)
        return shownSeconds < einblendezeit;
    if (einblendezeit == -1)
        return true;
    if (einblendezeit == -2)
        return step == 0;
    if (einblendezeit == -3)
        return step == lastStep;
    return false;
}

void addHideEntry(cDisplay& d, qint32 einblendezeit) {
    auto entry = std::make_shared<cTimingEntry>();
    if (!d.tiCopyright)
        return;
    // Widened before multiplying: 3,000,000 seconds make 3,000,000,000 ms, too much for 32 bits,
    // and are capped at 2,147,483,647.
    const qint64 ms = qint64(einblendezeit) * 1000;
    entry->time = qint32(qMin<qint64>(ms, std::numeric_limits<qint32>::max()));
    entry->action = cTimingEntry::RedrawOutput;
    if (entry->time > 0)
        d.setTimerValue(entry);
}

} // namespace DisplayTime
