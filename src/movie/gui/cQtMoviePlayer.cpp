#include "movie/gui/cQtMoviePlayer.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "movie/MovieLog.h"
#include "movie/gui/MovieNeighbours.h"
#include "movie/gui/MoviePipeline.h"

cQtMoviePlayer::cQtMoviePlayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("theMoviePlayer"));
    // Every pixel is painted in paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget::setVisible(false);
}

cQtMoviePlayer::~cQtMoviePlayer() {
    if (pipeline_)
        disconnect(pipeline_, nullptr, this, nullptr);
}

void cQtMoviePlayer::prepareBackEnd() {
    if (std::exchange(backEndPrepared_, true))
        return;
    MoviePipeline::prepare();
}

void cQtMoviePlayer::setMovie(const QString& path) {
    if (path.isEmpty() && !pipeline_)
        return;
    releasePipeline();
    forgetMovie();
    path_ = path;
    if (path.isEmpty())
        return;
    auto* pipeline = new MoviePipeline(MoviePipeline::Use::Play, this);
    pipeline_ = pipeline;
    pipeline->setLooping(looping_);
    pipeline->setMakesWayBack(makesWayBack_);
    pipeline->setPalindrome(palindrome_);
    pipeline->setVolume(volume_);
    pipeline->setBox(size());
    connect(pipeline, &MoviePipeline::loaded, this, &cQtMoviePlayer::movieLoaded);
    connect(pipeline, &MoviePipeline::pictureReady, this, &cQtMoviePlayer::takePicture);
    connect(pipeline, &MoviePipeline::durationChanged, this, [this](qint64 ms) {
        if (ms > 0 && lengthKnown)
            lengthKnown(double(ms) / 1000.0);
    });
    connect(pipeline, &MoviePipeline::ended, this, [this] {
        setPlaying(false);
        noteHalted(0);
    });
    connect(pipeline, &MoviePipeline::settled, this, [this] { noteHalted(0); });
    // A looping movie sent to its end plays on from its start, and reads where it is.
    connect(pipeline, &MoviePipeline::restarted, this, [this] { atEnd_ = false; });
    connect(pipeline, &MoviePipeline::failed, this, &cQtMoviePlayer::reject);
    if (neighbours_)
        neighbours_->setMovie(path);
    QString why;
    if (!pipeline->open(path, &why)) {
        // Refused from the event loop, as a movie refused by its content is: the movie object
        // that is drawing now learns it once it has drawn. Only this movie is refused: another
        // may have come meanwhile.
        QTimer::singleShot(0, pipeline, [this, pipeline, why] {
            if (pipeline_ == pipeline)
                reject(why);
        });
    }
}

void cQtMoviePlayer::movieLoaded() {
    loaded_ = true;
    if (wantPosition_)
        seekTo(std::max<qint64>(*wantPosition_, 0));
    wantPosition_.reset();
    if (wantPlaying_)
        pipeline_->play();
    // A show item's movie loads halted and is started a moment later: nothing is made for it
    // unless it stays halted.
    noteHalted(250);
}

void cQtMoviePlayer::setKeepsNeighbours(bool keeps) {
    if (keeps == (neighbours_ != nullptr))
        return;
    if (!keeps) {
        delete std::exchange(neighbours_, nullptr);
        delete std::exchange(haltTimer_, nullptr);
        return;
    }
    neighbours_ = new MovieNeighbours(this);
    neighbours_->setBox(size());
    if (pipeline_)
        neighbours_->setMovie(path_);
    haltTimer_ = new QTimer(this);
    haltTimer_->setSingleShot(true);
    connect(haltTimer_, &QTimer::timeout, this, &cQtMoviePlayer::makeNeighbours);
    noteHalted(0);
}

void cQtMoviePlayer::noteHalted(int afterMs) {
    // A longer wait under way (a movie that loaded) is not cut short by a seek that settled.
    if (!haltTimer_ || (haltTimer_->isActive() && haltTimer_->remainingTime() > afterMs))
        return;
    haltTimer_->start(afterMs);
}

void cQtMoviePlayer::makeNeighbours() {
    if (!neighbours_ || !pipeline_ || !loaded_ || pipeline_->isPlaying() ||
        pipeline_->isSeeking() || picture_.isNull())
        return;
    // The place as the movie page reads it, so the places it sends the movie to match.
    neighbours_->haltedAt(std::llround(position() * 1000.0),
                          pipeline_->showsPlacePicture() ? picture_ : QImage(),
                          pipeline_->duration(), pipeline_->decodedPictureBytes());
}

