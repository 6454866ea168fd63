#include "song/SongIds.h"

#include <QSet>

namespace SongIds {

QString stamp(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("%1.%2.%3.%4.%5.%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

QString tickSuffix(qint64 ticks) {
    return QString::number(ticks).right(4);
}

QString uniqueId(const QString& stampText, const QString& suffix) {
    static QSet<QString> issued;
    QString id = stampText + u'.' + suffix;
    if (!issued.contains(id) || suffix.isEmpty()) {
        issued.insert(id);
        return id;
    }
    bool numeric = false;
    qint64 n = suffix.toLongLong(&numeric);
    const int width = int(suffix.size());
    qint64 modulo = 1;
    for (int i = 0; i < width && i < 12; ++i)
        modulo *= 10;
    QString next = suffix;
    // At most `modulo` tries: every suffix of this width under this stamp is taken only after
    // that many ids within one second, which the tick count cannot produce.
    for (qint64 tries = 0; tries < modulo && issued.contains(id); ++tries) {
        n = numeric ? (n + 1) % modulo : tries + 1;
        next = QString::number(n).rightJustified(width, u'0');
        id = stampText + u'.' + next;
    }
    if (issued.contains(id))
        id = stampText + u'.' + suffix + u'.' + QString::number(issued.size());
    issued.insert(id);
    return id;
}

} // namespace SongIds
