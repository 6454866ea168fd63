#include "movie/gui/MoviePipeline.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "movie/MovieFit.h"
#include "movie/MovieLengths.h"
#include "movie/MovieLog.h"
#include "movie/gui/MovieWayBack.h"
#include "movie/gui/SharedPictures.h"

namespace {

constexpr qint64 nsPerMs = 1000000;

qint64 toMs(qint64 ns) {
    return ns < 0 ? -1 : ns / nsPerMs;
}

// Hands the heap's free memory back once the processes being ended have gone, or after `tries`
// looks 50 ms apart in any case.
void trimOnceEnded(int tries) {
    if (MoviePipeline::pipelinesEnding() > 0 && tries > 0) {
        QTimer::singleShot(50, [tries] { trimOnceEnded(tries - 1); });
        return;
    }
    malloc_trim(0);
}

// Rings of a process kept for pictures to come: an older one's pictures are of a size left.
constexpr std::size_t ringsKept = 2;

} // namespace

MoviePipeline::MoviePipeline(Use use, QObject* parent) : QObject(parent), use_(use) {
    // Read by this pipeline or another of the same file.
    connect(&MovieLengths::shared(), &MovieLengths::read, this,
            [this](const QString& key, qint64 ms) {
                if (process_ && key == lengthKey_)
                    takeLength(ms);
            });
}

