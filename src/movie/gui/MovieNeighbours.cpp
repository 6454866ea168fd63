#include "movie/gui/MovieNeighbours.h"

#include <algorithm>
#include <cmath>

#include "movie/MovieLog.h"
#include "movie/gui/MoviePipeline.h"
#include "slides/MoviePlayerID.h"

MovieNeighbours::MovieNeighbours(QObject* parent) : QObject(parent) {}

MovieNeighbours::~MovieNeighbours() {
    stopMaking();
}

void MovieNeighbours::setMovie(const QString& path) {
    forget();
    last_ = QImage();
    path_ = path;
    unreadable_ = false;
}

void MovieNeighbours::setBox(const QSize& box) {
    if (box == box_)
        return;
    forget();
    last_ = QImage();
    box_ = box;
}

void MovieNeighbours::forget() {
    stopMaking();
    toMake_.clear();
    wanted_.clear();
    pictures_.clear();
}

void MovieNeighbours::haltedAt(qint64 ms, const QImage& shown, qint64 length, qint64 decodedBytes) {
    if (path_.isEmpty() || box_.isEmpty() || length <= 0 || unreadable_ ||
        decodedBytes > largestDecoded)
        return;
    const qint64 step = std::llround(MoviePlayerID::buttonStep * 1000.0);
    // Made in this order: a step forward or back, or "Ende", is what is pressed first; the
    // last picture stays wanted wherever the movie halts. ("Start" needs none: a movie's first
    // picture is a key picture.)
    QList<Place> wanted;
    if (ms + step < length)
        wanted.append({ms + step, false});
    if (ms - step > 0)
        wanted.append({ms - step, false});
    wanted.append({0, true});
    // Where it halted, for a step back after a step forward: the shown picture where it is the
    // one a seek there shows, else made.
    if (!shown.isNull() || (ms > 0 && ms < length))
        wanted.append({ms, false});

    QHash<qint64, QImage> kept;
    for (const Place& place : std::as_const(wanted))
        if (!place.last && pictures_.contains(place.ms))
            kept.insert(place.ms, pictures_.value(place.ms));
    // Copied: the shown picture lies in a buffer of the player's pipeline.
    if (!shown.isNull() && !kept.contains(ms))
        kept.insert(ms, shown.copy());
    pictures_ = kept;
    wanted_ = wanted;
    toMake_.clear();
    for (const Place& place : std::as_const(wanted)) {
        const bool there = place.last ? !last_.isNull() : pictures_.contains(place.ms);
        if (!there && !(making_ && *making_ == place))
            toMake_.append(place);
    }
    if (toMake_.isEmpty() || maker_)
        return;

    auto* maker = new MoviePipeline(MoviePipeline::Use::Pictures, this);
    maker_ = maker;
    maker->setBox(box_);
    connect(maker, &MoviePipeline::loaded, this, [this] {
        if (maker_ && !maker_->hasVideo()) {
            unreadable_ = true;
            forget();
            return;
        }
        makeNext();
    });
    connect(maker, &MoviePipeline::settled, this, &MovieNeighbours::made);
    connect(maker, &MoviePipeline::failed, this, [this](const QString& reason) {
        qCInfo(lcMovie) << "no pictures made ahead:" << reason;
        unreadable_ = true;
        forget();
    });
    if (!maker->open(path_)) {
        unreadable_ = true;
        forget();
    }
}

void MovieNeighbours::makeNext() {
    making_.reset();
    if (!maker_)
        return;
    if (toMake_.isEmpty()) {
        // Everything is made: the decoder and its pictures go.
        stopMaking();
        return;
    }
    making_ = toMake_.takeFirst();
    before_ = maker_->picture().cacheKey();
    if (making_->last)
        maker_->seekToLastPicture();
    else
        maker_->seek(making_->ms);
}

void MovieNeighbours::made() {
    if (!maker_ || !making_)
        return;
    const QImage picture = maker_->picture();
    // Where no picture came (a place after the pictures' end) there is none to show ahead.
    if (!picture.isNull() && picture.cacheKey() != before_ && wanted_.contains(*making_)) {
        if (making_->last)
            last_ = picture.copy();
        else
            pictures_.insert(making_->ms, picture.copy());
    }
    makeNext();
}

void MovieNeighbours::stopMaking() {
    making_.reset();
    MoviePipeline* maker = maker_;
    if (!maker)
        return;
    disconnect(maker, nullptr, this, nullptr);
    maker_ = nullptr;
    maker->close();
    // Not deleted here: this may run within one of its reports.
    maker->deleteLater();
    MoviePipeline::handBackMemory(0);
}

QImage MovieNeighbours::pictureAt(qint64 ms) const {
    return pictures_.value(ms);
}

QImage MovieNeighbours::lastPicture() const {
    return last_;
}
