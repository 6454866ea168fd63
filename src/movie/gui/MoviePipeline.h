#pragma once
// One movie file, decoded by GStreamer's own elements in a decoder process of its own
// (DecoderProcess), which plays the sound through the desktop's sound output and hands the
// pictures over in shared memory, converted into RGB pixels of exactly the size they are shown:
//
//   the checked file ─> decodebin ─ pictures ─> deinterlace ─> queue ─> videoconvert
//                                 │   ─> videoscale ─> BGRx W × H ─> videoflip (auto)
//                                 │   ─> the program's shared memory
//                                 └ sound ─> queue ─> audioconvert ─> audioresample
//                                              ─> volume ─> ALSA's default device
//
// so the window's thread only paints. W × H is the picture fitted into the box it is shown
// in, with the proportions its maker meant (MovieFit). The colour matrix and range are the
// ones the frame is tagged with, for every pixel layout the decoders deliver. The sink keeps to
// the clock and drops late pictures, as GStreamer's own video sinks do.
//
// A movie plays only what its own file holds. The program opens the name without blocking and
// checks that it is a regular file; the decoder process is given that descriptor, and has given
// up opening anything by name before it reads a byte (DecoderSandbox). Only the demuxers,
// parsers and decoders admitted by name (MovieAdmission) are plugged in behind it, and every
// size a picture declares is checked before a decoder sees it (MovieBounds); such a refusal
// comes back with its reason. Whatever a file does to a demuxer or decoder all the same is the
// decoder process's end, not the program's: a process that dies, stops answering or says what
// cannot be read is a movie that failed.
//
// Everything here answers at once: a command goes to the process, what it reports comes back
// through the event loop, and where the movie stands is what the process said last (it says it
// with every picture, and while it plays every 50 ms).

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "movie/MovieWire.h"
#include "movie/gui/DecoderProcess.h"

class SharedPictures;
using DecoderProcessIncoming = DecoderProcess::Incoming;
class MovieWayBack;

class MoviePipeline : public QObject {
    Q_OBJECT
public:
    using Use = MovieUse;
    using Report = MovieReport;

    explicit MoviePipeline(Use use = Use::Play, QObject* parent = nullptr);
    ~MoviePipeline() override;

    // Starts loading the file, halted; `loaded` follows once its first picture is there, or
    // `failed` when it is no movie (not a readable regular file, content refused, its decoder
    // process ended). False with the reason only where no decoder process can be started.
    bool open(const QString& path, QString* why = nullptr);
    // The same for a file the caller opened and checked itself (the descriptor stays its own),
    // named `path` for the log.
    bool open(int fd, const QString& path, QString* why = nullptr);
    // Forgets the movie: nothing more is reported, and its decoder process is ended.
    void close();
    // Pictures the program kept are large blocks of the C library's heap, which keeps them for
    // the process once freed: handed back to the system `afterMs` from now.
    static void handBackMemory(int afterMs);
    // Ends every decoder process and waits up to `ms` for all of them to have gone; false where
    // one is left (the kernel ends it with the program).
    static bool endAll(int ms);
    // Decoder processes ended that the kernel has not taken down yet.
    static int pipelinesEnding();

    // Starts a decoder process ahead of the first movie, so that the movie finds GStreamer
    // readied (a second or more the first time, as its registry is read). The window's thread
    // only.
    static void prepare();

    // The box the picture is fitted into, in pixels; until one is given, the picture keeps its
    // own size up to full HD.
    void setBox(const QSize& box);
    // The file a copy is written to, by its descriptor (which stays the caller's); given before
    // open.
    void setCopyTarget(int fd);
    // The colours of the movie's pictures (GStreamer's colorimetry), once its first has come.
    QByteArray pictureColours() const;
    // The colours this pipeline's pictures are of, whatever its decoder declares: a way back's,
    // whose copy holds the movie's own samples as JPEG; given before open.
    void setPictureColours(const QByteArray& colours);

    void play();
    void pause();
    // Whether it was last asked to play and has not run to its end.
    bool isPlaying() const;
    // Sends the movie to a place, exact to the picture; the picture there is shown, playing or
    // halted.
    void seek(qint64 ms);
    // Shows the movie's last picture, also where its sound runs on after it.
    void seekToLastPicture();
    // Halts at the movie's last picture, ready to run backwards from it: `play` then plays it
    // backwards to its start, where it ends. (For a copy whose every picture is a key picture:
    // GStreamer decodes a movie backwards a group of pictures at a time.)
    void seekBackwardsFromEnd();
    // Whether a seek is under way: its picture has not come yet.
    bool isSeeking() const { return seekingTo_ >= 0; }
    // Whether the picture is the one a seek to the place the movie stands at shows: it has
    // not played since it loaded or was sent there. (Halted while it plays, a movie may show
    // the picture after its place.)
    bool showsPlacePicture() const { return placePicture_; }

