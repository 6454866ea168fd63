/*
 * Produces the texts and rows of the song options and carries out a change of song. switchSong
 * takes the new song from the node stored in App().folien, whereas linkedSongRows opens each
 * linked file into a temporary cFolie of its own.
 */
#include "presentation/SongOptionsRules.h"

#include <QFileInfo>
#include <QStringList>

#include "library/cRareNode.h"
#include "presentation/StropheOrderRules.h"
#include "shell/AppState.h"
#include "show/cShowItem.h"
#include "slides/cSLiedFolie.h"

namespace SongOptionsRules {

QString orderLabel(const cSLiedFolie& rare) {
    if (!rare.userf)
        return QStringLiteral("Standard");
    if (!rare.rf)
        return {};
    const cFoliePtr song = rare.firstSong();
    QStringList pieces;
    for (const QString& entry : rare.rf->item) {
        const int number = StropheOrderRules::entryNumber(entry);
        // Without a song there are no strophe keys to look up, so the number itself is shown,
        // counted from 1: entry number 2 gives "3". The sum is made in 64 bits because adding 1 to
        // the largest int would overflow.
        if (!song)
            pieces << QString::number(qint64(number) + 1);
        else if (entry.isEmpty())
            pieces << QStringLiteral("1");
        else
            pieces << song->getStrophenKey(number);
    }
    return pieces.join(QStringLiteral(", "));
}

bool switchSong(cShowItem& item, cSLiedFolie& rare, const QString& fileName) {
    if (fileName.isEmpty() || !App().folien.hasKey(fileName))
        return false;
    const cRareNodePtr node = App().folien.value(fileName);
    const cFoliePtr song = node ? node->rare() : nullptr;
    // Every check comes before the first write, so a false result leaves item and rare as they
    // were. The list must not be empty, because its first element is replaced.
    if (!song || rare.folien.isEmpty())
        return false;
    rare.folien[0] = song;
    // Both updates follow the replacement, as they would otherwise run while the old song is still
    // in place.
    rare.updatedStyle();
    item.aktuaChange();
    return true;
}

LinkedSongRows linkedSongRows(const cFolie& song) {
    LinkedSongRows out;
    for (const QString& name : song.verknFolien) {
        // A fresh object for each name keeps the titles of one file from turning up under the
        // next.
        const auto read = std::make_shared<cFolie>();
        cFolie& linked = *read;
        // open returns true when it fails. The file is then counted and skipped, so one unreadable
        // link does not hide the others.
        if (linked.open(name, true)) {
            ++out.failures;
            continue;
        }
        const QString file = QFileInfo(linked.file).fileName();
        const QString books = linked.gibbuchhinweis(0);
        // A song without titles still gets one row, with its file name as the title; a song with
        // three titles gets three rows that share file, language and books.
        if (linked.titel.isEmpty())
            out.rows.append({file, file, linked.sprache, books});
        for (const QString& title : linked.titel)
            out.rows.append({file, title, linked.sprache, books});
    }
    return out;
}

} // namespace SongOptionsRules
