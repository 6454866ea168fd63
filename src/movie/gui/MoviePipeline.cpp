// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/gui/MoviePipelineParts.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <utility>

#include "movie/MovieLengths.h"
#include "movie/MovieLog.h"
#include "movie/gui/MovieWayBack.h"

namespace {

qint64 toMs(qint64 ns) {
    return ns < 0 ? -1 : ns / GST_MSECOND;
}

// Hands the heap's free memory back once the pipelines being ended have gone, or after `tries`
// looks 50 ms apart in any case.
void trimOnceEnded(int tries) {
    if (MoviePipeline::pipelinesEnding() > 0 && tries > 0) {
        QTimer::singleShot(50, [tries] { trimOnceEnded(tries - 1); });
        return;
    }
    malloc_trim(0);
}

void setState(MoviePipeline::Control& control, GstState state) {
    if (GstElement* pipeline = control.pipeline)
        gst_element_set_state(pipeline, state);
}

} // namespace

MoviePipeline::MoviePipeline(Use use, QObject* parent) : QObject(parent), use_(use) {
    renewStream();
    // Read by this pipeline or another of the same file.
    connect(&MovieLengths::shared(), &MovieLengths::read, this,
            [this](const QString& key, qint64 ms) {
                if (control_ && key == lengthKey_)
                    takeLength(ms);
            });
}

MoviePipeline::~MoviePipeline() {
    close();
    stream_->owner = nullptr;
}

void MoviePipeline::takeLength(qint64 ms) {
    if (ms <= 0 || ms == lengthMs_) {
        if (use_ == Use::Play && loaded_)
            qCInfo(lcMovie).noquote()
                << QStringLiteral("the movie's length: %1 ms (its demuxer's)").arg(duration());
        return;
    }
    lengthMs_ = ms;
    duration_ = -1;
    if (use_ == Use::Play)
        qCInfo(lcMovie).noquote()
            << QStringLiteral("the movie's length: %1 ms (read from its end)").arg(ms);
    if (loaded_)
        emit durationChanged(ms);
}

void MoviePipeline::abandonLength() {
    if (std::exchange(readingLength_, false))
        MovieLengths::shared().abandon(lengthKey_);
}

void MoviePipeline::renewStream() {
    const QSize box = stream_ ? stream_->box : QSize();
    const QByteArray relabel = stream_ ? stream_->relabel : QByteArray();
    if (stream_)
        stream_->owner = nullptr;
    stream_ = std::make_shared<Stream>(use_);
    stream_->owner = this;
    stream_->enlarge = use_ != Use::FirstPicture;
    stream_->box = box;
    stream_->relabel = relabel;
    stream_->volume = volume_;
    stream_->loopsForwards = loopsForwards();
    // Loaded again after an error, its end is of the place asked for last.
    stream_->seekSent = lastSeek_;
    stream_->readsLength = readingLength_;
}

void MoviePipeline::prepare() {
    MovieElements::prepare();
}

bool MoviePipeline::open(const QString& path, QString* why) {
    if (control_ || !MovieElements::ready()) {
        if (why)
            *why = QStringLiteral("no decoder");
        return false;
    }
    loaded_ = failed_ = ended_ = endSeek_ = backwards_ = wantPlaying_ = placePicture_ = false;
    recovering_ = false;
    lastSeek_ = 0;
    seekingTo_ = -1;
    duration_ = -1;
    shownEnd_ = -1;
    path_ = path;
    // Read once per file: known already, or read by this pipeline (the player's, and the
    // pictures made ahead of a halted one), or by another of the same file meanwhile.
    abandonLength();
    lengthKey_ = MovieLengths::keyOf(path);
    const std::optional<qint64> known = MovieLengths::shared().known(lengthKey_);
    lengthMs_ = known && *known > 0 ? *known : -1;
    readingLength_ = !known && (use_ == Use::Play || use_ == Use::Pictures) &&
                     MovieLengths::shared().beginReading(lengthKey_);
    stream_->readsLength = readingLength_;
    control_ = Control::start(stream_, path);
    return true;
}

void MoviePipeline::close() {
    dropWayBack();
    abandonLength();
    if (control_) {
        stream_->closeReports();
        control_->end();
        control_.reset();
        renewStream();
    }
    loaded_ = false;
    endSeek_ = false;
    seekingTo_ = -1;
    placePicture_ = false;
    picture_ = QImage();
}

