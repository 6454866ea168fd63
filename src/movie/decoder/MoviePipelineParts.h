#pragma once
// A movie's pipeline in the decoder process, shared by its files: what GStreamer's streaming
// threads and the session share (DecoderStream), the thread that runs the pipeline
// (DecoderControl), and the elements a pipeline is built of (MovieElements).

// GStreamer's headers first: GLib names members `signals`, which Qt's keywords would replace.
#include <gst/app/gstappsink.h>
#include <gst/base/gstbasetransform.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "movie/MovieAdmission.h"
#include "movie/MovieWire.h"

// Where a pipeline's reports and pictures go: the session that speaks to the program (or a
// test's recorder).
class DecoderOutput {
public:
    virtual ~DecoderOutput() = default;
    // A report, in the order the pipeline's threads made them.
    virtual void report(const MovieReport& report) = 0;
    // A picture has reached the sink, in the sink's streaming thread: the output keeps what it
    // needs of it. `placeNs` is where it stands in the streams' time, `endNs` where it ends (-1
    // where not known).
    virtual void picture(GstBuffer* buffer, const GstVideoInfo& info, qint64 placeNs,
                         qint64 endNs) = 0;
    // The pictures' way was flushed by a seek: a picture from before is of a place left.
    virtual void flushed() = 0;
    // The sink is asked how to allocate its pictures: the output may offer its own pool.
    virtual void proposeAllocation(GstQuery* query) = 0;
};

struct DecoderControl;

// What GStreamer's threads and the session share for one pipeline: the sizes that decide the
// picture's, and which streams are decoded.
struct DecoderStream : std::enable_shared_from_this<DecoderStream> {
    DecoderStream(MovieUse use, DecoderOutput& output) : use(use), output(output) {}
    ~DecoderStream();

    // Hands a report on to the output.
    void report(const MovieReport& report);
    // Whether a missing plug-in message is of a stream that no admitted element takes.
    bool notAdmitted(GstMessage* missing);
    // Refuses the movie: its pipeline's own error (which no bin inside takes for one of the
    // failed tries it makes while it finds a decoder), reported once.
    void refuse(const QString& reason);

    // The converter's output size: the shown size as the frame lies before it is turned.
    // Called with the lock held.
    void applySize();

