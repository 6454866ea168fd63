/*
 * Packs message structs into flat byte arrays and rebuilds them from bytes that may be malformed.
 * Each encode chains its fields through a WireWriter, and the matching decode reads them back with
 * a WireReader. The bytes carry no field names, so both sides have to name the same fields in the
 * same order. Ranges are checked on reading only. A decode reads its fields first and judges
 * afterwards: the reader remembers a failure, and ifWhole turns it into an empty result.
 * Descriptors travel beside the bytes, and descriptorsOf collects them from the received header.
 */
#include "movie/MovieWire.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <sys/socket.h>

namespace {

using MovieWire::Kind;

// Appends the fields of one message.
class WireWriter {
public:
    explicit WireWriter(Kind kind) { bytes_.append(char(kind)); }

    WireWriter& u8(quint8 v) {
        bytes_.append(char(v));
        return *this;
    }
    WireWriter& flag(bool v) { return u8(v ? 1 : 0); }
    WireWriter& u32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes_.append(b, 4);
        return *this;
    }
    // The cast keeps the bits, so -1 goes out as ff ff ff ff and the reader's cast back to qint32
    // gives -1 again.
    WireWriter& i32(qint32 v) { return u32(quint32(v)); }
    WireWriter& u64(quint64 v) {
        char b[8];
        qToLittleEndian(v, b);
        bytes_.append(b, 8);
        return *this;
    }
    WireWriter& i64(qint64 v) { return u64(quint64(v)); }
    WireWriter& real(double v) { return u64(std::bit_cast<quint64>(v)); }
    // The cut counts bytes, not characters, and comes before the length is taken, so the length
    // written is that of the bytes that follow and fits 16 bits.
    WireWriter& text(const QByteArray& utf8) {
        const QByteArray cut = utf8.left(MovieWire::longestText);
        const quint16 length = quint16(cut.size());
        char b[2];
        qToLittleEndian(length, b);
        bytes_.append(b, 2);
        bytes_.append(cut);
        return *this;
    }
    // A size not known (Qt's is -1 × -1) goes as 0 × 0.
    WireWriter& size(QSize s) { return i32(std::max(s.width(), 0)).i32(std::max(s.height(), 0)); }
    // WireReader::facts mirrors this order. The fields take at most 149 bytes, 66 of them the
    // colours with their length, so a Report with the longest reason comes to 2177 bytes, within
    // largestMessage.
    WireWriter& facts(const MovieWire::Facts& f) {
        i64(f.positionNs).i64(f.durationNs).i64(f.originNs).real(f.frameRate);
        size(f.stored).i32(f.parN).i32(f.parD).i32(f.quarterTurns).size(f.target);
        flag(f.hasVideo).flag(f.refused).flag(f.loopsInSegments);
        i64(f.decodedBytes).i64(f.decodingBytes).i32(f.pictureDecoders);
        return text(f.colours.left(MovieWire::longestColours));
    }

    QByteArray done() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads the fields of one message, each checked: once anything is out of bounds, every read
// after it fails too, and the message is unreadable.
class WireReader {
public:
    // Only a reference to the message is kept, so the message has to outlive the reader. Reading
    // starts at 1, behind the kind byte checked here; an empty message starts out failed, and take
    // then refuses before it looks at the position.
    WireReader(const QByteArray& message, Kind kind) : bytes_(message) {
        ok_ = !bytes_.isEmpty() && bytes_.size() <= MovieWire::largestMessage &&
              quint8(bytes_[0]) == quint8(kind);
        at_ = 1;
    }