void MoviePipeline::handBackMemory(int afterMs) {
    QTimer::singleShot(afterMs, [] { trimOnceEnded(40); });
}

QSize MoviePipeline::fittedSize(QSize stored, int parN, int parD, int quarterTurns, QSize box) {
    if (stored.isEmpty() || box.isEmpty())
        return {};
    double width = double(stored.width()) * std::max(parN, 1) / std::max(parD, 1);
    double height = stored.height();
    if (quarterTurns % 2)
        std::swap(width, height);
    const double scale = std::min(box.width() / width, box.height() / height);
    return QSize(std::clamp(int(std::lround(width * scale)), 1, box.width()),
                 std::clamp(int(std::lround(height * scale)), 1, box.height()));
}

QByteArray MoviePipeline::pictureColours() const {
    const std::lock_guard locked(stream_->lock);
    return stream_->colours;
}

void MoviePipeline::setPictureColours(const QByteArray& colours) {
    const std::lock_guard locked(stream_->lock);
    stream_->relabel = colours;
}

void MoviePipeline::setCopyTarget(const QString& path) {
    const std::lock_guard locked(stream_->lock);
    stream_->copyTarget = path;
}

void MoviePipeline::setBox(const QSize& box) {
    bool changed = false;
    {
        const std::lock_guard locked(stream_->lock);
        if (stream_->box == box)
            return;
        stream_->box = box;
        const QSize before = stream_->target;
        stream_->applySize();
        changed = stream_->target != before;
    }
    // A halted movie shows its picture at the new size from the same place.
    if (changed && loaded_ && !isPlaying() && !endSeek_)
        seek(std::max<qint64>(position(), 0));
    // The way back is made anew at the new size: the old one's pictures are of another.
    if (wayBack_ && !box.isEmpty()) {
        dropWayBack();
        if (palindrome_ && loaded_)
            startWayBack();
    }
}

void MoviePipeline::take(const Report& report) {
    if (!control_ || failed_)
        return;
    switch (report.kind) {
    case Report::Error:
        // A movie that played goes on from where it was; one that never loaded, or whose
        // content was refused, is none.
        if (loaded_ && use_ == Use::Play && !recovering_ && !stream_->refused)
            recover(report.reason);
        else
            fail(report.reason);
        return;
    case Report::NewPicture:
        takeNewest();
        return;
    case Report::EndOfStream:
        // The end of where a seek asked for since has left (a looping movie halted and sent to
        // its end as it reached it would go on from its start instead).
        if (report.seek != lastSeek_)
            return;
        reachedEnd();
        return;
    case Report::SeekRefused:
        if (report.seek != lastSeek_)
            return;
        backwards_ = false;
        endSeek_ = false;
        seekingTo_ = -1;
        emit settled();
        return;
    case Report::SeekDone:
        seekDone(report);
        return;
    case Report::SegmentDone:
        segmentDone(report);
        return;
    case Report::Loaded:
        if (std::exchange(recovering_, false)) {
            resume();
            return;
        }
        loaded_ = true;
        placePicture_ = !wantPlaying_;
        if (const qint64 length = duration(); length > 0)
            emit durationChanged(length);
        if (use_ == Use::Play && !readingLength_)
            qCInfo(lcMovie).noquote()
                << QStringLiteral("the movie's length: %1 ms (%2)")
                       .arg(duration())
                       .arg(lengthMs_ > 0 ? QStringLiteral("read from its end")
                                          : QStringLiteral("its demuxer's"));
        if (palindrome_)
            startWayBack();
        // Looping, it plays in segments from its first seam on: halted at its first picture,
        // it is sent there once more, as a segment. On a container that takes no segment seek,
        // it is sent there once more all the same, so its pipeline knows where a seek to its
        // start lands from before its first seam (MovieSeeks::loopQuietly).
        if (loopsForwards())
            requestSeek(1.0, 0, -1, loopsInSegments());
        emit loaded();
        return;
    case Report::DurationChanged: {
        duration_ = -1;
        const qint64 length = duration();
        if (length > 0)
            emit durationChanged(length);
        return;
    }
    case Report::LengthRead:
        if (std::exchange(readingLength_, false))
            // Reaches this pipeline too, through `read`.
            MovieLengths::shared().store(lengthKey_, report.length > 0 ? report.length / GST_MSECOND
                                                                       : MovieLengths::demuxers);
        return;
    }
}

