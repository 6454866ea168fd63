/*
 * Classifies a text by trying two keyword lists in a fixed order, where the first hit decides.
 */
#include "exchange/cImportTypeGuess.h"

#include <QStringList>

qint32 cImportTypeGuess::getType(const QString& text) const {
    // Literal substrings: no word boundaries, and the blanks inside them are required. "c) "
    // also catches "(c) ".
    static const QStringList bookWords = {QStringLiteral(" Nr "), QStringLiteral(" Nr.")};
    static const QStringList copyrightWords = {
        QStringLiteral("Copyright"),        QStringLiteral("Rights:"),
        QStringLiteral("Rechte:"),          QStringLiteral("Text und Musik"),
        QStringLiteral("Text und Melodie"), QStringLiteral("c) "),
        QStringLiteral("Autor:"),           QStringLiteral("\u00A9")};
    for (const QString& word : bookWords)
        if (text.contains(word, Qt::CaseInsensitive))
            return bookEntry;
    for (const QString& word : copyrightWords)
        if (text.contains(word, Qt::CaseInsensitive))
            return copyright;
    // This 1 means song text, whereas the line type code "1" means a title.
    return songText;
}
