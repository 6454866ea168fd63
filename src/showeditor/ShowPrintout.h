#pragma once
// The printed outline of a show: a page head with the window's title and the time of
// printing, then one block per item with its number, its kind and its name and, as the item
// and the print options call for, a song's book entries, the item's note, the names of a
// picture or slide-show item's objects and the names and texts of a text item's objects.
//
// All lengths are points times the frame's scale s (the device's pixels per point), so the
// outline has the same size on paper at any resolution. The outline stands within the frame
// (platform/PrintPages.h) from its left edge to its right edge; `bottom` is the limit of the
// lines' baselines.
//
// Pages break after an item block that ends less than two text heights above the bottom
// limit, and inside a block before a line that would stand below it: a long text item goes on
// on the next page, under a new page head. Every page head reads the time anew; a page is only
// begun when something is drawn on it, so no page holds a head alone, except the one page of
// an empty show.

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <functional>

#include "platform/PrintPages.h"

class QPagedPaintDevice;
class cPrintShow;
class cShow;

// "Druck: " followed by the date and the time in the locale's short formats.
QString showPrintStamp(const QDateTime& when, const QLocale& locale = QLocale::system());

// The text of a page head's time, read for each page.
using ShowPrintClock = std::function<QString()>;

// The pages of the show's outline.
QList<PrintPage> layoutShowPrint(cShow& show, const QString& title, const cPrintShow& options,
                                 const PrintFrame& frame, const PrintTextMeasure& measure,
                                 const ShowPrintClock& stamp);

// Prints the outline onto a printer or PDF writer, in its page layout and resolution; false
// when nothing could be printed.
bool printShow(QPagedPaintDevice& device, cShow& show, const QString& title,
               const cPrintShow& options);
