#pragma once
// "Drucken ..." of the main window: the printer dialog on a printer set up from the
// preferences' page setup, then the song list's rows, taken when printing starts, painted page
// by page as SongListPrint lays them out.

class QPrinter;
class QWidget;
class SongListRowSource;

namespace SongListPrinter {

// `_AblageDrucken_Action`: true, whether the user printed or cancelled.
bool print(QWidget* parent, const SongListRowSource& rows);

// Paints the rows onto the printer's pages; false when the printer could not be painted on.
bool printTo(QPrinter& printer, const SongListRowSource& rows);

} // namespace SongListPrinter