void cQtMoviePlayer::forgetMovie() {
    loaded_ = false;
    atEnd_ = false;
    wantPlaying_ = false;
    wantPosition_.reset();
    picture_ = QImage();
    setPlaying(false);
    update();
}

void cQtMoviePlayer::reject(const QString& reason) {
    if (!pipeline_)
        return;
    qCInfo(lcMovie) << "no movie:" << reason;
    releasePipeline();
    forgetMovie();
    movieID = 0;
    wantVisible_ = false;
    applyVisibility();
    // The movie object may draw again from here, which may load another movie.
    if (const auto told = std::exchange(cannotPlay, nullptr))
        told();
    emit movieRejected();
}

void cQtMoviePlayer::releasePipeline() {
    MoviePipeline* pipeline = pipeline_;
    if (!pipeline)
        return;
    disconnect(pipeline, nullptr, this, nullptr);
    pipeline_ = nullptr;
    if (neighbours_)
        neighbours_->setMovie({});
    // Its threads end now; the object goes from the event loop, as this may run within one of
    // its reports.
    pipeline->close();
    pipeline->deleteLater();
    MoviePipeline::handBackMemory(2000);
}

void cQtMoviePlayer::setPlaying(bool playing) {
    if (std::exchange(reportedPlaying_, playing) != playing)
        emit playingChanged(playing);
}

void cQtMoviePlayer::takePicture() {
    if (!pipeline_)
        return;
    showPicture(pipeline_->picture());
}

void cQtMoviePlayer::showPicture(const QImage& picture) {
    if (picture.isNull())
        return;
    const bool sameShape = picture.size() == picture_.size();
    picture_ = picture;
    // A picture of the same size covers the same pixels; around them the control stays black.
    if (sameShape)
        update(pictureRect());
    else
        update();
}

QRect cQtMoviePlayer::pictureRect() const {
    if (picture_.isNull() || !pipeline_ || width() <= 0 || height() <= 0)
        return {};
    // The size the pipeline makes its pictures at for this box, which they are painted at pixel
    // for pixel: fitted from the picture's own proportions (an NTSC DVD's 720 x 480 of 32:27
    // pixels is 853.3 wide), which its whole-pixel display size would fit a pixel narrower, and
    // every picture would be scaled in the painting.
    QSize made = pipeline_->pictureSize();
    if (!made.isEmpty() && made.width() <= width() && made.height() <= height()) {
        QRect target(QPoint(), made);
        target.moveCenter(rect().center());
        return target;
    }
    QSize shown = pipeline_->displaySize();
    if (shown.isEmpty())
        shown = picture_.size();
    QRect target(QPoint(), MoviePipeline::fittedSize(shown, 1, 1, 0, size()));
    target.moveCenter(rect().center());
    return target;
}

const QImage& cQtMoviePlayer::shownPicture() const {
    return picture_;
}

void cQtMoviePlayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect target = pictureRect();
    if (target.isEmpty()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    const QRegion around = QRegion(event->rect()) - target;
    for (const QRect& r : around)
        painter.fillRect(r, Qt::black);
    if (picture_.size() == target.size()) {
        // Made at the size it is shown: pixel for pixel.
        painter.drawImage(target.topLeft(), picture_);
    } else {
        // Only until the pipeline's next picture, after the control changed its size.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture_);
    }
}

void cQtMoviePlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (pipeline_)
        pipeline_->setBox(size());
    if (neighbours_)
        neighbours_->setBox(size());
}

bool cQtMoviePlayer::isVisible() const {
    if (!covered_)
        return QWidget::isVisible();
    return wantVisible_ && (!parentWidget() || parentWidget()->isVisible());
}

void cQtMoviePlayer::setVisible(bool visible) {
    wantVisible_ = visible;
    applyVisibility();
}

void cQtMoviePlayer::setCovered(bool covered) {
    covered_ = covered;
    applyVisibility();
}

void cQtMoviePlayer::applyVisibility() {
    const bool shown = wantVisible_ && !covered_;
    QWidget::setVisible(shown);
    if (!shown)
        return;
    raise();
    // Qt paints a child it shows from the event loop, after its window's repaint has put the
    // new item on the screen around it: until then the screen would keep the item that was
    // left where the control stands. Marked now, the control is painted in the same pass as
    // the window.
    update();
}

void cQtMoviePlayer::setLooping(bool looping) {
    looping_ = looping;
    if (pipeline_)
        pipeline_->setLooping(looping);
}

