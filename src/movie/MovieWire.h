#pragma once
// What the program and a movie's decoder process say to each other over the socket between
// them: a SOCK_SEQPACKET pair, one message a packet of at most `largestMessage` bytes, a
// descriptor beside a message as SCM_RIGHTS where the message says so.
//
// Every message starts with its kind (one byte); numbers are little endian (qint64, quint64,
// qint32, quint32, quint8; a double as its 64 bits), a flag is one byte 0 or 1, a text is a
// 16-bit length and that many bytes of UTF-8. A Seek command, for example:
//
//   03 | 07 00 00 00 00 00 00 00 | 00 00 00 00 00 00 f0 3f | 88 13 00 .. | ff ff .. | 00
//   Seek  number 7                 rate 1.0                   from 5000 ms  to the end  no segments
//
// The program reads what a decoder says as it reads a file a show brought along: a decoder has
// read the movie, and a movie may have taken it over. Every field is checked against what it
// can be; a message that is cut short, too long or out of range is unreadable, and the program
// then ends that decoder.

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

struct msghdr;

// What a decoder process makes of its movie.
enum class MovieUse : quint8 {
    // Sound and pictures, in time.
    Play,
    // Only the first picture is wanted: no sound output, nothing kept in time.
    FirstPicture,
    // The pictures at places it is sent to, each as a playing pipeline of the same box shows
    // it: no sound output, nothing kept in time.
    Pictures,
    // A copy of the pictures as they are shown, each a key picture (JPEG in Matroska, at the
    // box's size, turned, without sound), written to the descriptor it is given as fast as the
    // machine allows beside whatever else it does; it reports its end once the copy is whole.
    Copy,
};

// What a movie's pipeline reports, in the order it happened.
struct MovieReport {
    enum Kind : quint8 {
        Error,
        EndOfStream,
        Loaded,
        DurationChanged,
        SeekDone,
        SeekRefused,
        // A looping movie's segment has been handed out to its end (`seek`: its run;
        // `pictures`: 1 where it was sent on from its start already).
        SegmentDone,
        // The movie's length read from its file's end (`length`).
        LengthRead,
    };
    Kind kind = Error;
    QString reason;
    // A seek's number, and the pictures that came once it had flushed the pipeline.
    quint64 seek = 0;
    quint64 pictures = 0;
    // In nanoseconds from the movie's start; -1 where its demuxer's stands (exact, or the file's
    // end says nothing).
    qint64 length = -1;
};

