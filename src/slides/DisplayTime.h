#pragma once
// The display time (`einblendezeit`) of the copyright and song-book boxes: on which rares of
// a song, or for how many seconds of its item, the box shows its text.
//   n >= 1  while fewer than n whole seconds of the item have passed; the output display
//           gets a timing entry at n × 1000 ms that redraws it when the time runs out
//   -1      always
//   -2      on the song's first rare (step 0) only
//   -3      on the song's last rare only
//   0, <= -4 never

#include <QtGlobal>

class cDisplay;

namespace DisplayTime {

bool isVisible(qint32 einblendezeit, qint32 step, qint32 shownSeconds, qint32 lastStep);

// Stores the redraw entry of a timed box in the display's timing table. Nothing on displays
// without a timing timer (previews, editors, printing) and for display times below 1. Times
// beyond the 32-bit millisecond range are stored as the largest such time.
void addHideEntry(cDisplay& d, qint32 einblendezeit);

} // namespace DisplayTime
