#pragma once
// Printing the song list: where the page head and every row's three cells (title, language,
// song books) stand on which page, worked out from the page setup and a text measure, so the
// rules are checked on fake metrics; the window paints the result on the printer.
//
// Every page starts with the head ("Liste der Lieder", the date at the right, a rule under
// both); rows follow until one ends below the printing box, after which a new page begins
// unless it was the last row. A row's advance is the taller of its title and books cells (the
// language does not count) plus 1.333 lines. Sizes are device units; the scale f is the
// device's points (1/72 inch) per unit.

#include <QList>
#include <QString>

#include "exchange/SongListExport.h"
#include "platform/PrintPages.h"

// The printing box 30 points inside the paper, held inside the printable area on every side,
// and the columns: the books column at the right (30 % of the box, at least 150 points), the
// language 82 points before it (wrapped at 80 points), the title from the left edge.
struct SongListPrintBox {
    double f = 1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int x2 = 0;
    int x3 = 0;
    int w1 = 0;
    int w3 = 0;
    int languageWrap = 0;
};
SongListPrintBox songListPrintBox(const PrintPageSetup& setup);

// The pages of the rows; an empty list gives one page with the head. `date` follows "Stand: ".
QList<PrintPage> layoutSongListPrint(const QList<SongListExportRow>& rows,
                                     const SongListPrintBox& box, const PrintTextMeasure& measure,
                                     const QString& date);
