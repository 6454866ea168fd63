/*
 * Connects the printer dialog with the page layout: print() hands printTo() over as the painting
 * step, which copies the rows, lays them out and paints the pages.
 */
#include "exchange/gui/SongListPrinter.h"

#include <QDate>
#include <QPrinter>

#include "exchange/SongListExport.h"
#include "exchange/SongListPrint.h"
#include "widgets/PrinterDialog.h"

namespace SongListPrinter {

bool print(QWidget* parent, const SongListRowSource& rows) {
    // The lambda holds only a reference, so the row source must live until painting has ended.
    printWithDialog(
        parent, [&rows](QPrinter& printer) { return printTo(printer, rows); },
        QStringLiteral("Die Liste konnte nicht gedruckt werden."));
    return true;
}

bool printTo(QPrinter& printer, const SongListRowSource& source) {
    QList<SongListExportRow> rows;
    const int n = source.rowCount();
    for (int i = 0; i < n; ++i)
        rows.append(source.exportRow(i));
    // Measure and page setup come from the same printer, so text heights and box share its units.
    const FontPrintMeasure measure(&printer);
    const QList<PrintPage> pages =
        layoutSongListPrint(rows, songListPrintBox(printPageSetup(printer)), measure,
                            SongListExport::standDate(QDate::currentDate()));
    return paintPrintPages(printer, pages);
}

} // namespace SongListPrinter
