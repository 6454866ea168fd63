/*
 * Prepares a song's data as text for display. of() gathers the fields of one entry, taking title,
 * stamp and id from the song when there is one and falling back on what the entry itself holds.
 * Titles and books go through onLines, stamps through stamp().
 */
#include "exchange/sync/SyncDisplay.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>

#include "shell/Constant.h"

namespace SyncDisplay {

namespace {

QString onLines(QString text) {
    return text.replace(QStringLiteral(" / "), Constant::platformEndOfLine);
}

// Cuts off the fraction. Values of 2e9 and beyond become 0, because converting a double that does
// not fit into qint32 is undefined.
qint32 number(const QString& field) {
    const double value = std::trunc(Constant::val(field));
    return std::fabs(value) < 2e9 ? qint32(value) : 0;
}

} // namespace

QString titleBlock(const cFolie* song) {
    return song ? onLines(song->gibName()) : QString();
}

QString bookBlock(const cRareNode& entry) {
    return onLines(entry.gibbuchhinweis());
}

QString stamp(const QString& lastchanged) {
    const QStringList parts = lastchanged.split(u'.');
    // Counts from 1 and gives an empty text past the end, so short stamps need no check of their
    // own.
    const auto field = [&](int n) { return n <= parts.size() ? parts[n - 1] : QString(); };
    return field(3) + u'.' + field(2) + u'.' + field(1) + QStringLiteral("; ") + field(4) + u':' +
           Constant::formatSortNumber(number(field(5)), 2) + u',' +
           Constant::formatSortNumber(number(field(6)), 2);
}

Song of(const cRareNodePtr& entry) {
    Song s;
    if (!entry)
        return s;
    const QString file = entry->item();
    s.file = file.isEmpty() ? entry->filename() : QFileInfo(file).fileName();
    const cFoliePtr song = entry->rare();
    if (song) {
        s.title = titleBlock(song.get());
    } else {
        // The entry keeps the titles, books and id of the song it last read, not its stamp.
        QString name = entry->stitel().join(QStringLiteral(" / "));
        // Titles "A" and "B" with the versionsinfo "x" give "A / B (x)", which onLines then breaks
        // after the A.
        if (!entry->stitel().isEmpty() && !entry->versionsinfo().isEmpty())
            name += QStringLiteral(" (") + entry->versionsinfo() + u')';
        s.title = onLines(entry->stitel().isEmpty() ? s.file : name);
    }
    s.stamp = stamp(song ? song->lastchanged : QString());
    s.books = bookBlock(*entry);
    s.id = song ? song->id : entry->id();
    return s;
}

} // namespace SyncDisplay