MoviePipeline::~MoviePipeline() {
    close();
    if (copyTarget_ >= 0)
        ::close(copyTarget_);
    if (given_ >= 0)
        ::close(given_);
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

void MoviePipeline::prepare() {
    DecoderProcess::prepareSpare();
}

bool MoviePipeline::open(const QString& path, QString* why) {
    if (process_) {
        if (why)
            *why = QStringLiteral("open already");
        return false;
    }
    loaded_ = failed_ = ended_ = ranToEnd_ = endSeek_ = backwards_ = wantPlaying_ = placePicture_ =
        false;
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
    if (launch(why))
        return true;
    abandonLength();
    return false;
}

bool MoviePipeline::open(int fd, const QString& path, QString* why) {
    if (given_ >= 0)
        ::close(given_);
    given_ = fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    return open(path, why);
}

bool MoviePipeline::launch(QString* why) {
    facts_ = {};
    rings_.clear();
    pending_.reset();
    const quint64 opened = ++opened_;
    // Non-blocking, so a pipe or a device in the movie's place cannot hold the open itself; the
    // process gets this very file, whatever its name leads to by now (or the one it was given).
    const int fd = given_ >= 0 ? ::fcntl(given_, F_DUPFD_CLOEXEC, 3)
                               : ::open(QFile::encodeName(path_).constData(),
                                        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    QString refused;
    struct stat info {};
    if (fd < 0)
        refused = QString::fromLocal8Bit(std::strerror(errno));
    else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        refused = QStringLiteral("not a regular file");
    if (!refused.isEmpty()) {
        if (fd >= 0)
            ::close(fd);
        QTimer::singleShot(0, this, [this, opened, refused] {
            if (opened_ == opened && !failed_)
                fail(refused);
        });
        return true;
    }
    DecoderProcess* process = DecoderProcess::take(why);
    if (!process) {
        ::close(fd);
        return false;
    }
    process_ = process;
    qCDebug(lcMovie) << "movie decoder process" << process->pid() << "given" << path_ << "for"
                     << int(use_);
    connect(process, &DecoderProcess::ended, this, [this, process](const QString& reason) {
        if (process_ == process && !failed_)
            fail(QStringLiteral("the decoder process %1").arg(reason));
    });
    process->setReceiver([self = QPointer<MoviePipeline>(this),
                          process](std::vector<DecoderProcess::Incoming>& batch) {
        if (self && self->process_ == process)
            self->receive(batch);
    });
    MovieWire::Open open;
    open.use = use_;
    open.box = box_;
    open.enlarge = use_ != Use::FirstPicture;
    open.relabel = relabel_;
    open.volume = volume_;
    open.loopsForwards = loopsForwards();
    // Loaded again after an error, its end is of the place asked for last.
    open.seekSent = lastSeek_;
    open.readsLength = readingLength_;
    std::vector<int> fds{fd};
    if (use_ == Use::Copy && copyTarget_ >= 0)
        fds.push_back(copyTarget_);
    process->send(open.encode(), fds);
    ::close(fd);
    return true;
}

void MoviePipeline::endProcess() {
    if (DecoderProcess* process = process_) {
        disconnect(process, nullptr, this, nullptr);
        process->setReceiver({});
        process->end();
    }
    process_ = nullptr;
    rings_.clear();
    pending_.reset();
}

void MoviePipeline::command(const QByteArray& message) {
    if (process_)
        process_->send(message);
}

void MoviePipeline::close() {
    dropWayBack();
    abandonLength();
    endProcess();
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
    return MovieFit::fitted(stored, parN, parD, quarterTurns, box);
}

QByteArray MoviePipeline::pictureColours() const {
    return facts_.colours;
}

void MoviePipeline::setPictureColours(const QByteArray& colours) {
    relabel_ = colours;
}

void MoviePipeline::setCopyTarget(int fd) {
    if (copyTarget_ >= 0)
        ::close(copyTarget_);
    copyTarget_ = fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
}

void MoviePipeline::setBox(const QSize& box) {
    if (box_ == box)
        return;
    box_ = box;
    const QSize before = facts_.target;
    const QSize now = MovieFit::target(facts_.stored, facts_.parN, facts_.parD, facts_.quarterTurns,
                                       box, use_ != Use::FirstPicture);
    const bool changed = !now.isEmpty() && now != before;
    if (changed)
        facts_.target = now;
    command(MovieWire::Box{box}.encode());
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

void MoviePipeline::receive(std::vector<DecoderProcess::Incoming>& batch) {
    using MovieWire::Kind;
    const QPointer<MoviePipeline> alive(this);
    const QPointer<DecoderProcess> process = process_;
    const auto showPending = [this] {
        if (pending_)
            takePicture(*std::exchange(pending_, std::nullopt));
    };
    for (DecoderProcess::Incoming& in : batch) {
        if (!alive || !process_ || process_ != process || failed_)
            return;
        bool readable = true;
        switch (MovieWire::kindOf(in.message).value_or(Kind(0))) {
        case Kind::Picture:
            if (const auto picture = MovieWire::Picture::decode(in.message)) {
                facts_ = picture->facts;
                // Of several in a row, the newest is shown; the others go back at once.
                if (pending_)
                    giveBack(process_, pending_->ring, pending_->slot);
                pending_ = *picture;
            } else {
                readable = false;
            }
            break;
        case Kind::Ring:
            if (const auto ring = MovieWire::Ring::decode(in.message)) {
                QString why;
                auto mapped = SharedPictures::map(*ring, in.fd, &why);
                if (!mapped) {
                    qCWarning(lcMovie) << "a movie decoder's pictures were refused:" << why;
                    readable = false;
                    break;
                }
                rings_[ring->id] = std::move(mapped);
                while (rings_.size() > ringsKept)
                    rings_.erase(rings_.begin());
            } else {
                readable = false;
            }
            break;
        case Kind::Facts:
            if (const auto facts = MovieWire::FactsMessage::decode(in.message))
                facts_ = facts->facts;
            else
                readable = false;
            break;
        case Kind::Log:
            if (const auto line = MovieWire::Log::decode(in.message)) {
                switch (QtMsgType(line->type)) {
                case QtDebugMsg:
                    qCDebug(lcMovie).noquote() << line->text;
                    break;
                case QtInfoMsg:
                    qCInfo(lcMovie).noquote() << line->text;
                    break;
                default:
                    qCWarning(lcMovie).noquote() << line->text;
                    break;
                }
            } else {
                readable = false;
            }
            break;
        case Kind::Report:
            if (const auto message = MovieWire::ReportMessage::decode(in.message)) {
                showPending();
                if (!alive || process_ != process || failed_)
                    return;
                facts_ = message->facts;
                take(message->report);
            } else {
                readable = false;
            }
            break;
        default:
            readable = false;
            break;
        }
        if (!readable) {
            if (DecoderProcess* broken = process_)
                qCWarning(lcMovie) << "movie decoder process" << broken->pid()
                                   << "sent what cannot be read:" << in.message.left(64).toHex();
            fail(QStringLiteral("the decoder process sent what cannot be read"));
            return;
        }
    }
    if (alive && process_ == process && !failed_)
        showPending();
}

void MoviePipeline::giveBack(const QPointer<DecoderProcess>& process, quint32 ring, quint32 slot) {
    if (process)
        process->send(MovieWire::Release{ring, slot}.encode());
}

void MoviePipeline::takePicture(const MovieWire::Picture& given) {
    const QPointer<DecoderProcess> process = process_;
    const auto found = rings_.find(given.ring);
    // A picture of a place left since (a seek asked for later) is one the audience must not see.
    if (given.seek != lastSeek_ || found == rings_.end()) {
        giveBack(process, given.ring, given.slot);
        return;
    }
    const quint32 ring = given.ring;
    const quint32 slot = given.slot;
    const QImage picture = SharedPictures::picture(
        found->second, given, [process, ring, slot] { giveBack(process, ring, slot); });
    if (picture.isNull()) {
        giveBack(process, ring, slot);
        return;
    }
    // Kept for the turn while the way back shows its pictures.
    if (wayBack_ && backwards_) {
        heldPicture_ = picture;
    } else {
        shownEnd_ = given.endNs;
        show(picture);
    }
}

void MoviePipeline::take(const Report& report) {
    if (!process_ || failed_)
        return;
    switch (report.kind) {
    case Report::Error:
        // A movie that played goes on from where it was; one that never loaded, or whose
        // content was refused, is none.
        if (loaded_ && use_ == Use::Play && !recovering_ && !facts_.refused)
            recover(report.reason);
        else
            fail(report.reason);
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
            MovieLengths::shared().store(lengthKey_, report.length > 0 ? report.length / nsPerMs
                                                                       : MovieLengths::demuxers);
        return;
    }
}

void MoviePipeline::show(const QImage& picture) {
    if (picture.isNull())
        return;
    picture_ = picture;
    emit pictureReady();
}

void MoviePipeline::setPalindrome(bool palindrome) {
    palindrome_ = palindrome;
    command(MovieWire::Flag{MovieWire::Kind::LoopsForwards, loopsForwards()}.encode());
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
    const QSize box = box_;
    if (wayBack_ || !makesWayBack_ || use_ != Use::Play || !process_ || !hasVideo() ||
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
    if (resume && wantPlaying_)
        command(MovieWire::Flag{MovieWire::Kind::Playing, 1}.encode());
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
            command(MovieWire::Flag{MovieWire::Kind::Playing, 1}.encode());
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
        command(MovieWire::Flag{MovieWire::Kind::Playing, 0}.encode());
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
    ranToEnd_ = true;
    emit ended();
}

bool MoviePipeline::loopsForwards() const {
    return looping_ && !palindrome_ && use_ == Use::Play;
}

bool MoviePipeline::loopsInSegments() const {
    return loopsForwards() && process_ && facts_.loopsInSegments;
}

void MoviePipeline::segmentDone(const Report& report) {
    // From a run of segments that a seek has ended since: that seek's place is the one wanted.
    if (report.seek != lastSeek_ || !process_)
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
    if (!process_)
        return;
    MovieWire::Seek seek;
    seek.number = ++lastSeek_;
    seek.rate = rate;
    seek.startMs = std::max<qint64>(startMs, 0);
    seek.stopMs = stopMs;
    seek.segments = segments;
    command(seek.encode());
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
    // The process goes now; what it still says is not heard.
    endProcess();
    emit failed(reason);
}

void MoviePipeline::recover(const QString& reason) {
    qCInfo(lcMovie) << "movie error, loaded again where it was:" << reason;
    resumeAt_ = std::max<qint64>(position(), 0);
    resumeSeek_ = lastSeek_;
    endProcess();
    recovering_ = true;
    seekingTo_ = -1;
    QString why;
    if (!launch(&why))
        fail(why);
}

void MoviePipeline::resume() {
    // A place asked for meanwhile is the one wanted.
    if (lastSeek_ == resumeSeek_ && resumeAt_ > 0 && !ended_)
        requestSeek(1.0, resumeAt_, -1);
    if (isPlaying() && !backwards_)
        command(MovieWire::Flag{MovieWire::Kind::Playing, 1}.encode());
    emit settled();
}

void MoviePipeline::play() {
    if (!process_)
        return;
    ranToEnd_ = false;
    if (std::exchange(ended_, false))
        seek(0);
    wantPlaying_ = true;
    placePicture_ = false;
    if (backwards_ && wayBack_) {
        wayBack_->resume();
        return;
    }
    command(MovieWire::Flag{MovieWire::Kind::Playing, 1}.encode());
}

void MoviePipeline::pause() {
    wantPlaying_ = false;
    if (backwards_ && wayBack_) {
        wayBack_->pause();
        return;
    }
    command(MovieWire::Flag{MovieWire::Kind::Playing, 0}.encode());
}

void MoviePipeline::seekBackwardsFromEnd() {
    if (!process_)
        return;
    const qint64 length = duration();
    if (length <= 0)
        return;
    ended_ = ranToEnd_ = false;
    pause();
    seekingTo_ = length;
    placePicture_ = false;
    backwards_ = true;
    requestSeek(-1.0, 0, length);
}

bool MoviePipeline::isPlaying() const {
    return process_ && wantPlaying_ && !ended_;
}

void MoviePipeline::seek(qint64 ms) {
    awaitingTurn_ = false;
    if (!process_)
        return;
    // A movie that ran to its end halts at the place it is sent to.
    ranToEnd_ = false;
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
        command(MovieWire::Flag{MovieWire::Kind::Playing, 1}.encode());
}

void MoviePipeline::seekToLastPicture() {
    if (!process_)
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
    if (duration_ > 0 || !process_)
        return duration_;
    // Kept once loaded: until then the length read from the movie's end may still come.
    const qint64 length = toMs(facts_.durationNs);
    if (loaded_)
        duration_ = length;
    return length;
}

qint64 MoviePipeline::position() const {
    if (backwards_ && wayBack_)
        return wayBack_->position();
    // Until a seek is done the process may still say where it was.
    if (seekingTo_ >= 0)
        return seekingTo_;
    // Run to its end, it stands there, even where its last pictures came too late to be shown
    // (a busy machine's decoder drops them).
    if (ranToEnd_)
        if (const qint64 length = duration(); length > 0)
            return length;
    const qint64 place = process_ ? toMs(facts_.positionNs) : -1;
    if (place < 0)
        return -1;
    // From the movie's start, and never past its end.
    const qint64 origin = std::max<qint64>(facts_.originNs, 0);
    const qint64 length = duration();
    const qint64 fromStart = std::max<qint64>(place - toMs(origin), 0);
    return length > 0 ? std::min(fromStart, length) : fromStart;
}

qint64 MoviePipeline::shownUpTo() const {
    if (shownEnd_ < 0)
        return -1;
    return toMs(std::max<qint64>(shownEnd_ - std::max<qint64>(facts_.originNs, 0), 0));
}

double MoviePipeline::frameRate() const {
    return facts_.frameRate;
}

void MoviePipeline::setVolume(double linear) {
    volume_ = std::clamp(linear, 0.0, 1.0);
    if (use_ == Use::Play)
        command(MovieWire::Volume{volume_}.encode());
}

void MoviePipeline::setLooping(bool looping) {
    looping_ = looping;
    command(MovieWire::Flag{MovieWire::Kind::LoopsForwards, loopsForwards()}.encode());
}

bool MoviePipeline::wayBackIsReady() const {
    return wayBack_ && wayBack_->isReady();
}

bool MoviePipeline::isLoaded() const {
    return loaded_;
}

bool MoviePipeline::hasVideo() const {
    return process_ && facts_.hasVideo;
}

QImage MoviePipeline::picture() const {
    return picture_;
}

qint64 MoviePipeline::decodedPictureBytes() const {
    return facts_.decodedBytes;
}

qint64 MoviePipeline::decodingBytes() const {
    return facts_.decodingBytes;
}

int MoviePipeline::pictureDecoders() const {
    return facts_.pictureDecoders;
}

QSize MoviePipeline::displaySize() const {
    return MovieFit::display(facts_.stored, facts_.parN, facts_.parD, facts_.quarterTurns);
}

QSize MoviePipeline::pictureSize() const {
    return facts_.quarterTurns % 2 ? facts_.target.transposed() : facts_.target;
}

int MoviePipeline::pipelinesAlive() {
    return DecoderProcess::taken();
}

int MoviePipeline::pipelinesEnding() {
    return DecoderProcess::ending();
}

bool MoviePipeline::endAll(int ms) {
    return DecoderProcess::endAll(ms);
}

qint64 MoviePipeline::decoderProcess() const {
    return process_ ? qint64(process_->pid()) : -1;
}
