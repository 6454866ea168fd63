/*
 * Answers each request for a movie's first picture from stills_ and starts a reader for a path not
 * held there. The first call returns Reading; the reader's signals lead to finish(), which stores
 * the result, drops the reader and wakes the callers that wait. stills_ and order_ hold the same
 * paths and have to change together.
 */
#include "movie/gui/MovieStillReader.h"

#include <QFileInfo>
#include <QTimer>

#include "movie/gui/MoviePipeline.h"

namespace {

// A first picture larger than this is kept at this width: the canvases that show it are
// smaller than the screen.
constexpr int keptWidth = 1280;

} // namespace

MovieStillReader::MovieStillReader(QObject* parent) : QObject(parent) {}

MovieStillReader::~MovieStillReader() {
    // The readers are children of this object and would go with it, but only after stills_ is
    // gone; here they are cut off while it still exists.
    for (Still& still : stills_)
        dropReader(still);
}

void MovieStillReader::dropReader(Still& still) {
    MoviePipeline* reader = still.reader;
    if (!reader)
        return;
    // Disconnected before close(), so that no report of a dropped reader reaches finish().
    disconnect(reader, nullptr, this, nullptr);
    reader->close();
    // Not deleted here: this may run within one of its reports.
    reader->deleteLater();
    still.reader = nullptr;
}

MovieStills::State MovieStillReader::firstPicture(const QString& path, QImage& picture,
                                                  std::function<void()> ready) {
    const QFileInfo info(path);
    auto found = stills_.find(path);
    // An entry still being read stays even if its file has changed. Size and time are those from
    // before the reading began, so such a change shows at the first request after it ends.
    if (found != stills_.end() && found->state != State::Reading &&
        (found->size != info.size() || found->modified != info.lastModified())) {
        stills_.erase(found);
        order_.removeAll(path);
        found = stills_.end();
    }
    if (found == stills_.end()) {
        if (order_.size() >= kept)
            forgetOldest();
        Still& still = stills_[path];
        still.size = info.size();
        still.modified = info.lastModified();
        order_.append(path);
        startReading(path, still);
        found = stills_.find(path);
    }
    // ready is kept only while the reading goes on; with any other state the caller has its answer
    // now and ready is never called.
    if (found->state == State::Reading && ready)
        found->waiting.push_back(std::move(ready));
    picture = found->picture;
    return found->state;
}

void MovieStillReader::startReading(const QString& path, Still& still) {
    auto* reader = new MoviePipeline(MoviePipeline::Use::FirstPicture, this);
    reader->setBox(QSize(keptWidth, keptWidth));
    still.reader = reader;
    connect(reader, &MoviePipeline::loaded, this, [this, path, reader] {
        // Halted at its first picture, which has come before or comes now; a movie of sound
        // alone has none.
        if (!reader->picture().isNull() || !reader->hasVideo())
            finish(path, State::Ready, reader->picture().copy());
    });
    // loaded and pictureReady may come in either order, and whichever is second finishes the
    // still. copy() takes the pixels out of the pipeline's memory, as the reader is closed right
    // after.
    connect(reader, &MoviePipeline::pictureReady, this, [this, path, reader] {
        if (reader->isLoaded())
            finish(path, State::Ready, reader->picture().copy());
    });
    connect(reader, &MoviePipeline::failed, this,
            [this, path] { finish(path, State::NoMovie, {}); });
    // Reported from the event loop, so the caller first gets Reading and its ready is in waiting
    // when finish() runs. The timer dies with the reader.
    if (!reader->open(path))
        QTimer::singleShot(0, reader, [this, path] { finish(path, State::NoMovie, {}); });
}

void MovieStillReader::finish(const QString& path, State state, const QImage& picture) {
    const auto found = stills_.find(path);
    if (found == stills_.end() || found->state != State::Reading)
        return;
    found->state = state;
    found->picture = picture;
    dropReader(*found);
    // Taken out of the entry and called from the event loop: a ready that calls firstPicture() may
    // change stills_ without disturbing this loop.
    const auto waiting = std::exchange(found->waiting, {});
    for (const auto& ready : waiting)
        QTimer::singleShot(0, this, ready);
}

void MovieStillReader::forgetOldest() {
    const QString oldest = order_.takeFirst();
    const auto found = stills_.find(oldest);
    if (found == stills_.end())
        return;
    dropReader(*found);
    stills_.erase(found);
}
