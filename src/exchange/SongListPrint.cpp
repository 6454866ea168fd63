#include "exchange/SongListPrint.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

SongListPrintBox songListPrintBox(const PrintPageSetup& s) {
    SongListPrintBox b;
    const PrintFrame frame = printFrame(s);
    b.f = frame.s;
    b.left = frame.left;
    b.top = frame.top;
    b.width = frame.right;
    b.height = frame.bottom;
    // The right edge stays inside the printable area too, or a wide right margin cuts off the
    // books column.
    if (b.left + b.width > s.left + s.width)
        b.width = s.left + s.width - b.left;
    b.w3 = int(std::max(0.3 * b.width, 150 * b.f));
    b.x3 = b.left + (b.width - b.w3);
    b.x2 = int(b.x3 - 82 * b.f);
    b.languageWrap = int(80 * b.f);
    b.w1 = b.x2 - b.left;
    return b;
}

namespace {

// The page head; returns the baseline of the first row.
int drucktitel(PrintPage& page, const SongListPrintBox& b, const PrintTextMeasure& m,
               const QString& date) {
    const int title = int(18 * b.f);
    const int small = int(12 * b.f);
    const int rows = int(10 * b.f);
    const int y = b.top + m.lineHeight(title);
    page.texts.append({QStringLiteral("Liste der Lieder"), b.left, y, 0, title, true});
    const QString stand = QStringLiteral("Stand: ") + date;
    page.texts.append(
        {stand, b.left + b.width - m.textWidth(stand, small, true), y, 0, small, true});
    // The rule clears the descenders of both head texts ("Liste der Lieder", a date's comma).
    const int thickness = int(2 * b.f);
    const int rule =
        y + std::max(3, std::max(m.descent(title), m.descent(small)) + thickness / 2 + 1);
    page.rules.append({b.left, b.left + b.width, rule, thickness});
    return std::max(int(y + 1.5 * m.lineHeight(rows)),
                    rule + (thickness + 1) / 2 + m.lineHeight(rows));
}

// A book entry's number stays on the line of its "Nr.": the blank between them does not break.
QString numbersKeptWithTheirMark(const QString& books) {
    static const QRegularExpression mark(QStringLiteral("Nr\\. (?=\\S)"));
    QString kept = books;
    return kept.replace(mark, QStringLiteral("Nr.\u00A0"));
}

} // namespace

QList<PrintPage> layoutSongListPrint(const QList<SongListExportRow>& rows,
                                     const SongListPrintBox& b, const PrintTextMeasure& m,
                                     const QString& date) {
    QList<PrintPage> pages(1);
    int y = drucktitel(pages.last(), b, m, date);
    const int size = int(10 * b.f);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SongListExportRow& row = rows.at(i);
        PrintPage& page = pages.last();
        page.texts.append({row.title, b.left, y, b.w1, size, false});
        page.texts.append({row.language, b.x2, y, b.languageWrap, size, false});
        const QString books = numbersKeptWithTheirMark(row.books);
        page.texts.append({books, b.x3, y, b.w3, size, false});
        y = int(
            y +
            std::max(m.wrappedHeight(row.title, size, b.w1), m.wrappedHeight(books, size, b.w3)) +
            1.333 * m.lineHeight(size));
        if (y > b.top + b.height && i + 1 < rows.size()) {
            pages.append(PrintPage());
            y = drucktitel(pages.last(), b, m, date);
        }
    }
    return pages;
}