    const MovieUse use;
    DecoderOutput& output;
    std::mutex lock;
    QSize box;
    QSize stored;
    int parN = 1;
    int parD = 1;
    int quarterTurns = 0;
    QSize target;
    double frameRate = 0;
    // Whether a picture smaller than the box is enlarged to it.
    bool enlarge = true;
    // The descriptor a copy is written to.
    int copyTarget = -1;
    // The bytes of a decoded picture, once a decoder knows its input.
    std::atomic<qint64> decodedBytes{0};
    // What the bound counts the picture decoder to hold, in its layout.
    std::atomic<qint64> decodingBytes{0};
    std::atomic<int> pictureDecoders{0};
    std::atomic<bool> hasVideo{false};
    std::atomic<double> volume{1.0};
    std::atomic<bool> refused{false};
    std::atomic<bool> errorSeen{false};
    // The first picture has come (or, without pictures, the pipeline is ready).
    std::atomic<bool> prerolled{false};
    // Whether the movie's length is read from its end where its demuxer's is not exact (given
    // before open: the program keeps what was read of each file, and has each read once).
    bool readsLength = false;
    // The demuxers plugged in, by their factories' names. Under the lock.
    QByteArrayList demuxers;
    GstElement* filter = nullptr;
    GstElement* volumeElement = nullptr;
    // The pipeline, and the one source in it that may be: the checked file's.
    GstElement* top = nullptr;
    GstElement* source = nullptr;
    // The bin that chooses the decoders: every element within it is checked as it comes.
    GstElement* decoding = nullptr;
    // The streams decoded, by their stream id: the first picture stream and, with sound, the
    // first sound stream; whether any of either kind was found at all. Under the lock.
    QByteArray pictureStream;
    QByteArray soundStream;
    bool pictureClaimed = false;
    bool soundClaimed = false;
    bool streamSeen = false;
    // Media types of streams no admitted element takes: no plug-in is missing for them.
    QByteArrayList unadmitted;
    bool videoLinked = false;
    bool soundLinked = false;
    // Pictures since the last seek flushed the pipeline.
    quint64 picturesSinceFlush = 0;
    // Where the movie's time starts, in nanoseconds of its streams' time (a DVD's clock may
    // stand at half a second at its first picture): its first segment's; -1 until known.
    qint64 origin = -1;
    // Where a seek to the movie's start was sent from when its picture came (the file's start,
    // for a DVD's program stream); -1 until one has. Under the lock.
    qint64 startFrom = -1;
    // Seeks (MovieSeeks): the place sought, in nanoseconds of the streams' time, whose pictures
    // and sound before it are left out; -1 for none. Whether the first picture tells if the seek
    // landed there, and what came since the seek's flush: a picture passed, the seek landed
    // past its place, the last picture left out before it.
    qint64 clipAt = -1;
    // The colours of the movie's pictures (GStreamer's colorimetry), as they come from its
    // decoder; and the ones a way back's pictures are of, whatever its decoder declares (empty:
    // as declared). Under the lock.
    QByteArray colours;
    QByteArray relabel;
    bool checkLanding = false;
    // Looping in segments (MovieSeeks): the demuxers plugged in, and those of them that go on
    // from a seek sent at their segment's end without a flush (MP4, Matroska, AVI; a program or
    // transport stream's stands still after its first segment, or takes no segment seek). The
    // number of the seek that started the segments the pipeline plays in now; 0 where its last
    // seek was an ordinary one, whose end is its streams' end.
    std::atomic<int> containers{0};
    std::atomic<int> seamlessContainers{0};
    std::atomic<quint64> segmentRun{0};
    // The number of the seek sent last (0 before any): the streams' end is that seek's.
    std::atomic<quint64> seekSent{0};
    // Whether the movie loops forwards now (as the program says): a segment's end sends it on from
    // its start at once, on the pipeline's thread, without waiting for the program.
    std::atomic<bool> loopsForwards{false};
    // The pipeline's thread, for that; set once it is started.
    std::weak_ptr<DecoderControl> control;
    // A looping movie's seams (MovieSeeks): for the run of segments under way (the number of
    // the seek that started it), where its first round starts, in running time, and how long
    // each round runs, its longest stream's; none until known. Under the lock.
    struct Rounds {
        quint64 run = 0;
        GstClockTime start = GST_CLOCK_TIME_NONE;
        GstClockTime length = GST_CLOCK_TIME_NONE;
    };
    Rounds rounds;
    // A looping movie on a container that takes no segment seek goes from its end to its start
    // without the sinks seeing it (MovieSeeks): its streams' ends are kept from them, the seek to
    // the start flushes only what lies before the bins, and the next round is due where the
    // longest stream's data ended. Whether the flushes under way are such a loop's; the bins'
    // inputs that have come to their end, and where their data ended (running time); the way in
    // the seek is sent up by, the pictures' (else the sound's). Under the lock, but `quietSeek`.
    std::atomic<bool> quietSeek{false};
    int inputsEnded = 0;
    GstClockTime quietSeam = GST_CLOCK_TIME_NONE;
    GstClockTime quietBase = GST_CLOCK_TIME_NONE;
    // The inputs whose end was kept from their sinks, and whether this round's ends go on to
    // them after all (a stream that had nothing more after a seek: its sink needs its end to
    // come to rest).
    std::vector<GstPad*> endsKept;
    bool endsPass = false;
    GstPad* loopPad = nullptr;
    bool loopPadIsPictures = false;
    bool passedSinceFlush = false;
    bool landedLate = false;
    GstBuffer* lastBefore = nullptr;
};

// The thread of one pipeline: it checks the file, builds the pipeline and starts it, runs every
// call that may wait in the order the program asked for them, and at the end takes the pipeline
// down, away from the thread that reads the program's commands, which never waits for it.
struct DecoderControl {
    using Task = std::function<void(DecoderControl&)>;

    DecoderControl(std::shared_ptr<DecoderStream> stream, int fd);
    ~DecoderControl();

    // A new thread for the file open at `fd` (which it takes over); it begins by loading it,
    // halted.
    static std::shared_ptr<DecoderControl> start(std::shared_ptr<DecoderStream> stream, int fd);
    // Runs on the pipeline's thread after what was asked before; dropped once ended.
    void post(Task task);
    // A seek: one still waiting to run is dropped for it, as the later place is the one wanted.
    void postSeek(Task task);
    // Whether a seek asked for later waits to run (or the pipeline is ending): the one running
    // now is no longer wanted, and waits no longer for its picture.
    bool seekWaiting() const;
    // The pipeline goes, with whatever was still to run.
    void end();
    // Place and length in nanoseconds, -1 where not known; answered at once, from any thread
    // (until end). The length is its demuxer's.
    qint64 position() const;
    qint64 duration() const;
    // Reads the movie's length from the file's end, on a thread of its own, where its demuxer's
    // is not exact, and reports it (LengthRead: nanoseconds from the movie's start, -1 where its
    // demuxer's stands): nothing asked of the pipeline waits for it. Once it has loaded.
    void readLength();
    // Whether it was asked to end.
    bool ending() const;

    const std::shared_ptr<DecoderStream> stream;
    // Set on the pipeline's thread once it is built; taken away, under `pipelineLock_`, when it
    // ends. Other threads reach it through runningPipeline().
    std::atomic<GstElement*> pipeline{nullptr};

private:
    void run();
    void begin();
    void finish();

    // The pipeline with a reference of the caller's own (to give back), or null once it has
    // gone; any thread.
    GstElement* runningPipeline() const;