    quint8 u8() {
        if (!take(1))
            return 0;
        return quint8(bytes_[at_ - 1]);
    }
    bool flag() {
        const quint8 v = u8();
        if (v > 1)
            ok_ = false;
        return v == 1;
    }
    quint32 u32() { return take(4) ? qFromLittleEndian<quint32>(bytes_.constData() + at_ - 4) : 0; }
    qint32 i32() { return qint32(u32()); }
    quint64 u64() { return take(8) ? qFromLittleEndian<quint64>(bytes_.constData() + at_ - 8) : 0; }
    qint64 i64() { return qint64(u64()); }
    // Infinities and NaN are refused here because within could not catch a NaN: both of its
    // comparisons are false for one, so it would pass as in range.
    double real() {
        const double v = std::bit_cast<double>(u64());
        if (!std::isfinite(v))
            ok_ = false;
        return v;
    }
    QByteArray text() {
        if (!take(2))
            return {};
        const quint16 length = qFromLittleEndian<quint16>(bytes_.constData() + at_ - 2);
        if (length > MovieWire::longestText || !take(length))
            return {};
        return bytes_.mid(at_ - length, length);
    }
    // A size with both sides within 0..`largest`.
    QSize size(int largest) {
        // Two statements fix the order, width before height; as two arguments of one call the
        // reads could happen either way round.
        const qint32 w = i32();
        const qint32 h = i32();
        within(w, 0, largest);
        within(h, 0, largest);
        return QSize(w, h);
    }
    // Marks the message as failed but hands the value back as it came, neither clamped nor
    // replaced. What a decode computes before ifWhole may therefore still work on values out of
    // range.
    template <typename T> T within(T v, T lowest, T highest) {
        if (v < lowest || v > highest)
            ok_ = false;
        return v;
    }
    MovieWire::Facts facts() {
        MovieWire::Facts f;
        // 2^60 ns is about 36 years, an eighth of what a qint64 holds, so adding two such times
        // cannot overflow. The byte counts below borrow the same bound.
        constexpr qint64 farNs = qint64(1) << 60;
        f.positionNs = within<qint64>(i64(), -1, farNs);
        f.durationNs = within<qint64>(i64(), -1, farNs);
        f.originNs = within<qint64>(i64(), -1, farNs);
        f.frameRate = within(real(), 0.0, 10000.0);
        f.stored = size(MovieWire::Picture::largestSide * 4);
        // Both parts of the proportion start at 1, so neither can be a zero divisor.
        f.parN = within<qint32>(i32(), 1, 1 << 20);
        f.parD = within<qint32>(i32(), 1, 1 << 20);
        f.quarterTurns = within<qint32>(i32(), 0, 3);
        f.target = size(MovieWire::Picture::largestSide);
        f.hasVideo = flag();
        f.refused = flag();
        f.loopsInSegments = flag();
        f.decodedBytes = within<qint64>(i64(), 0, farNs);
        f.decodingBytes = within<qint64>(i64(), 0, farNs);
        f.pictureDecoders = within<qint32>(i32(), 0, 1 << 20);
        f.colours = text();
        within<qsizetype>(f.colours.size(), 0, MovieWire::longestColours);
        return f;
    }

    // Whether every field was there and within bounds, and nothing is left over.
    bool whole() const { return ok_ && at_ == bytes_.size(); }

private:
    // Moves past the field before it is read, which is why the readers look back from at_. After a
    // failure the position stays put and numbers read as 0, so a decode can run to its end without
    // checking each step.
    bool take(qsizetype n) {
        if (!ok_ || bytes_.size() - at_ < n) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }

    const QByteArray& bytes_;
    qsizetype at_ = 0;
    bool ok_ = false;
};

// The last step of a decode: the fields have to be read by then, as whole also asks that the
// position has reached the message's end.
template <typename T> std::optional<T> ifWhole(const WireReader& r, T value) {
    return r.whole() ? std::optional<T>(std::move(value)) : std::nullopt;
}

// About 34 years in milliseconds. Times a million it is still below 2^60, so a seek's places can
// be turned into nanoseconds without overflow.
constexpr qint64 farMs = qint64(1) << 40;

} // namespace

