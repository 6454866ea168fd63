#include "exchange/gui/SongListPrinter.h"

#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "exchange/SongListExport.h"
#include "exchange/SongListPrint.h"
#include "prefs/prefs.h"

namespace SongListPrinter {

namespace {

bool qtDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

Dialog& currentDialog() {
    static Dialog dialog = qtDialog;
    return dialog;
}

QFont verdana(int size, bool italic, QPaintDevice* device) {
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(std::max(1, size));
    f.setItalic(italic);
    return QFont(f, device);
}

// Measures in the printer's own units.
class PrinterMeasure final : public PrintTextMeasure {
public:
    explicit PrinterMeasure(QPaintDevice* device) : device_(device) {}
    int lineHeight(int size) const override {
        return QFontMetrics(verdana(size, false, device_)).height();
    }
    int textWidth(const QString& text, int size, bool italic) const override {
        return QFontMetrics(verdana(size, italic, device_)).horizontalAdvance(text);
    }
    int wrappedHeight(const QString& text, int size, int wrap) const override {
        return QFontMetrics(verdana(size, false, device_))
            .boundingRect(QRect(0, 0, std::max(1, wrap), 1 << 24), Qt::TextWordWrap, text)
            .height();
    }

private:
    QPaintDevice* device_;
};

PrintPageSetup pageSetupOf(const QPrinter& printer) {
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    PrintPageSetup s;
    s.hres = printer.logicalDpiX();
    s.vres = printer.logicalDpiY();
    s.pageLeft = paper.left() - page.left();
    s.pageTop = paper.top() - page.top();
    s.pageWidth = paper.width();
    s.pageHeight = paper.height();
    s.width = page.width();
    s.height = page.height();
    return s;
}

} // namespace

void setDialog(Dialog dialog) {
    currentDialog() = std::move(dialog);
}

void resetDialog() {
    currentDialog() = qtDialog;
}

bool print(QWidget* parent, const SongListRowSource& rows) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(prefs::pagesetup);
    if (!currentDialog()(printer, parent))
        return true;
    printTo(printer, rows);
    return true;
}

void printTo(QPrinter& printer, const SongListRowSource& source) {
    QList<SongListExportRow> rows;
    const int n = source.rowCount();
    for (int i = 0; i < n; ++i)
        rows.append(source.exportRow(i));
    const PrinterMeasure measure(&printer);
    const QList<PrintPage> pages =
        layoutSongListPrint(rows, songListPrintBox(pageSetupOf(printer)), measure,
                            SongListExport::standDate(QDate::currentDate()));
    QPainter g(&printer);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        for (const PrintRule& r : pages[p].rules) {
            g.setPen(QPen(Qt::black, r.thickness));
            g.drawLine(r.x1, r.y, r.x2, r.y);
        }
        for (const PrintText& t : pages[p].texts) {
            const QFont font = verdana(t.size, t.italic, &printer);
            g.setFont(font);
            g.setPen(Qt::black);
            const int ascent = QFontMetrics(font).ascent();
            if (t.wrap <= 0)
                g.drawText(QPoint(t.x, t.baseline), t.text);
            else
                g.drawText(QRect(t.x, t.baseline - ascent, t.wrap, 1 << 24),
                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t.text);
        }
    }
}

} // namespace SongListPrinter
