#pragma once
// The copies of movies made for playing them backwards (MovieWayBack): every picture a key
// picture, JPEG in Matroska, at the size the movie is shown, in a folder of the user's cache
// folder. One is made at a time, the others waiting in the order they were asked for; a copy
// goes on once the item that asked for it is left, as the next load finds it made. A copy is
// named by the file (its name, size and time of change), the box and how copies are made, so a
// changed file gets a new one. Made beside a playing movie, it takes about a third of the
// movie's length for a full-HD movie, and a minute of it about 200 MB at the projector's size.
//
// The folder is the program's own, and only ever used through a descriptor of the folder
// itself: a link or a file under its name is set aside and a folder made anew, and every name
// in it is looked at without following a link. Only files the program made are removed to make
// room or tidied: of its own name pattern, its own user's, regular and of one link. A copy is
// written to a part file of a name of this process's own, under an exclusive lock that another
// program on the same cache sees (it leaves a locked part alone), and only that part is renamed
// into place; what another program writes is never taken. The names in the folder:
//
//   3f2a…(40 hex).mkv              a copy
//   3f2a….mkv.part-4711-2          a copy being written, by process 4711 (its second)
//   …​.beiseite-1734480000000      something that stood under one of these names, set aside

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
    // The copies take at most this of the cache folder; what was set aside and the ones used
    // longest ago go first.
    static constexpr qint64 copiesKept = 2 * largestCopy;
    // Copies waiting to be made at most; the ones asked for longest ago are dropped.
    static constexpr int waitingAtMost = 8;
    // The folder of the copies, below the user's cache folder.
    static QString folder();
    // The copy's file name for a movie file shown in a box; empty for no file or no box.
    static QString copyName(const QString& path, const QSize& box);
    // The path of the copy of that name.
    static QString target(const QString& name);
    // The made copy of that name, opened for reading (the caller closes it) and marked as used
    // now, so that it goes last when room is made; -1 where there is no copy of the program's
    // own under that name.
    static int openCopy(const QString& name);
    // Removes the copy of that name, where it is one of the program's own (a damaged one is
    // made anew the next time it is asked for).
    static void remove(const QString& name);
    // The folder itself, opened as a folder and never through a link (a link or a file under
    // its name is set aside, and the folder made anew); -1 where it cannot be had.
    static int openFolder();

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
    // Makes room for a copy as large as a copy may be: what was set aside goes first, then the
    // copies used longest ago, until what is left and the new one fit in what the copies may
    // take. Copies left unfinished by a program that has gone go too.
    static void makeRoom(int folder);

    std::deque<Wanted> waiting_;
    QString making_;
    QString part_;
    // The folder and the unfinished copy's file, open while it is made.
    int folderFd_ = -1;
    int partFd_ = -1;
    QPointer<MoviePipeline> maker_;
    QTimer* watch_ = nullptr;
};