void MoviePipeline::takeNewest() {
    GstBuffer* buffer = nullptr;
    GstVideoInfo info;
    qint64 end = -1;
    {
        const std::lock_guard locked(stream_->lock);
        buffer = std::exchange(stream_->newest, nullptr);
        info = stream_->newestInfo;
        end = stream_->newestEnd;
        stream_->reportPending = false;
    }
    if (!buffer)
        return;
    if (!(wayBack_ && backwards_))
        shownEnd_ = end;
    const QImage picture = MovieElements::imageOf(buffer, info);
    // Kept for the turn while the way back shows its pictures.
    if (wayBack_ && backwards_)
        heldPicture_ = picture;
    else
        show(picture);
}

void MoviePipeline::show(const QImage& picture) {
    if (picture.isNull())
        return;
    picture_ = picture;
    emit pictureReady();
}

void MoviePipeline::setPalindrome(bool palindrome) {
    palindrome_ = palindrome;
    stream_->loopsForwards = loopsForwards();
    if (!palindrome)
        dropWayBack();
    else if (loaded_)
        startWayBack();
}

void MoviePipeline::setMakesWayBack(bool makes) {
    makesWayBack_ = makes;
    if (!makes)
        dropWayBack();
    else if (palindrome_ && loaded_)
        startWayBack();
}

void MoviePipeline::startWayBack() {
    const QSize box = stream_->box;
    if (wayBack_ || !makesWayBack_ || use_ != Use::Play || !control_ || !hasVideo() ||
        box.isEmpty())
        return;
    auto* wayBack = new MovieWayBack(path_, box, duration(), pictureColours(), this);
    wayBack_ = wayBack;
    connect(wayBack, &MovieWayBack::pictureReady, this, [this] {
        if (backwards_ && wayBack_)
            show(wayBack_->picture());
    });
    connect(wayBack, &MovieWayBack::reachedStart, this, &MoviePipeline::turnForward);
    connect(wayBack, &MovieWayBack::readyChanged, this, [this] {
        if (std::exchange(awaitingTurn_, false))
            reachedEnd();
    });
}

void MoviePipeline::dropWayBack() {
    awaitingTurn_ = false;
    if (backwards_)
        leaveWayBack();
    if (MovieWayBack* wayBack = wayBack_) {
        disconnect(wayBack, nullptr, this, nullptr);
        // Not deleted here: this may run within one of its reports.
        wayBack->deleteLater();
    }
    wayBack_ = nullptr;
}

void MoviePipeline::leaveWayBack(bool resume) {
    backwards_ = false;
    heldPicture_ = QImage();
    if (wayBack_)
        wayBack_->rewind();
    // The movie itself stood halted at its start meanwhile.
    if (resume && wantPlaying_ && control_)
        control_->post([](Control& control) { setState(control, GST_STATE_PLAYING); });
}

void MoviePipeline::turnForward() {
    if (!backwards_)
        return;
    backwards_ = false;
    show(std::exchange(heldPicture_, QImage()));
    if (wayBack_)
        wayBack_->rewind();
    if (looping_) {
        if (wantPlaying_)
            control_->post([](Control& control) { setState(control, GST_STATE_PLAYING); });
        emit restarted();
        return;
    }
    ended_ = true;
    emit ended();
}

void MoviePipeline::reachedEnd() {
    awaitingTurn_ = false;
    // Sent on from its way back (by "Ende" or "Vor"), the movie may come to its end before its
    // way back stands at the last picture again: it stands at its own last picture until then,
    // and turns there (else it would run forwards from its start).
    if (palindrome_ && wayBack_ && !backwards_ && wayBack_->isRewinding()) {
        awaitingTurn_ = true;
        return;
    }
    if (palindrome_ && wayBack_ && wayBack_->isReady() && !backwards_) {
        // The way back stands at the last picture: it runs, and the movie itself waits at its
        // start, its first picture made, for the turn back.
        backwards_ = true;
        wayBack_->run();
        show(wayBack_->picture());
        control_->post([](Control& control) { setState(control, GST_STATE_PAUSED); });
        requestSeek(1.0, 0, -1);
        return;
    }
    backwards_ = false;
    if (looping_) {
        requestSeek(1.0, 0, -1, loopsInSegments());
        emit restarted();
        return;
    }
    ended_ = true;
    emit ended();
}

