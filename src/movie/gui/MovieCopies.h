#pragma once
// The copies of movies made for playing them backwards (MovieWayBack): every picture a key
// picture, JPEG in Matroska, at the size the movie is shown, in a folder of the user's cache
// folder. One is made at a time, the others waiting in the order they were asked for; a copy
// goes on once the item that asked for it is left, as the next load finds it made. A copy is
// named by the file (its name, size and time of change), the box and how copies are made, so a
// changed file gets a new one. Made beside a playing movie, it takes about a third of the
// movie's length for a full-HD movie, and a minute of it about 200 MB at the projector's size.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <deque>

class MoviePipeline;
class QTimer;

class MovieCopies : public QObject {
    Q_OBJECT
public:
    static MovieCopies& instance();

    // Asks for the copy `name` (`copyName`) of `path` in `box`, a movie of `lengthMs`: `made`
    // or `failed` follows for it, from the event loop (at once where it is made already, or
    // where the movie is too long for a copy).
    void ask(const QString& path, const QSize& box, qint64 lengthMs, const QString& name);

    // A copy larger than this is not made: about six minutes at the projector's size.
    static constexpr qint64 largestCopy = 1024LL * 1024 * 1024;
    // Whether a movie of this length shown in this box is surely too long for a copy: not even
    // begun (a copy takes about 2 bytes a pixel and second; it is stopped where it grows past
    // `largestCopy` all the same).
    static bool tooLong(qint64 lengthMs, const QSize& box);
    // The copies take at most this of the cache folder; the ones used longest ago go first.
    static constexpr qint64 copiesKept = 2 * largestCopy;
    // Copies waiting to be made at most; the ones asked for longest ago are dropped.
    static constexpr int waitingAtMost = 8;
    // The folder of the copies, below the user's cache folder.
    static QString folder();
    // The copy's file name for a movie file shown in a box; empty for no file or no box.
    static QString copyName(const QString& path, const QSize& box);
    // The path of the copy of that name.
    static QString target(const QString& name);

signals:
    void made(const QString& name);
    void failed(const QString& name);

private:
    struct Wanted {
        QString path;
        QSize box;
        QString name;
    };

    explicit MovieCopies(QObject* parent);
    void startNext();
    void finish(bool whole, const QString& reason);
    // The copies used longest ago go until those left, with a new one as large as a copy may
    // be, fit in what the copies may take.
    static void makeRoom();
    // The copies left unfinished by an earlier run (quit, killed, crashed while making one):
    // removed before a copy is begun (one is made at a time, by one program).
    static void removeUnfinished();

    std::deque<Wanted> waiting_;
    QString making_;
    QString part_;
    // The unfinished copy's file, open while it is made.
    int partFd_ = -1;
    QPointer<MoviePipeline> maker_;
    QTimer* watch_ = nullptr;
};
