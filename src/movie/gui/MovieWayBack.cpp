/*
 * Asks MovieCopies for the copy on construction, opens it once it is reported made, and sends its
 * pipeline to the last picture when loaded. From there the state goes round: rewinding_ until the
 * pipeline settles, ready_ until run(), running_ until the start is reached. After that only
 * rewind() makes another run() possible.
 */
#include "movie/gui/MovieWayBack.h"

#include <unistd.h>
#include <utility>

#include "movie/MovieLog.h"
#include "movie/gui/MovieCopies.h"
#include "movie/gui/MoviePipeline.h"

MovieWayBack::MovieWayBack(const QString& path, const QSize& box, qint64 lengthMs,
                           const QByteArray& colours, QObject* parent)
    : QObject(parent), box_(box), colours_(colours) {
    const QString name = MovieCopies::copyName(path, box);
    if (name.isEmpty())
        return;
    MovieCopies& makers = MovieCopies::instance();
    // Connected before ask(), so a report made during that call is not missed. The makers are
    // shared, hence the comparison of names; back_ keeps a second report from opening a second
    // pipeline.
    connect(&makers, &MovieCopies::made, this, [this, name](const QString& made) {
        if (made == name && !back_)
            openCopy(name);
    });
    makers.ask(path, box, lengthMs, name);
}

MovieWayBack::~MovieWayBack() {
    if (MoviePipeline* back = back_) {
        // Cut off first, so that close() cannot emit signals through an object being destroyed.
        // The pipeline itself is a child and is deleted with it.
        disconnect(back, nullptr, this, nullptr);
        back->close();
    }
}

void MovieWayBack::openCopy(const QString& name) {
    copy_ = name;
    // The program's own copy, opened in its folder without following a link, and marked as used.
    const int fd = MovieCopies::openCopy(name);
    if (fd < 0) {
        qCInfo(lcMovie) << "the way back of a palindrome has no copy:" << name;
        return;
    }
    auto* back = new MoviePipeline(MoviePipeline::Use::Play, this);
    back_ = back;
    back->setBox(box_);
    back->setPictureColours(colours_);
    connect(back, &MoviePipeline::loaded, this, &MovieWayBack::rewind);
    // Settling during a run, as after a pause, changes nothing here. Otherwise the exchange lets
    // each rewind emit readyChanged once, however often the pipeline settles.
    connect(back, &MoviePipeline::settled, this, [this] {
        if (!back_ || running_)
            return;
        ready_ = back_->isPlayingBackwards();
        if (std::exchange(rewinding_, false))
            emit readyChanged();
    });
    connect(back, &MoviePipeline::pictureReady, this, [this] {
        if (running_)
            emit pictureReady();
    });
    connect(back, &MoviePipeline::ended, this, [this] {
        running_ = false;
        emit reachedStart();
    });
    connect(back, &MoviePipeline::failed, this, [this](const QString& reason) {
        qCInfo(lcMovie) << "the way back of a palindrome failed:" << reason;
        ready_ = false;
        rewinding_ = false;
        // A damaged copy is made anew next time.
        MovieCopies::remove(copy_);
        emit readyChanged();
    });
    back->open(fd, MovieCopies::target(name));
    ::close(fd);
}

void MovieWayBack::run() {
    if (!back_ || !ready_)
        return;
    // Cleared at once, so a second run() does nothing until the next rewind.
    ready_ = false;
    running_ = true;
    back_->play();
}

void MovieWayBack::pause() {
    if (back_ && running_)
        back_->pause();
}

void MovieWayBack::resume() {
    // Without the test of running_, a resume would start a pipeline that merely stands ready for
    // its turn.
    if (back_ && running_)
        back_->play();
}

void MovieWayBack::rewind() {
    if (!back_ || !back_->isLoaded())
        return;
    // The flags are set before the seek, so the settling it causes is taken as the end of this
    // rewind and its pictures are not passed on. Without a known duration rewinding_ stays false
    // and settling emits no readyChanged.
    running_ = false;
    ready_ = false;
    rewinding_ = back_->duration() > 0;
    back_->seekBackwardsFromEnd();
}

bool MovieWayBack::isRewinding() const {
    return rewinding_;
}

QImage MovieWayBack::picture() const {
    return back_ ? back_->picture() : QImage();
}

qint64 MovieWayBack::position() const {
    return back_ ? back_->position() : -1;
}
