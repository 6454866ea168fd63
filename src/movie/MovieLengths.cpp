/*
 * Keeps one length per file key in memory and lets one reading per key run at a time. A caller
 * whose beginReading returned true ends it with store or abandon; until then others are turned
 * away.
 */
#include "movie/MovieLengths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

MovieLengths& MovieLengths::shared() {
    // The application owns the object; the QPointer turns null when it is deleted, so no dangling
    // pointer is returned.
    static QPointer<MovieLengths> lengths;
    if (!lengths)
        lengths = new MovieLengths(QCoreApplication::instance());
    return *lengths;
}

MovieLengths::MovieLengths(QObject* parent) : QObject(parent) {}

QString MovieLengths::keyOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return info.canonicalFilePath() + QLatin1Char('\n') + QString::number(info.size()) +
           QLatin1Char('\n') + QString::number(info.lastModified().toMSecsSinceEpoch());
}

std::optional<qint64> MovieLengths::known(const QString& key) const {
    const auto found = lengths_.constFind(key);
    if (found == lengths_.constEnd())
        return std::nullopt;
    return *found;
}

bool MovieLengths::beginReading(const QString& key) {
    if (key.isEmpty() || lengths_.contains(key) || reading_.contains(key))
        return false;
    reading_.insert(key);
    return true;
}

void MovieLengths::store(const QString& key, qint64 ms) {
    if (key.isEmpty())
        return;
    reading_.remove(key);
    // A key stored again keeps its place, so the queue holds each key once, in step with the hash.
    if (!lengths_.contains(key))
        stored_.push_back(key);
    lengths_.insert(key, ms > 0 ? ms : demuxers);
    while (stored_.size() > size_t(keptAtMost)) {
        lengths_.remove(stored_.front());
        stored_.pop_front();
    }
    // The new key is at the back of the queue, so the trimming above has not removed it.
    emit read(key, lengths_.value(key));
}

void MovieLengths::abandon(const QString& key) {
    reading_.remove(key);
}