void cQtMoviePlayer::setPalindrome(bool palindrome) {
    palindrome_ = palindrome;
    if (pipeline_)
        pipeline_->setPalindrome(palindrome);
}

void cQtMoviePlayer::setMakesWayBack(bool makes) {
    makesWayBack_ = makes;
    if (pipeline_)
        pipeline_->setMakesWayBack(makes);
}

void cQtMoviePlayer::setController(qint32 style) {
    controller_ = style;
}

qint32 cQtMoviePlayer::playerType() const {
    return 0;
}

bool cQtMoviePlayer::canOpenAsMovie(const QString& path) const {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

double cQtMoviePlayer::duration() const {
    const qint64 ms = pipeline_ ? pipeline_->duration() : -1;
    return ms > 0 ? double(ms) / 1000.0 : -1.0;
}

void cQtMoviePlayer::setPosition(double seconds) {
    if (!hasMovie())
        return;
    // Rounded: a place read as seconds and sent back is the same millisecond.
    const qint64 ms = std::llround(seconds * 1000.0);
    if (!loaded_) {
        wantPosition_ = ms;
        return;
    }
    seekTo(ms);
}

void cQtMoviePlayer::seekTo(qint64 ms) {
    const qint64 length = pipeline_->duration();
    atEnd_ = length > 0 && ms >= length;
    // Made ahead while the movie stood: shown now, and the pipeline's own follows. The next
    // neighbours are made from here at once, beside the pipeline's seek.
    if (neighbours_ && !pipeline_->isPlaying()) {
        const QImage ready = atEnd_ ? neighbours_->lastPicture() : neighbours_->pictureAt(ms);
        if (!ready.isNull()) {
            showPicture(ready);
            neighbours_->haltedAt(atEnd_ ? length : ms, ready, length,
                                  pipeline_->decodedPictureBytes());
        }
    }
    if (atEnd_)
        pipeline_->seekToLastPicture();
    else
        pipeline_->seek(std::max<qint64>(ms, 0));
    setPlaying(pipeline_->isPlaying());
}

double cQtMoviePlayer::position() const {
    if (!pipeline_)
        return 0.0;
    if (!loaded_)
        return wantPosition_ ? double(*wantPosition_) / 1000.0 : 0.0;
    // Sent to its end, the movie reads its length, as a movie that ran to its end does (a
    // palindrome that runs back from there reads its way back's place), but never more than
    // the end of its last picture seen (its demuxer's guess may lie past it).
    if (atEnd_ && !pipeline_->isPlayingBackwards() && pipeline_->duration() > 0) {
        const qint64 shown = pipeline_->shownUpTo();
        const qint64 length = pipeline_->duration();
        return double(shown > 0 && !pipeline_->isSeeking() ? std::min(length, shown) : length) /
               1000.0;
    }
    return double(std::max<qint64>(pipeline_->position(), 0)) / 1000.0;
}

bool cQtMoviePlayer::hasMovie() const {
    return pipeline_ != nullptr;
}

qint32 cQtMoviePlayer::volume() const {
    return qRound(volume_ * 255.0f);
}

void cQtMoviePlayer::setVolume(qint32 volume) {
    volume_ = float(std::clamp(volume, 0, 255)) / 255.0f;
    if (pipeline_)
        pipeline_->setVolume(volume_);
}

void cQtMoviePlayer::setBounds(const QRect& bounds) {
    setGeometry(bounds.x(), bounds.y(), std::max(bounds.width(), 0), std::max(bounds.height(), 0));
}

void cQtMoviePlayer::play() {
    if (!hasMovie())
        return;
    wantPlaying_ = true;
    if (loaded_) {
        // Sent to its end ("Ende"), the movie plays again from its start, as one that ran to
        // its end does.
        if (std::exchange(atEnd_, false))
            pipeline_->seek(0);
        pipeline_->play();
    }
    if (neighbours_)
        neighbours_->forget();
    setPlaying(true);
}

// Halts the movie where it is, as the presentation's Shift-Space and the movie page's pause
// expect. Unloading goes through setMovie.
void cQtMoviePlayer::stop() {
    if (!hasMovie())
        return;
    wantPlaying_ = false;
    if (loaded_)
        pipeline_->pause();
    setPlaying(false);
    // Once the pipeline has come to rest where it halted.
    noteHalted(50);
}

bool cQtMoviePlayer::isPlaying() const {
    if (!hasMovie())
        return false;
    if (!loaded_)
        return wantPlaying_;
    return pipeline_->isPlaying();
}
