#pragma once
// Follows every piece of a movie on its way to its sinks in the decoder processes started while
// it lives: each one's kind, its place in the movie's time, the running time it is due at and
// its length, in nanoseconds. The decoder processes tell them in their log (chor.movie.output),
// which reaches this process; the spare readied before is ended, so the next movie's process
// tells them too. A piece a decoder left out because it came late is told apart: its kind, its
// place, its running time and how late it was. So is a flush that reaches the sinks, after which
// their running time starts anew.

#include <QByteArray>
#include <QtGlobal>
#include <functional>

class MovieOutputTrace {
public:
    using Hook = std::function<void(bool picture, qint64 placeNs, qint64 dueNs, qint64 lengthNs)>;
    using LateHook = std::function<void(bool picture, qint64 placeNs, qint64 dueNs, qint64 lateNs)>;
    using FlushHook = std::function<void(bool picture)>;
    explicit MovieOutputTrace(Hook hook, LateHook late = {}, FlushHook flushed = {});
    ~MovieOutputTrace();
    MovieOutputTrace(const MovieOutputTrace&) = delete;
    MovieOutputTrace& operator=(const MovieOutputTrace&) = delete;

private:
    QByteArray rules_;
    bool hadRules_ = false;
    QtMessageHandler before_ = nullptr;
};
