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

// The page setup in device units, with the printable area's top-left as the origin: the
// resolutions in dots per inch, the paper's edges relative to the printable area (pageLeft
// and pageTop are 0 or negative) and size, and the printable area.
struct PrintPageSetup {
    double hres = 72;
    double vres = 72;
    int pageLeft = 0;
    int pageTop = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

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

// Sizes in the font of the printout (Verdana) at a pixel size of the device.
class PrintTextMeasure {
public:
    virtual ~PrintTextMeasure();
    virtual int lineHeight(int size) const = 0;
    virtual int textWidth(const QString& text, int size, bool italic) const = 0;
    // The height of the text wrapped at the width.
    virtual int wrappedHeight(const QString& text, int size, int wrap) const = 0;
};

// A text whose first line's baseline is at (x, baseline), wrapped at `wrap` (0: one line).
struct PrintText {
    QString text;
    int x = 0;
    int baseline = 0;
    int wrap = 0;
    int size = 0;
    bool italic = false;
};
struct PrintRule {
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    int thickness = 1;
};
struct PrintPage {
    QList<PrintText> texts;
    QList<PrintRule> rules;
};

// The pages of the rows; an empty list gives one page with the head. `date` follows "Stand: ".
QList<PrintPage> layoutSongListPrint(const QList<SongListExportRow>& rows,
                                     const SongListPrintBox& box, const PrintTextMeasure& measure,
                                     const QString& date);