    // Length and place in milliseconds; -1 while not known. The length is the one read from the
    // file's end where its demuxer's is not exact (a program or transport stream, a WebM written
    // live): its demuxer's until that is read (durationChanged follows), and where the end says
    // nothing.
    qint64 duration() const;
    qint64 position() const;
    // Where the newest picture shown ends, in milliseconds from the movie's start; -1 before one.
    qint64 shownUpTo() const;

    void setVolume(double linear);
    double volume() const { return volume_; }
    void setLooping(bool looping);
    bool isLooping() const { return looping_; }
    // At its end the movie plays backwards to its start, where it ends or, looping, plays
    // forwards again: from a copy made for the way back when it loads (MovieWayBack), at the
    // movie's rate and without sound. Until the copy is made, it plays forwards only.
    void setPalindrome(bool palindrome);
    // Whether this pipeline's movie has a way back made for it (on by default): a player that
    // is not the output window's plays a palindrome forwards only, and makes no copy.
    void setMakesWayBack(bool makes);
    // Whether it plays backwards now; for a pipeline sent to its end by seekBackwardsFromEnd,
    // whether it stands there ready to.
    bool isPlayingBackwards() const { return backwards_; }
    // Whether a palindrome's way back stands ready at its last picture, for the turn.
    bool wayBackIsReady() const;

    bool isLoaded() const;
    bool hasVideo() const;

    // The newest picture, at the size it is shown; null before the first.
    QImage picture() const;
    // The picture's proportions as they are shown (rotation and pixel aspect applied); empty
    // before the stream's format is known.
    QSize displaySize() const;
    // The size its pictures are made at for its box, turned as they are shown; empty before the
    // stream's format is known.
    QSize pictureSize() const;

    // The size a picture of `stored` pixels, each `parN`:`parD` wide, turned by
    // `quarterTurns` × 90°, is shown at when fitted into `box` (centred, whole pixels, never
    // empty when the box is not).
    static QSize fittedSize(QSize stored, int parN, int parD, int quarterTurns, QSize box);
    // The bytes of one of this movie's decoded pictures; 0 until a decoder knows its input, and
    // where no decoder runs (raw pictures).
    qint64 decodedPictureBytes() const;
    // What the movie's bound counts its picture decoder to hold at most, in bytes; 0 until the
    // decoder knows its input.
    qint64 decodingBytes() const;
    // Picture decoders this movie has started (one, however many picture streams it holds).
    int pictureDecoders() const;
    // Decoder processes of movies that still exist: each goes, with its decoders and their
    // pictures, once its movie is closed.
    static int pipelinesAlive();
    // The movie's decoder process; -1 while there is none.
    qint64 decoderProcess() const;

signals:
    // Loaded and halted at its first picture (or, without pictures, ready to play).
    void loaded();
    // A newer picture is there (coalesced: one report however many came meanwhile).
    void pictureReady();
    void durationChanged(qint64 ms);
    // A seek is done: the picture of the place it was sent to has come (or, where there is
    // none, will not). Also reported when a state change has completed.
    void settled();
    // Played to its end (not reported while looping).
    void ended();
    // Looping, it starts again from its start.
    void restarted();
    // No movie the decoders can play; nothing more is reported after it.
    void failed(const QString& reason);

private:
    // A report of the pipeline, on the window's thread.
    void take(const Report& report);
    // What the decoder process said, in the order it said it.
    void receive(std::vector<DecoderProcessIncoming>& batch);
    // A picture the process handed over: shown where it is of the place asked for last, else
    // given back at once.
    void takePicture(const MovieWire::Picture& picture);
    // Gives a picture's slot back to the process it came from.
    static void giveBack(const QPointer<DecoderProcess>& process, quint32 ring, quint32 slot);
    void fail(const QString& reason);
    // Opens the file and gives it to a decoder process; false only where no process can be
    // started (a file that cannot be read fails from the event loop).
    bool launch(QString* why);
    // The decoder process goes; nothing it still says is heard.
    void endProcess();
    // Sends a command to the decoder process, if there is one.
    void command(const QByteArray& message);
    // An error of a movie that played (a seek the decoders found nothing for): its pipeline is
    // made anew and sent back to where it was, so the item keeps its movie.
    void recover(const QString& reason);
    void resume();
    // The picture stream reached an end: turns (where the way back is ready), loops or ends.
    void reachedEnd();
    // The way back of a palindrome: made when the movie has loaded, and left.
    void startWayBack();
    void dropWayBack();
    // Back at the start from the way back: the movie runs forwards again, or ends.
    void turnForward();
    // Leaves the way back where the movie plays backwards, for the movie itself, which plays on
    // (where it was playing) with `resume`.
    void leaveWayBack(bool resume = true);
    void show(const QImage& picture);
    // Asks the decoder to seek (a seek still waiting there is dropped for it); it reports the
    // seek done once its picture has come, or refused. With `segments`, the seek starts the
    // segments a looping movie plays in (loopsInSegments).
    void requestSeek(double rate, qint64 startMs, qint64 stopMs, bool segments = false);
    // Whether the movie goes from its end to its start without a flush, its last picture shown
    // for its time: looping forwards only, played, on containers whose demuxers go on from a
    // seek at their segment's end. Every button's seek is an ordinary one that leaves the
    // segments ("Ende" needs the streams' end to find the last picture by); the next loop from
    // the end, or a seek to the start, takes them up again. (On other containers a looping
    // movie's sinks never see its seams either: MovieSeeks::loopQuietly.)
    bool loopsInSegments() const;
    // Whether a played movie goes on from its start at its end, forwards only (the decoder
    // keeps a copy of it, to send a segment on at once).
    bool loopsForwards() const;
    // A looping movie's segment is done: it goes on from its start.
    void segmentDone(const Report& report);
    void seekDone(const Report& report);
    // The movie's pictures a second, as its stream declares them; 0 when not known.
    double frameRate() const;
    // The file's length as read from its end (MovieLengths): `ms`, or that its demuxer's stands.
    void takeLength(qint64 ms);
    // A reading of the length this pipeline began and will not end: another pipeline may.
    void abandonLength();

