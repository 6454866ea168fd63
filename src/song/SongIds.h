#pragma once
// Song ids and change stamps. A stamp is the local date and time as year.month.day.hour.
// minute.second, plain numbers without leading zeros ("2009.3.7.9.5.12"). An id is a stamp,
// a point and a suffix (the last four digits of the tick count for setid). Folder
// synchronisation matches songs by id, so no two ids issued in one run are equal: a suffix
// already given under the same stamp is advanced in its last digits.

#include <QDateTime>
#include <QString>

namespace SongIds {

QString stamp(const QDateTime& when);
// The last four characters of the decimal tick count (all of them when there are fewer).
QString tickSuffix(qint64 ticks);
// stamp + "." + suffix, with the suffix advanced (same width, wrapping) while that id was
// already issued in this run.
QString uniqueId(const QString& stampText, const QString& suffix);

} // namespace SongIds
