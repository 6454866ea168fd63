#pragma once
// Stand-ins for the windows that the menu commands and the document hand-over open but that
// the program does not have yet (show preparation window, song chooser, synchronisation,
// import windows). Each is named by the operation that will replace it and reports in the
// error list that the window is not available, instead of failing silently. The wiring
// (app/gui/AppWiring.cpp) puts them where the windows will go.

#include <QString>

namespace PendingWindows {

// "Das Fenster „winSync“ ist noch nicht verfügbar." with the operation as detail.
void report(const QString& window, const QString& operation);

} // namespace PendingWindows