    QPointer<DecoderProcess> process_;
    // What the process said last of where the movie stands and what it is.
    MovieWire::Facts facts_;
    // The rings of pictures the process made, newest last (a picture shown keeps its own ring).
    std::map<quint32, std::shared_ptr<SharedPictures>> rings_;
    // The picture of a batch not yet shown: the newest of several in a row is the one shown.
    std::optional<MovieWire::Picture> pending_;
    // Counts the files opened, so that a refusal from the event loop reaches only its own.
    quint64 opened_ = 0;
    Use use_;
    QString path_;
    QSize box_;
    QByteArray relabel_;
    int copyTarget_ = -1;
    // The file given by its descriptor, read instead of opening `path_`.
    int given_ = -1;
    QPointer<MovieWayBack> wayBack_;
    // The movie's own picture while the way back shows its pictures: the first, for the turn.
    QImage heldPicture_;
    // At its end, the movie waits for its way back, which is being sent back to the last
    // picture (a button sent the movie on from it), to turn.
    bool awaitingTurn_ = false;
    bool loaded_ = false;
    bool failed_ = false;
    bool wantPlaying_ = false;
    bool ended_ = false;
    // It ran to its end (not to its start, as a palindrome's way back does).
    bool ranToEnd_ = false;
    bool looping_ = false;
    bool palindrome_ = false;
    bool makesWayBack_ = true;
    bool backwards_ = false;
    double volume_ = 1.0;
    // A seek to the last picture waits for its picture; none means the sound runs longer.
    bool endSeek_ = false;
    // The number of the seek asked for last: only its report counts.
    quint64 lastSeek_ = 0;
    // The place of a seek under way, in milliseconds; -1 when none.
    qint64 seekingTo_ = -1;
    bool placePicture_ = false;
    // Loaded again after an error, to go on from `resumeAt_` unless a seek came meanwhile.
    bool recovering_ = false;
    qint64 resumeAt_ = 0;
    quint64 resumeSeek_ = 0;
    QImage picture_;
    mutable qint64 duration_ = -1;
    // The file as MovieLengths knows it, its length read from its end (-1: its demuxer's), and
    // whether this pipeline reads it.
    QString lengthKey_;
    qint64 lengthMs_ = -1;
    bool readingLength_ = false;
    // Where the newest picture shown ends, in nanoseconds of the streams' time.
    qint64 shownEnd_ = -1;
};
