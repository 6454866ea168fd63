#pragma once
// Reading printed PDF files back, as pdftotext (poppler-utils) sees them.

#include <QList>
#include <QString>
#include <QStringList>

namespace PdfText {

// The text of every page, laid out as on paper (-layout).
QStringList pages(const QString& pdf);

// A word with its box in points, the page counted from 0.
struct Word {
    QString text;
    int page = 0;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};
QList<Word> words(const QString& pdf);

} // namespace PdfText
