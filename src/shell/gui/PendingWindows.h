#pragma once
// Stand-ins for the windows that the menu commands and the document hand-over open but that
// the program does not have yet (song editor, show preparation window, synchronisation,
// import windows, update check, tips). Each is named by the operation that will replace it and
// reports in the error list that the window is not available, instead of failing silently.

#include <QString>

namespace PendingWindows {

// "Das Fenster „winSync“ ist noch nicht verfügbar." with the operation as detail.
void report(const QString& window, const QString& operation);

// The library's operation: opens a song file in a new song editor, copying it into the songs
// folder first when it lies elsewhere; 1 when it made a copy. Not available yet: reports and
// returns -1.
int openRareToEdit(const QString& file);

} // namespace PendingWindows