bool MoviePipeline::loopsForwards() const {
    return looping_ && !palindrome_ && use_ == Use::Play;
}

bool MoviePipeline::loopsInSegments() const {
    return loopsForwards() && control_ && MovieSeeks::loopsInSegments(*stream_);
}

void MoviePipeline::segmentDone(const Report& report) {
    // From a run of segments that a seek has ended since: that seek's place is the one wanted.
    if (report.seek != lastSeek_ || !control_)
        return;
    // Sent on from its start already (MovieSeeks::segmentDone).
    if (report.pictures > 0) {
        emit restarted();
        return;
    }
    // No longer looping forwards (looping was turned off, or a palindrome asked for meanwhile):
    // its end, a few pictures before they are shown.
    reachedEnd();
}

void MoviePipeline::requestSeek(double rate, qint64 startMs, qint64 stopMs, bool segments) {
    if (!control_)
        return;
    const quint64 number = ++lastSeek_;
    control_->postSeek([number, rate, startMs, stopMs, segments](Control& control) {
        Stream& stream = *control.stream;
        stream.seekSent = number;
        // A segment seek the demuxer refuses is sent as an ordinary one.
        const qint64 stopNs = stopMs < 0 ? -1 : stopMs * GST_MSECOND;
        if (!(segments && MovieSeeks::seek(control, rate, startMs * GST_MSECOND, stopNs, number)) &&
            !MovieSeeks::seek(control, rate, startMs * GST_MSECOND, stopNs)) {
            stream.report({Report::SeekRefused, {}, number, 0});
            return;
        }
        quint64 pictures = 0;
        {
            const std::lock_guard locked(stream.lock);
            pictures = stream.picturesSinceFlush;
        }
        stream.report({Report::SeekDone, {}, number, pictures});
    });
}

void MoviePipeline::seekDone(const Report& report) {
    if (report.seek != lastSeek_)
        return;
    if (std::exchange(endSeek_, false) && report.pictures == 0 && hasVideo()) {
        // The pictures ended before the sound: played backwards from the end, the first
        // picture is the movie's last one. Play starts from the start again, forwards.
        pause();
        requestSeek(-1.0, 0, duration());
        return;
    }
    if (std::exchange(seekingTo_, -1) >= 0)
        placePicture_ = !wantPlaying_;
    emit settled();
}

void MoviePipeline::fail(const QString& reason) {
    failed_ = true;
    picture_ = QImage();
    abandonLength();
    // The pipeline goes now; what its threads still report is dropped.
    if (control_) {
        stream_->closeReports();
        control_->end();
        control_.reset();
        renewStream();
    }
    emit failed(reason);
}

void MoviePipeline::recover(const QString& reason) {
    qCInfo(lcMovie) << "movie error, loaded again where it was:" << reason;
    resumeAt_ = std::max<qint64>(position(), 0);
    resumeSeek_ = lastSeek_;
    stream_->closeReports();
    control_->end();
    renewStream();
    recovering_ = true;
    seekingTo_ = -1;
    control_ = Control::start(stream_, path_);
}

void MoviePipeline::resume() {
    // A place asked for meanwhile is the one wanted.
    if (lastSeek_ == resumeSeek_ && resumeAt_ > 0 && !ended_)
        requestSeek(1.0, resumeAt_, -1);
    if (isPlaying() && !backwards_)
        control_->post([](Control& control) { setState(control, GST_STATE_PLAYING); });
    emit settled();
}

void MoviePipeline::play() {
    if (!control_)
        return;
    if (std::exchange(ended_, false))
        seek(0);
    wantPlaying_ = true;
    placePicture_ = false;
    if (backwards_ && wayBack_) {
        wayBack_->resume();
        return;
    }
    control_->post([](Control& control) { setState(control, GST_STATE_PLAYING); });
}

void MoviePipeline::pause() {
    wantPlaying_ = false;
    if (backwards_ && wayBack_) {
        wayBack_->pause();
        return;
    }
    if (control_)
        control_->post([](Control& control) { setState(control, GST_STATE_PAUSED); });
}

