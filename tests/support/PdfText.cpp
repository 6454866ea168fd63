/*
 * Runs the pdftotext program on a PDF and turns its standard output into page texts or into words
 * with their boxes. A run that fails is recorded as a test failure, and the caller still gets
 * whatever was written.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace PdfText {

namespace {

QString run(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << "pdftotext did not finish";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QStringList pages(const QString& pdf) {
    QStringList out = run({QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    // A form feed ends every page, so two pages split into three pieces, the last one empty.
    if (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

QList<Word> words(const QString& pdf) {
    const QString xml = run({QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Page openings and words share one pattern, so matches come in document order and a word
    // belongs to the page opened last.
    static const QRegularExpression item(QStringLiteral(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QList<Word> out;
    int page = -1;
    for (const auto& m : item.globalMatch(xml)) {
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        out.append({m.captured(5), page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                    m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

} // namespace PdfText
