#pragma once
// The result log of a synchronisation as a text file, and the detail of one log row.
//
// The file, UTF-8 with a line feed after every line (the platform's text file):
//
//   Synchronisation vom 14.12.26; 20:15
//
//   Es wurde ein Lied übernommen.
//
//   Das Lied "a.rare" wurde in die Liederbibliothek übernommen.
//   Das Lied "b.rare" wurde nicht kopiert. - Sie hatten sie in der Liste deaktiviert.
//
// Line 1 holds the date and time in the short forms of the locale, lines 2 and 4 a single
// space, line 3 the number of songs taken over; then one line per log row: its detail with
// every pair of line ends, then every single line end, written as " - ". An empty detail
// gives an empty line.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include "exchange/sync/SyncRun.h"

namespace SyncLogFile {

inline const QString suggestedName = QStringLiteral("Sync_log.txt");
inline const QString dialogTitle = QStringLiteral("Log sichern");

QByteArray bytes(const QList<SyncLogRow>& rows, qint32 statCopy, const QDateTime& now,
                 const QLocale& locale);

// "Log sichern": asks for the file (SaveAsDialog), then writes the log of `run` as of now.
// A cancelled dialog writes nothing; a failed write keeps an existing file and tells the user.
void save(const SyncRun& run);

// A double click on row `row` of the log: shows the row's detail in a message box, nothing
// for a row without detail or outside the log.
void showDetail(const SyncRun& run, qsizetype row);

} // namespace SyncLogFile