void MoviePipeline::seekBackwardsFromEnd() {
    if (!control_)
        return;
    const qint64 length = duration();
    if (length <= 0)
        return;
    ended_ = false;
    pause();
    seekingTo_ = length;
    placePicture_ = false;
    backwards_ = true;
    requestSeek(-1.0, 0, length);
}

bool MoviePipeline::isPlaying() const {
    return control_ && wantPlaying_ && !ended_;
}

void MoviePipeline::seek(qint64 ms) {
    awaitingTurn_ = false;
    if (!control_)
        return;
    // A movie that ran to its end halts at the place it is sent to.
    if (std::exchange(ended_, false))
        pause();
    // Sent somewhere on its way back, the movie itself goes there, halted at its start until its
    // picture there has come: the audience sees none from elsewhere.
    const bool fromWayBack = wayBack_ && backwards_;
    if (fromWayBack)
        leaveWayBack(false);
    backwards_ = false;
    seekingTo_ = std::max<qint64>(ms, 0);
    placePicture_ = false;
    // To its start, a looping movie takes up its segments there.
    requestSeek(1.0, seekingTo_, -1, seekingTo_ == 0 && loopsInSegments());
    if (fromWayBack && wantPlaying_)
        control_->post([](Control& control) { setState(control, GST_STATE_PLAYING); });
}

void MoviePipeline::seekToLastPicture() {
    if (!control_)
        return;
    const qint64 length = duration();
    if (length <= 0)
        return;
    // The middle of the last picture: a place at the length shows none.
    const double rate = frameRate();
    const double frame = 1000.0 / (rate > 0 ? rate : 30.0);
    const qint64 place = std::max<qint64>(0, length - qint64(std::ceil(frame / 2)));
    endSeek_ = true;
    seek(place);
}

qint64 MoviePipeline::duration() const {
    if (lengthMs_ > 0)
        return lengthMs_;
    if (duration_ > 0 || !control_)
        return duration_;
    // Kept once loaded: until then the length read from the movie's end may still come.
    const qint64 length = toMs(control_->duration());
    if (loaded_)
        duration_ = length;
    return length;
}

qint64 MoviePipeline::position() const {
    if (backwards_ && wayBack_)
        return wayBack_->position();
    // Until a seek is done the pipeline may still report where it was.
    if (seekingTo_ >= 0)
        return seekingTo_;
    const qint64 place = control_ ? toMs(control_->position()) : -1;
    if (place < 0)
        return -1;
    // From the movie's start, and never past its end.
    qint64 origin = 0;
    {
        const std::lock_guard locked(stream_->lock);
        origin = std::max<qint64>(stream_->origin, 0);
    }
    const qint64 length = duration();
    const qint64 fromStart = std::max<qint64>(place - toMs(origin), 0);
    return length > 0 ? std::min(fromStart, length) : fromStart;
}

qint64 MoviePipeline::shownUpTo() const {
    if (shownEnd_ < 0)
        return -1;
    const std::lock_guard locked(stream_->lock);
    return toMs(std::max<qint64>(shownEnd_ - std::max<qint64>(stream_->origin, 0), 0));
}

double MoviePipeline::frameRate() const {
    const std::lock_guard locked(stream_->lock);
    return stream_->frameRate;
}

void MoviePipeline::setVolume(double linear) {
    volume_ = std::clamp(linear, 0.0, 1.0);
    stream_->volume = volume_;
    if (control_ && use_ == Use::Play)
        control_->post([volume = volume_](Control& control) {
            Stream& stream = *control.stream;
            const std::lock_guard locked(stream.lock);
            if (stream.volumeElement)
                g_object_set(stream.volumeElement, "volume", volume, nullptr);
        });
}

void MoviePipeline::setLooping(bool looping) {
    looping_ = looping;
    stream_->loopsForwards = loopsForwards();
}

bool MoviePipeline::isLoaded() const {
    return loaded_;
}

bool MoviePipeline::hasVideo() const {
    return control_ && stream_->hasVideo;
}

QImage MoviePipeline::picture() const {
    return picture_;
}

qint64 MoviePipeline::decodedPictureBytes() const {
    return stream_->decodedBytes;
}

qint64 MoviePipeline::decodingBytes() const {
    return stream_->decodingBytes;
}

int MoviePipeline::pictureDecoders() const {
    return stream_->pictureDecoders;
}

QSize MoviePipeline::displaySize() const {
    const std::lock_guard locked(stream_->lock);
    return stream_->display();
}
