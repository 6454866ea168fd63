/*
 * Builds the export text by appending to one string, first the optional head and then the
 * strophes. Both functions work on a plain RareTextView value, so they need no window.
 */
#include "songeditor/RareTextExport.h"

namespace RareTextExport {

QString getText(const RareTextView& song, bool ablauf, bool titel) {
    const QString nl = QStringLiteral("\n");
    QString out;
    if (titel) {
        for (const QString& t : song.titles)
            out += t + nl;
        out += nl;
        out += song.copyright + nl + nl;
        // The first book row alone decides: an empty list or the placeholder there drops the whole
        // book block with its blank line.
        if (!song.books.isEmpty() &&
            song.books.first().first != QStringLiteral("** Kein Buch **")) {
            for (const auto& [book, number] : song.books)
                out += book + QStringLiteral(" Nr. ") + number + nl;
            out += nl;
        }
        out += nl;
    }
    auto strophe = [&](qsizetype i) {
        const auto& [key, text] = song.strophes.at(i);
        out += key + QStringLiteral(":") + nl + text + nl + nl;
    };
    if (!ablauf) {
        for (qsizetype i = 0; i < song.strophes.size(); ++i)
            strophe(i);
        return out;
    }
    for (const QString& entry : song.order) {
        // toInt gives 0 for text that is no number, so without `ok` such an entry would write the
        // first strophe.
        bool ok = false;
        const int i = entry.trimmed().toInt(&ok);
        if (ok && i >= 0 && i < song.strophes.size())
            strophe(i);
    }
    return out;
}

QString proposedFileName(const RareTextView& song) {
    QString name = song.titles.isEmpty() ? QStringLiteral("Lied") : song.titles.first();
    name.replace(u'/', u'_');
    return name + QStringLiteral(".txt");
}

} // namespace RareTextExport
