#pragma once
// Changes of the shared model made while a file is read away from the main thread.
//
// A worker that reads a file opens a Recorder for the time of the read. Every change that the
// read would make to state the main thread owns (the library's books, categories and
// languages through App(), the error list and message boxes through Constant) is recorded
// instead of made; the main thread replays the recordings afterwards, file by file in the
// order a read on the main thread would have taken them, so that the model, the error list
// and everything written from them come out the same.
//
// Reads on the main thread open no Recorder and change the model at once.

#include <QString>
#include <functional>
#include <vector>

namespace ModelChanges {

using Change = std::function<void()>;

// An entry for the error list, kept as text beside its recorded change: a caller that reads a
// file only to judge it can say in its own words why it refused the file.
struct Report {
    QString message;
    QString detail;
};

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The changes recorded so far, in the order they were made; the Recorder starts empty.
    std::vector<Change> take();
    // The error-list entries among the changes recorded, in order; take() leaves them.
    const std::vector<Report>& reports() const { return reports_; }

private:
    friend bool deferred(Change change);
    friend bool deferredReport(const QString& message, const QString& detail, Change change);
    std::vector<Change> changes_;
    std::vector<Report> reports_;
    Recorder* outer_;
};

// Records `change` and returns true while a Recorder is open on this thread; otherwise
// returns false, and the caller makes the change itself.
bool deferred(Change change);
// As deferred, for the change that puts `message` and `detail` into the error list.
bool deferredReport(const QString& message, const QString& detail, Change change);

void replay(std::vector<Change>& changes);

} // namespace ModelChanges
