#pragma once
// "Drucken ..." of the main window: the printer dialog on a printer set up from the
// preferences' page setup, then the song list's rows, taken when printing starts, painted page
// by page as SongListPrint lays them out. Tests replace the dialog and print to a PDF file.

#include <functional>

class QPrinter;
class QWidget;
class SongListRowSource;

namespace SongListPrinter {

// Shows the printer dialog for the printer; true to print. The default is Qt's dialog, which
// offers the machine's printers and printing to a PDF file.
using Dialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setDialog(Dialog dialog);
void resetDialog();

// `_AblageDrucken_Action`: true, whether the user printed or cancelled.
bool print(QWidget* parent, const SongListRowSource& rows);

// Paints the rows onto the printer's pages.
void printTo(QPrinter& printer, const SongListRowSource& rows);

} // namespace SongListPrinter
