#pragma once
// Song files read ahead on a thread pool. The reads run in the order of the names given; each
// result is taken on the main thread, which makes that read's changes to the model as it takes
// it (cRareNode::rare(FileRead)), so the model comes out as if every file had been read there.

#include <QFuture>
#include <QHash>
#include <QStringList>
#include <QThreadPool>
#include <optional>

#include "library/cRareNode.h"

namespace Library {

// How many threads read song files ahead: 0 (the default) for every core the program may use,
// 1 for the main thread alone. What is read comes out the same either way.
void setReadThreads(int threads);

class SongReadAhead {
public:
    // Starts reading `names` in `folder`; with one thread or fewer than two names nothing is
    // read ahead and every take() answers none.
    SongReadAhead(const QString& folder, const QStringList& names);
    ~SongReadAhead();
    SongReadAhead(const SongReadAhead&) = delete;
    SongReadAhead& operator=(const SongReadAhead&) = delete;

    // The read of `name`, waiting for it; none when it was not read ahead.
    std::optional<cRareNode::FileRead> take(const QString& name);

private:
    QThreadPool pool_;
    QHash<QString, int> index_;
    QFuture<cRareNode::FileRead> reads_;
};

} // namespace Library