namespace MovieWire {

// The byte is not compared with the kinds that exist: 200 comes back as Kind(200), so a caller's
// switch has to cope with values that have no name.
std::optional<Kind> kindOf(const QByteArray& message) {
    if (message.isEmpty())
        return std::nullopt;
    return Kind(quint8(message[0]));
}

QByteArray Open::encode() const {
    return WireWriter(Kind::Open)
        .u8(quint8(use))
        .size(box)
        .flag(enlarge)
        .text(relabel)
        .real(volume)
        .flag(loopsForwards)
        .u64(seekSent)
        .flag(readsLength)
        .done();
}

std::optional<Open> Open::decode(const QByteArray& message) {
    WireReader r(message, Kind::Open);
    Open o;
    // Copy is the upper bound as the last MovieUse; a use added behind it is refused until this
    // bound moves along. The cast ahead of the verdict is harmless, since the enum's underlying
    // type is quint8.
    o.use = MovieUse(r.within<quint8>(r.u8(), 0, quint8(MovieUse::Copy)));
    o.box = r.size(Picture::largestSide);
    o.enlarge = r.flag();
    o.relabel = r.text();
    o.volume = r.within(r.real(), 0.0, 1.0);
    o.loopsForwards = r.flag();
    o.seekSent = r.u64();
    o.readsLength = r.flag();
    return ifWhole(r, o);
}

QByteArray Box::encode() const {
    return WireWriter(Kind::Box).size(box).done();
}

std::optional<Box> Box::decode(const QByteArray& message) {
    WireReader r(message, Kind::Box);
    Box b;
    b.box = r.size(Picture::largestSide);
    return ifWhole(r, b);
}

QByteArray Seek::encode() const {
    return WireWriter(Kind::Seek)
        .u64(number)
        .real(rate)
        .i64(startMs)
        .i64(stopMs)
        .flag(segments)
        .done();
}

std::optional<Seek> Seek::decode(const QByteArray& message) {
    WireReader r(message, Kind::Seek);
    Seek s;
    s.number = r.u64();
    s.rate = r.within(r.real(), -64.0, 64.0);
    s.startMs = r.within<qint64>(r.i64(), 0, farMs);
    s.stopMs = r.within<qint64>(r.i64(), -1, farMs);
    s.segments = r.flag();
    // Zero lies inside -64..64, so the range check lets it through and it has to be turned away
    // separately.
    if (s.rate == 0)
        return std::nullopt;
    return ifWhole(r, s);
}

QByteArray Flag::encode() const {
    return WireWriter(kind).u64(value).done();
}

// Several kinds share this layout, so the caller says which one it expects, and a message of
// another kind is refused. The number is there even for a Ping, which makes each of these messages
// nine bytes long.
std::optional<Flag> Flag::decode(const QByteArray& message, Kind kind) {
    WireReader r(message, kind);
    Flag f;
    f.kind = kind;
    f.value = r.u64();
    return ifWhole(r, f);
}

QByteArray Volume::encode() const {
    return WireWriter(Kind::Volume).real(linear).done();
}

std::optional<Volume> Volume::decode(const QByteArray& message) {
    WireReader r(message, Kind::Volume);
    Volume v;
    v.linear = r.within(r.real(), 0.0, 1.0);
    return ifWhole(r, v);
}

QByteArray Release::encode() const {
    return WireWriter(Kind::Release).u32(ring).u32(slot).done();
}

// Any two numbers pass here. Whether they name a ring and a slot in use is for the caller to find
// out.
std::optional<Release> Release::decode(const QByteArray& message) {
    WireReader r(message, Kind::Release);
    Release l;
    l.ring = r.u32();
    l.slot = r.u32();
    return ifWhole(r, l);
}

QByteArray Ready::encode() const {
    return WireWriter(Kind::Ready)
        .i32(landlock)
        .flag(seccomp)
        .flag(limits)
        .text(notes.toUtf8())
        .done();
}

std::optional<Ready> Ready::decode(const QByteArray& message) {
    WireReader r(message, Kind::Ready);
    Ready d;
    d.landlock = r.within<qint32>(r.i32(), 0, 1000);
    d.seccomp = r.flag();
    d.limits = r.flag();
    d.notes = QString::fromUtf8(r.text());
    return ifWhole(r, d);
}

QByteArray FactsMessage::encode() const {
    return WireWriter(Kind::Facts).facts(facts).done();
}

std::optional<FactsMessage> FactsMessage::decode(const QByteArray& message) {
    WireReader r(message, Kind::Facts);
    FactsMessage m;
    m.facts = r.facts();
    return ifWhole(r, m);
}

QByteArray ReportMessage::encode() const {
    return WireWriter(Kind::Report)
        .u8(quint8(report.kind))
        .text(report.reason.toUtf8())
        .u64(report.seek)
        .u64(report.pictures)
        .i64(report.length)
        .facts(facts)
        .done();
}

std::optional<ReportMessage> ReportMessage::decode(const QByteArray& message) {
    WireReader r(message, Kind::Report);
    ReportMessage m;
    // LengthRead is the last report kind; one added behind it needs this bound raised.
    m.report.kind = MovieReport::Kind(r.within<quint8>(r.u8(), 0, quint8(MovieReport::LengthRead)));
    m.report.reason = QString::fromUtf8(r.text());
    m.report.seek = r.u64();
    m.report.pictures = r.u64();
    m.report.length = r.within<qint64>(r.i64(), -1, qint64(1) << 60);
    m.facts = r.facts();
    return ifWhole(r, m);
}

QByteArray Ring::encode() const {
    return WireWriter(Kind::Ring).u32(id).u32(slotCount).u64(slotBytes).done();
}

std::optional<Ring> Ring::decode(const QByteArray& message) {
    WireReader r(message, Kind::Ring);
    Ring g;
    g.id = r.u32();
    g.slotCount = r.within<quint32>(r.u32(), 1, mostSlots);
    g.slotBytes = r.within<quint64>(r.u64(), 1, largestBytes);
    // Each factor can be in range while the product is not: 16 slots of 64 MiB make exactly 1 GiB
    // and pass, 16 of 128 MiB do not. In range, the product is at most 2^34, far from overflowing
    // 64 bits.
    if (quint64(g.slotCount) * g.slotBytes > largestBytes)
        return std::nullopt;
    return ifWhole(r, g);
}

QByteArray Picture::encode() const {
    return WireWriter(Kind::Picture)
        .u32(ring)
        .u32(slot)
        .i32(width)
        .i32(height)
        .i32(stride)
        .u64(seek)
        .i64(endNs)
        .facts(facts)
        .done();
}

std::optional<Picture> Picture::decode(const QByteArray& message) {
    WireReader r(message, Kind::Picture);
    Picture p;
    p.ring = r.u32();
    p.slot = r.within<quint32>(r.u32(), 0, Ring::mostSlots - 1);
    p.width = r.within<qint32>(r.i32(), 1, largestSide);
    p.height = r.within<qint32>(r.i32(), 1, largestSide);
    p.stride = r.within<qint32>(r.i32(), 1, largestSide * 8);
    p.seek = r.u64();
    p.endNs = r.within<qint64>(r.i64(), -1, qint64(1) << 60);
    p.facts = r.facts();
    if (qint64(p.stride) < qint64(p.width) * 4)
        return std::nullopt;
    return ifWhole(r, p);
}

QByteArray Log::encode() const {
    return WireWriter(Kind::Log).u8(type).text(text.toUtf8()).done();
}

std::optional<Log> Log::decode(const QByteArray& message) {
    WireReader r(message, Kind::Log);
    Log l;
    // QtMsgType runs from QtDebugMsg, 0, to QtInfoMsg, 4.
    l.type = r.within<quint8>(r.u8(), 0, 4);
    l.text = QString::fromUtf8(r.text());
    return ifWhole(r, l);
}

std::vector<int> descriptorsOf(const msghdr& header) {
    std::vector<int> fds;
    // The const_casts are there because CMSG_NXTHDR may want pointers to non-const; nothing is
    // written through them.
    for (const cmsghdr* c = CMSG_FIRSTHDR(&header); c;
         c = CMSG_NXTHDR(const_cast<msghdr*>(&header), const_cast<cmsghdr*>(c))) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        // cmsg_len counts the control header too. Where that header takes 16 bytes, a length of 24
        // leaves 8, which is two descriptors of 4 bytes.
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd = -1;
            // Copied bytewise, as CMSG_DATA is not promised to be aligned for an int.
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
            fds.push_back(fd);
        }
    }
    return fds;
}

} // namespace MovieWire
