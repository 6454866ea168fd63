#pragma once
// The pictures a halted movie may be sent to next by the movie page's buttons, made ahead by a
// pipeline of their own while the movie stands: the picture a step ("Vor", "Zurück") either
// side of where it halted, and its last picture ("Ende"). ("Start" needs none: the first
// picture is a key picture, shown at once.) An exact seek decodes from the key
// picture before its place, which in a movie with few key pictures takes longer than the
// operator should wait; with the picture made ahead, the player shows it the moment the button
// is pressed, and its own pipeline follows to the same place with the same picture.
//
// Each picture is made as a playing pipeline of the same box shows it (the same conversion at
// the same size). The picture where the movie halted is kept too, so a step back after a step
// forward finds it. The pipeline ends once the pictures are made, and everything goes when the
// movie plays, another comes, or the box changes.

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <optional>

class MoviePipeline;

class MovieNeighbours : public QObject {
    Q_OBJECT
public:
    explicit MovieNeighbours(QObject* parent = nullptr);
    ~MovieNeighbours() override;

    // The movie whose pictures are made; empty for none. Forgets what was made.
    void setMovie(const QString& path);
    // The box the pictures are fitted into, as the player's pipeline has it.
    void setBox(const QSize& box);

    // The movie halted at `ms` of its `length` milliseconds: the pictures a step either side
    // and the last one are made, those of other places forgotten. `shown` is the picture a
    // seek to `ms` shows, which is kept; null where the movie shows another (halted while
    // playing, it may show the next picture), and the one of `ms` is made too.
    // Nothing is made of a movie whose decoded pictures are larger than `largestDecoded`
    // bytes (`decodedBytes`, 0 when not known): its decoder beside the movie's own would hold
    // more memory than a movie may.
    void haltedAt(qint64 ms, const QImage& shown, qint64 length, qint64 decodedBytes = 0);
    // A full-HD picture in 8-bit 4:2:0, as phones, cameras and DVDs give them.
    static constexpr qint64 largestDecoded = 1920LL * 1080 * 3 / 2;
    // The movie runs: nothing is made, and the pictures of places are forgotten (the last
    // picture stays: it is the same wherever the movie is).
    void forget();

    // The picture at `ms`, made ahead; null when there is none.
    QImage pictureAt(qint64 ms) const;
    // The movie's last picture, made ahead; null when not yet.
    QImage lastPicture() const;
    // Whether everything asked for is made, or cannot be.
    bool isIdle() const { return !maker_; }

private:
    // A place asked for; `last` is the last picture, whatever its place.
    struct Place {
        qint64 ms = 0;
        bool last = false;
        bool operator==(const Place&) const = default;
    };

    void makeNext();
    void made();
    void stopMaking();

    QString path_;
    QSize box_;
    QHash<qint64, QImage> pictures_;
    QImage last_;
    // What the last halt asked for, and what of it is still to be made.
    QList<Place> wanted_;
    QList<Place> toMake_;
    // The place the pipeline was sent to, while it makes its picture, and the picture it
    // showed before.
    std::optional<Place> making_;
    qint64 before_ = 0;
    QPointer<MoviePipeline> maker_;
    // The file gave no pictures; nothing is tried again until another movie comes.
    bool unreadable_ = false;
};
