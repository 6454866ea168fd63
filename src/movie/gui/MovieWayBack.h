#pragma once
// The way back of a movie that plays as a palindrome ("Schleife auch Rückwärts"): a copy of its
// pictures as they are shown, every one a key picture, made in the background when the movie is
// loaded and kept in the user's cache folder, and a pipeline of its own that plays the copy
// backwards. GStreamer plays a movie backwards by decoding each group of pictures from its key
// picture, at full size, before it shows the group's last: with a key picture every eight
// seconds, as encoders write by default, that is a picture standing for seconds and a gigabyte
// of decoded pictures. The copy's pictures are decoded one by one, so it runs backwards at the
// movie's rate whatever the original's key pictures, and it reads backwards whatever the
// original's container (a DVD's program stream, a camcorder's transport stream).
//
// The copy's pipeline stands at the last picture before the movie reaches its end, so the turn
// shows no standing picture. The copies are MovieCopies': until one is made (that takes about a
// third of the movie's length on a full-HD movie), and where it cannot be, there is no way
// back.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class MoviePipeline;

class MovieWayBack : public QObject {
    Q_OBJECT
public:
    // The way back of the movie file `path` of `lengthMs` shown in `box`, whose pictures are of
    // `colours` (MoviePipeline::pictureColours); the copy is looked for, or made.
    MovieWayBack(const QString& path, const QSize& box, qint64 lengthMs, const QByteArray& colours,
                 QObject* parent = nullptr);
    ~MovieWayBack() override;

    // The copy's pipeline stands at the last picture, ready to run backwards.
    bool isReady() const { return ready_; }
    // Whether it is being sent back to the last picture (`readyChanged` follows).
    bool isRewinding() const;
    // Runs backwards from the last picture; `reachedStart` once it has shown the first.
    void run();
    void pause();
    void resume();
    // Stands at the last picture again, ready for the next turn.
    void rewind();
    // The picture the copy shows now, and its place in the movie (-1 where not known).
    QImage picture() const;
    qint64 position() const;

signals:
    // A newer picture of the way back.
    void pictureReady();
    void reachedStart();
    // It is ready again, or will not be (its copy failed).
    void readyChanged();

private:
    // Plays the copy of that name backwards.
    void openCopy(const QString& name);

    QSize box_;
    QByteArray colours_;
    QString copy_;
    QPointer<MoviePipeline> back_;
    bool ready_ = false;
    bool running_ = false;
    bool rewinding_ = false;
};
