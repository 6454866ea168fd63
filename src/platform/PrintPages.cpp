/*
 * Converts a page layout into device dots, derives the frame for the content, measures text and
 * paints finished pages. Measuring and painting take their fonts from the same helper, so measured
 * widths and line breaks match the print only if the measure was given the same device.
 * Coordinates count from the corner of the printable area, not of the paper.
 */
#include "platform/PrintPages.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

PrintTextMeasure::~PrintTextMeasure() = default;

PrintPageSetup printPageSetup(const QPageLayout& layout, double hres, double vres) {
    const double xf = hres / 72;
    const double yf = vres / 72;
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    PrintPageSetup s;
    s.hres = hres;
    s.vres = vres;
    // Negative, because the paper's edge lies before the origin: a printable area starting 18
    // points in gives -150 at 600 dpi.
    s.pageLeft = -int(std::lround(printable.left() * xf));
    s.pageTop = -int(std::lround(printable.top() * yf));
    s.pageWidth = int(std::lround(paper.width() * xf));
    s.pageHeight = int(std::lround(paper.height() * yf));
    s.width = int(std::lround(printable.width() * xf));
    s.height = int(std::lround(printable.height() * yf));
    return s;
}

PrintPageSetup printPageSetup(const QPagedPaintDevice& device) {
    return printPageSetup(device.pageLayout(), device.logicalDpiX(), device.logicalDpiY());
}

PrintFrame printFrame(const PrintPageSetup& p) {
    const double h = p.hres / 72;
    const double v = p.vres / 72;
    PrintFrame f;
    f.s = (h + v) / 2;
    // A margin of 30 points from the paper's edge, less the part the printer already keeps free:
    // at 600 dpi, 250 - 150 = 100 dots.
    f.left = std::max(int(std::lround(30 * h - std::abs(p.pageLeft))), p.left);
    f.top = std::max(int(std::lround(30 * v - std::abs(p.pageTop))), p.top);
    f.right = std::min(int(std::lround(p.pageWidth - 60 * h)), p.width);
    f.bottom = std::min(int(std::lround(p.pageHeight - 60 * v)), p.height);
    // bottom is a height counted from top, so a frame reaching below the printable area is
    // shortened, not moved.
    if (p.top + p.height < f.top + f.bottom)
        f.bottom = p.top + p.height - f.top;
    return f;
}

namespace {

QFont verdana(int size, bool italic, bool bold, QPaintDevice* device) {
    QFont f(QStringLiteral("Verdana"));
    // QFont accepts only pixel sizes above zero.
    f.setPixelSize(std::max(1, size));
    f.setItalic(italic);
    f.setBold(bold);
    return device ? QFont(f, device) : f;
}

} // namespace

int FontPrintMeasure::lineHeight(int size) const {
    return QFontMetrics(verdana(size, false, false, device_)).height();
}

int FontPrintMeasure::descent(int size) const {
    return QFontMetrics(verdana(size, false, false, device_)).descent();
}

int FontPrintMeasure::textWidth(const QString& text, int size, bool italic, bool bold) const {
    return QFontMetrics(verdana(size, italic, bold, device_)).horizontalAdvance(text);
}

int FontPrintMeasure::wrappedHeight(const QString& text, int size, int wrap) const {
    // The rectangle is made far taller than any text needs, so only the width decides the breaks.
    return QFontMetrics(verdana(size, false, false, device_))
        .boundingRect(QRect(0, 0, std::max(1, wrap), 1 << 24), Qt::TextWordWrap, text)
        .height();
}

QStringList FontPrintMeasure::wrappedLines(const QString& text, int size, bool italic,
                                           int wrap) const {
    const QFont font = verdana(size, italic, false, device_);
    QString plain = text;
    // The pairs go first; otherwise each "\r\n" would turn into two line breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList out;
    for (const QString& paragraph : plain.split(u'\n')) {
        // An empty paragraph still takes up a line, so blank lines in the text survive, and an
        // empty text gives one empty line.
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, wrap));
            // The blank at a line's end belongs to the break, not to the printed line.
            out << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return out;
}

bool paintPrintPages(QPagedPaintDevice& device, const QList<PrintPage>& pages) {
    QPainter g;
    if (!g.begin(&device))
        return false;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // begin has already opened the first page, so an empty list still prints a blank one.
        if (p > 0)
            device.newPage();
        for (const PrintRule& r : pages[p].rules) {
            g.setPen(QPen(Qt::black, r.thickness));
            g.drawLine(r.x1, r.y, r.x2, r.y);
        }
        for (const PrintText& t : pages[p].texts) {
            const QFont font = verdana(t.size, t.italic, t.bold, &device);
            g.setFont(font);
            g.setPen(Qt::black);
            const QFontMetrics metrics(font);
            // condense wins over wrap: the text stays on one line and is shortened with an
            // ellipsis to that width.
            if (t.condense > 0)
                g.drawText(QPoint(t.x, t.baseline),
                           metrics.elidedText(t.text, Qt::ElideRight, t.condense));
            else if (t.wrap <= 0)
                g.drawText(QPoint(t.x, t.baseline), t.text);
            else
                g.drawText(QRect(t.x, t.baseline - metrics.ascent(), t.wrap, 1 << 24),
                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t.text);
        }
    }
    return g.end();
}
