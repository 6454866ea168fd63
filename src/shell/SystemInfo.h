#pragma once
// The two questions about the system that the application answers: the double-click
// interval (kept in ticks of 1/60 s, the unit the layout canvas compares) and the name of
// the operating system for error reports.

#include <QString>

namespace SystemInfo {

// Milliseconds to ticks; a missing or senseless interval (below 2 ticks) gives 100.
int doubleClickTicksFromMs(int milliseconds);

// Reads the desktop's double-click setting into App().doubleClickTime.
void getDoubleClickTime();

// The running system's name and version, "Linux" when it cannot be told.
QString gibBetriebssystemName();

} // namespace SystemInfo