    int fd_ = -1;
    mutable std::mutex pipelineLock_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    // What is to run, and whether it is a seek.
    std::deque<std::pair<Task, bool>> tasks_;
    bool ending_ = false;
};

namespace MovieElements {

// GStreamer, loaded once; false where it cannot be.
bool ready();
// The pipeline of the file open at `fd`: its source reading that descriptor and the decoders
// behind it; the sinks come with the streams found. Null with the reason where an element is
// missing.
GstElement* build(DecoderStream& stream, int fd, QString& why);
// Loads the elements a movie needs, ahead of the first.
void prepare();
// Finds the sound output a movie's sound goes to, ahead of the first.
void prepareSound();
// The pipelines of movies in this process that still exist.
int pipelinesAlive();

} // namespace MovieElements

namespace MovieSource {

// A source of the file open at `fd`, read where its element downstream asks (seeking and
// random access as a file's), without opening anything by name; the descriptor stays the
// caller's. Null where GStreamer cannot make one.
GstElement* make(int fd);

} // namespace MovieSource

namespace MovieChoices {

// The admitted factories that take these caps, best first, for decodebin or parsebin to choose
// from (a new array; empty where none does).
GValueArray* admittedFor(GstCaps* caps);
// Whether an admitted demuxer (or, with `parsers`, a demuxer or a parser) takes these caps.
bool admittedTakes(GstCaps* caps, bool parsers);
// An element a bin plugged in behind the file: false, and the element locked so it never
// runs, where it is not admitted; `role` is its role, none for the bins' own elements.
bool admit(GstElement* element, std::optional<MovieAdmission::Role>& role);
// Only the first picture stream and the first sound stream of this demuxer go on to the bin
// that plugged it in; the others are not handed to it.
void keepFirstStreams(GstElement* demuxer);
// What the movie's decodebin may take, and what it takes is checked and guarded.
void connectDecoding(DecoderStream& stream, GstElement* pipeline, GstElement* decoding);

} // namespace MovieChoices

namespace MovieGuards {

// Watches a picture decoder's input and output: sizes declared beyond the movie's bounds are
// refused before the decoder sees them.
void guardPictureDecoder(DecoderStream& stream, GstElement* decoder);
// Whether a sound stream of these caps may be decoded: every rate and channel count its format
// and its headers declare lies within what a sound card and GStreamer's converters take; why
// not in `why`.
bool soundAcceptable(const GstCaps* caps, QString* why = nullptr);
// Watches a sound decoder's input: a stream whose format or headers in band declare what a
// sound card cannot take never reaches it (it is given the stream's end instead), and the movie
// plays silent.
void guardSoundDecoder(GstElement* decoder);

} // namespace MovieGuards

namespace MovieTimes {

// Puts right the times of the pictures this decoder hands out, where it is one that loses them
// (libav's GIF decoder); others are left as they are.
void retimeGifDecoder(GstElement* decoder);
// Where the streams of the file open at `fd` end, in nanoseconds of their time, read from its
// last few megabytes by its demuxers and parsers alone (the same that the movie's pipeline may
// take), sent there from `believedNs`, the length its demuxer gives; -1 where its end says
// nothing in time, or where `abandoned` says it is no longer wanted.
qint64 readEnd(int fd, qint64 believedNs, const std::function<bool()>& abandoned);

} // namespace MovieTimes

namespace MovieSeeks {

// Watches what a picture decoder is given and hands out: one that ends having handed out
// nothing since a seek passes its end on without an error.
void watchDecoder(GstElement* decoder);
// Watches the way into one of the pipeline's bins (`bin`'s "sink"): the pictures' way, or the
// sound's.
void watchInput(DecoderStream& stream, GstElement* bin, bool picture);
// Counts a demuxer plugged into the pipeline, and whether it loops in segments.
void noteContainer(DecoderStream& stream, GstElement* demuxer);
// Whether every demuxer of the pipeline loops in segments (and there is one).
bool loopsInSegments(const DecoderStream& stream);
// Sends the pipeline to `startNs` of the movie's time (from its start) at `rate`, up to
// `stopNs` (-1 for its end), and waits for the picture there: sent again from further back
// where the demuxer lands past the place. With a `segmentRun` number, the seek starts a looping
// movie's segments: its end is reported as the segment's (SegmentDone) with its streams still
// running, and segmentDone sends it on from its start. False where the pipeline refuses the
// seek.
bool seek(DecoderControl& control, double rate, qint64 startNs, qint64 stopNs,
          quint64 segmentRun = 0);
// The pipeline's segment is done: a looping movie is sent on from its start, without a flush
// (its streams go on as if it were one, and the pictures of its end are shown for their whole
// time), unless an ordinary seek came since (it left its segments). Whether it was; any thread.
bool segmentDone(DecoderStream& stream);

} // namespace MovieSeeks