namespace MovieWire {

inline constexpr int largestMessage = 4096;

// The descriptors a received message brought beside it (SCM_RIGHTS), in their order: the caller
// owns them.
std::vector<int> descriptorsOf(const msghdr& header);
// The longest text a message carries; a longer one is cut.
inline constexpr int longestText = 2000;
// The longest colorimetry a picture's facts carry.
inline constexpr int longestColours = 64;

enum class Kind : quint8 {
    // The program's commands.
    Open = 1,
    Box,
    Seek,
    Playing,
    Volume,
    LoopsForwards,
    Release,
    Ping,
    // The decoder's messages.
    Ready = 64,
    Report,
    Picture,
    Ring,
    Facts,
    Log,
    Pong,
};

// The kind of a message; none for an empty one.
std::optional<Kind> kindOf(const QByteArray& message);

// Opens the movie on the descriptor beside it (and, for a copy, writes to a second one).
struct Open {
    MovieUse use = MovieUse::Play;
    QSize box;
    // Whether a picture smaller than the box is enlarged to it.
    bool enlarge = true;
    // The colours its pictures are of, whatever its decoder declares (a way back's); empty as
    // declared.
    QByteArray relabel;
    double volume = 1.0;
    bool loopsForwards = false;
    // The number of the last seek asked for: the streams' end is that seek's.
    quint64 seekSent = 0;
    // Whether the decoder reads the movie's length from the file's end once it has loaded, where
    // its demuxer's is not exact (LengthRead): once per file, by the first pipeline that shows it.
    bool readsLength = false;
    QByteArray encode() const;
    static std::optional<Open> decode(const QByteArray& message);
};

struct Box {
    QSize box;
    QByteArray encode() const;
    static std::optional<Box> decode(const QByteArray& message);
};

struct Seek {
    quint64 number = 0;
    double rate = 1.0;
    qint64 startMs = 0;
    // -1 for the end.
    qint64 stopMs = -1;
    bool segments = false;
    QByteArray encode() const;
    static std::optional<Seek> decode(const QByteArray& message);
};

// A flag, a number or nothing at all: Playing (1 plays, 0 halts), LoopsForwards, Ping, Pong.
struct Flag {
    Kind kind = Kind::Ping;
    quint64 value = 0;
    QByteArray encode() const;
    static std::optional<Flag> decode(const QByteArray& message, Kind kind);
};

struct Volume {
    double linear = 1.0;
    QByteArray encode() const;
    static std::optional<Volume> decode(const QByteArray& message);
};

// A picture the program has let go of: its slot may be written again.
struct Release {
    quint32 ring = 0;
    quint32 slot = 0;
    QByteArray encode() const;
    static std::optional<Release> decode(const QByteArray& message);
};

// What the decoder process holds to, once it has given up what it may not do.
struct Ready {
    // The kernel's Landlock version the process is confined by; 0 where there is none.
    int landlock = 0;
    bool seccomp = false;
    bool limits = false;
    // What it could not give up, for the log.
    QString notes;
    QByteArray encode() const;
    static std::optional<Ready> decode(const QByteArray& message);
};

// Where the movie stands and what it is, as of the message that carries it.
struct Facts {
    // Nanoseconds of the streams' time; -1 while not known.
    qint64 positionNs = -1;
    qint64 durationNs = -1;
    // Where the movie's time starts in its streams' time; -1 until known.
    qint64 originNs = -1;
    double frameRate = 0;
    // The stored picture, its pixels' proportions and its turn by the rotation tag.
    QSize stored;
    qint32 parN = 1;
    qint32 parD = 1;
    qint32 quarterTurns = 0;
    // The size its pictures are made at, as the frame lies before it is turned.
    QSize target;
    bool hasVideo = false;
    bool refused = false;
    bool loopsInSegments = false;
    qint64 decodedBytes = 0;
    qint64 decodingBytes = 0;
    qint32 pictureDecoders = 0;
    // GStreamer's colorimetry of its pictures.
    QByteArray colours;
    bool operator==(const Facts&) const = default;
};

struct FactsMessage {
    Facts facts;
    QByteArray encode() const;
    static std::optional<FactsMessage> decode(const QByteArray& message);
};

struct ReportMessage {
    MovieReport report;
    Facts facts;
    QByteArray encode() const;
    static std::optional<ReportMessage> decode(const QByteArray& message);
};

// A new ring of pictures in the shared memory beside the message: `slotCount` pictures of
// `slotBytes` each, one after the other.
struct Ring {
    quint32 id = 0;
    quint32 slotCount = 0;
    quint64 slotBytes = 0;
    QByteArray encode() const;
    static std::optional<Ring> decode(const QByteArray& message);
    // A ring larger than this is not taken.
    static constexpr quint64 largestBytes = 1024ULL * 1024 * 1024;
    static constexpr quint32 mostSlots = 16;
};

// A picture in a ring's slot: BGRx, `stride` bytes a line. It belongs to the seek `seek`:
// it came after that seek flushed the pipeline.
struct Picture {
    quint32 ring = 0;
    quint32 slot = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 stride = 0;
    quint64 seek = 0;
    // Where the picture ends in the streams' time (its own length, else one over the pictures a
    // second); -1 where not known.
    qint64 endNs = -1;
    Facts facts;
    QByteArray encode() const;
    static std::optional<Picture> decode(const QByteArray& message);
    // The largest side a picture handed over may have.
    static constexpr int largestSide = 16384;
};

// A line of the decoder's log.
struct Log {
    // QtMsgType's values.
    quint8 type = 0;
    QString text;
    QByteArray encode() const;
    static std::optional<Log> decode(const QByteArray& message);
};

} // namespace MovieWire
