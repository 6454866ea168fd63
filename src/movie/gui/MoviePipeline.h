#pragma once
// One movie file decoded by GStreamer's own elements, in a pipeline of our own that plays the
// sound through the desktop's sound output and hands the pictures to us converted, in
// GStreamer's streaming threads, into RGB pixels of exactly the size they are shown:
//
//   filesrc (the checked file) ─> decodebin ─ pictures ─> deinterlace ─> queue ─> videoconvert
//                                           │   ─> videoscale ─> BGRx W × H ─> videoflip (auto)
//                                           │   ─> appsink
//                                           └ sound ─> queue ─> audioconvert ─> audioresample
//                                                        ─> volume ─> ALSA's default device
//
// so the window's thread only paints. W × H is the picture fitted into the box it is shown
// in, with the proportions its maker meant: the stored frame size times its pixel aspect (a
// DVD's 720 × 576 is 16:9 or 4:3), turned as its rotation tag says (a phone stores an
// upright video as landscape frames tagged 90 or 270). The colour matrix and range are the
// ones the frame is tagged with, for every pixel layout the decoders deliver; GStreamer's
// converter takes them all. The sink keeps to the clock and drops late pictures, as
// GStreamer's own video sinks do, so a busy machine costs pictures no sooner than GStreamer's
// own playback.
//
// A movie plays only what its own file holds. The name is opened without blocking and must be
// a regular file; the decoders read that very file. Only the demuxers, parsers and decoders
// admitted by name (MovieAdmission) are plugged in behind it: nothing that opens a name or an
// address of its own (playlists, streaming manifests, network sources), no still picture's
// decoder, and a reference to another movie is not followed; such a file is no movie. One
// picture stream and one sound stream go on from each demuxer, the first of each, however many
// the file holds. Every size a picture declares, in the container, in the parser's format or in
// the stream's own headers, is checked before a decoder sees it (MovieGuards): beyond the
// movie's bounds (MovieBounds) in the layout its decoder will use, or larger in the stream than
// in its container, the movie is refused.
//
// Every GStreamer call that can wait (starting, state changes, seeks, the end of a pipeline)
// runs on a thread of the pipeline's own, so whatever a decoder does never holds the window's
// thread; everything here answers at once and reports through the signals, from the event
// loop. A closed pipeline is forgotten at once: what it still reports is dropped, and it ends
// on its own thread.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class MovieWayBack;

class MoviePipeline : public QObject {
    Q_OBJECT
public:
    enum class Use {
        // Sound and pictures, in time.
        Play,
        // Only the first picture is wanted: no sound output, nothing kept in time.
        FirstPicture,
        // The pictures at places it is sent to, each as a playing pipeline of the same box
        // shows it: no sound output, nothing kept in time.
        Pictures,
        // A copy of the pictures as they are shown, each a key picture (JPEG in Matroska, at
        // the box's size, turned, without sound), written to `setCopyTarget`'s file as fast as
        // the machine allows beside whatever else it does; `ended` once it is whole.
        Copy,
    };

    explicit MoviePipeline(Use use = Use::Play, QObject* parent = nullptr);
    ~MoviePipeline() override;

    // Starts loading the file, halted; `loaded` follows once its first picture is there, or
    // `failed` when it is no movie (not a readable regular file, content refused). False with
    // the reason only where GStreamer itself is missing.
    bool open(const QString& path, QString* why = nullptr);
    // Forgets the pipeline: nothing more is reported, and it ends on its own thread.
    void close();
    // A full-HD movie's pictures are large blocks of the C library's heap, which keeps them for
    // the process once freed: handed back to the system `afterMs` from now, once the closed
    // pipelines have ended and their pictures still shown have gone too.
    static void handBackMemory(int afterMs);
    // Ends every pipeline still open and waits up to `ms` for all of them to have ended; false
    // where one still hangs (the program then ends without it).
    static bool endAll(int ms);
    // Pipelines closed whose threads are still taking them down.
    static int pipelinesEnding();

    // Loads GStreamer and the elements a movie needs (a second or more the first time, as its
    // registry is read): may run on any thread, once ahead of the first movie.
    static void prepare();

    // The box the picture is fitted into, in pixels; until one is given, the picture keeps its
    // own size up to full HD.
    void setBox(const QSize& box);
    // The file a copy is written to; given before open.
    void setCopyTarget(const QString& path);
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
    // GStreamer pipelines of movies that still exist, in this process: each goes, with its
    // decoders and their pictures, once its movie is closed.
    static int pipelinesAlive();
    // Runs in a decoder's thread before each picture it is given; tests hold a decoder with it.
    static void setDecoderInputHook(std::function<void()> hook);
    // Runs in a streaming thread for each decoded picture and piece of sound on its way out,
    // with its place in the movie's time and the running time it is due at (nanoseconds);
    // tests follow a looping movie's seams with it.
    static void setOutputHook(
        std::function<void(bool picture, qint64 placeNs, qint64 dueNs, qint64 lengthNs)> hook);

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

public:
    // What the streaming threads share with the window's thread, and the thread that runs the
    // pipeline; defined where they are used.
    struct Stream;
    struct Control;
    // What a pipeline reports, handed to the window's thread.
    struct Report {
        enum Kind {
            Error,
            EndOfStream,
            Loaded,
            DurationChanged,
            SeekDone,
            SeekRefused,
            NewPicture,
            // A looping movie's segment has been handed out to its end (`seek`: its run;
            // `pictures`: 1 where it was sent on from its start already).
            SegmentDone,
            // The movie's length read from its file's end (`length`).
            LengthRead
        };
        Kind kind = Error;
        QString reason;
        // A seek's number, and the pictures that came once it had flushed the pipeline.
        quint64 seek = 0;
        quint64 pictures = 0;
        // In nanoseconds from the movie's start; -1 where its demuxer's stands (exact, or the
        // file's end says nothing).
        qint64 length = -1;
    };

private:
    // A report of the pipeline, on the window's thread.
    void take(const Report& report);
    void takeNewest();
    void fail(const QString& reason);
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
    // A fresh share with the streaming threads, for the next pipeline; the box stays.
    void renewStream();
    // Asks the pipeline's thread to seek (a seek still waiting there is dropped for it); it
    // reports the seek done once its picture has come, or refused. With `segments`, the seek
    // starts the segments a looping movie plays in (loopsInSegments).
    void requestSeek(double rate, qint64 startMs, qint64 stopMs, bool segments = false);
    // Whether the movie goes from its end to its start without a flush, its last picture shown
    // for its time: looping forwards only, played, on containers whose demuxers go on from a
    // seek at their segment's end. Every button's seek is an ordinary one that leaves the
    // segments ("Ende" needs the streams' end to find the last picture by); the next loop from
    // the end, or a seek to the start, takes them up again. (On other containers a looping
    // movie's sinks never see its seams either: MovieSeeks::loopQuietly.)
    bool loopsInSegments() const;
    // Whether a played movie goes on from its start at its end, forwards only (the streaming
    // threads keep a copy of it, Stream::loopsForwards).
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

    std::shared_ptr<Stream> stream_;
    std::shared_ptr<Control> control_;
    Use use_;
    QString path_;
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
