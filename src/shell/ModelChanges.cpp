/*
 * Keeps the innermost open Recorder in a thread-local pointer, so workers record independently of
 * each other.
 */
#include "shell/ModelChanges.h"

#include <utility>

namespace ModelChanges {

namespace {
thread_local Recorder* open = nullptr;
} // namespace

Recorder::Recorder() : outer_(open) {
    open = this;
}

// Nested Recorders have to close in reverse order, on the thread that opened them, or the pointer
// would name a destroyed one.
Recorder::~Recorder() {
    open = outer_;
}

std::vector<Change> Recorder::take() {
    return std::exchange(changes_, {});
}

bool deferred(Change change) {
    if (!open)
        return false;
    open->changes_.push_back(std::move(change));
    return true;
}

bool deferredReport(const QString& message, const QString& detail, Change change) {
    if (!open)
        return false;
    open->reports_.push_back({message, detail});
    open->changes_.push_back(std::move(change));
    return true;
}

void replay(std::vector<Change>& changes) {
    for (Change& change : changes)
        change();
    changes.clear();
}

} // namespace ModelChanges
