/*
 * Queues the reading of the given song files on a pool of its own at construction, and lets take()
 * find a result by name and wait for it.
 */
#include "library/SongReadAhead.h"

#include <QtConcurrent/QtConcurrentMap>

namespace Library {

namespace {
int readThreads = 0;
}

void setReadThreads(int threads) {
    readThreads = threads;
}

SongReadAhead::SongReadAhead(const QString& folder, const QStringList& names) {
    const int threads =
        readThreads > 0 ? readThreads : QThreadPool::globalInstance()->maxThreadCount();
    if (threads <= 1 || names.size() < 2)
        return;
    pool_.setMaxThreadCount(threads);
    for (qsizetype i = 0; i < names.size(); ++i)
        index_.insert(names[i], int(i));
    // `folder` is captured by value because the reads outlast the constructor.
    reads_ = QtConcurrent::mapped(
        &pool_, names, [folder](const QString& n) { return cRareNode::readFile(folder, n); });
}

SongReadAhead::~SongReadAhead() {
    // Drops reads not yet started, then waits for the running ones.
    reads_.cancel();
    reads_.waitForFinished();
}

std::optional<cRareNode::FileRead> SongReadAhead::take(const QString& name) {
    const auto at = index_.constFind(name);
    if (at == index_.cend())
        return std::nullopt;
    return reads_.resultAt(*at);
}

} // namespace Library
