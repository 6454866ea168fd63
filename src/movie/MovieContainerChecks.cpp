#include "movie/MovieContainerChecks.h"

#include <QByteArrayView>
#include <algorithm>
#include <optional>

namespace {

// What one check reads of a file at most, and how many boxes, elements and blocks it looks at:
// a few headers, a GIF's first picture. Past either, the rest of the file passes unseen.
constexpr qint64 readBudget = 16LL * 1024 * 1024;
constexpr int mostVisits = 65536;
// ID3 tags skipped in front of what they tag.
constexpr int mostTags = 16;
// Bytes looked at for a format's signature: an SVG's first element may follow a declaration,
// comments and a doctype.
constexpr qint64 signatureLength = 1024;

// The file as the checks see it: read in pieces, the last piece kept for the reads within it.
class ContainerFile {
public:
    ContainerFile(qint64 size, const MovieContainerChecks::Reader& read)
        : size_(std::max<qint64>(size, 0)), read_(read) {}

    qint64 size() const { return size_; }

    // Up to `length` bytes from `offset`, reading `readAhead` bytes at least where they are not
    // kept; fewer at the file's end and once the budget is spent.
    QByteArray bytes(qint64 offset, qint64 length, qint64 readAhead = 4096) {
        if (offset < 0 || offset >= size_ || length <= 0)
            return {};
        length = std::min(length, size_ - offset);
        if (!holds(offset, length) && !load(offset, std::max(length, readAhead)))
            return {};
        return piece_.mid(offset - pieceAt_, length);
    }

    // The byte at `offset`, -1 past the file's end or once the budget is spent. For walking a
    // long run of small blocks in order, so it reads far ahead.
    int byte(qint64 offset) {
        if (offset < 0 || offset >= size_)
            return -1;
        if (!holds(offset, 1) && !load(offset, 64 * 1024))
            return -1;
        return quint8(piece_[offset - pieceAt_]);
    }

    // Counts one box, element or block looked at; false once there were too many.
    bool visit() {
        if (visits_ >= mostVisits) {
            spent_ = true;
            return false;
        }
        ++visits_;
        return true;
    }

    // Whether the bytes or the looks ran out before the file did: what follows was not seen.
    bool spent() const { return spent_; }

private:
    bool holds(qint64 offset, qint64 length) const {
        return offset >= pieceAt_ && offset - pieceAt_ + length <= piece_.size();
    }

    bool load(qint64 offset, qint64 length) {
        length = std::min(length, size_ - offset);
        if (read_ == nullptr || readSoFar_ + length > readBudget) {
            spent_ = true;
            return false;
        }
        readSoFar_ += length;
        piece_ = read_(offset, length);
        // A reader that gives more than was asked is not trusted with the rest.
        piece_.truncate(length);
        pieceAt_ = offset;
        return !piece_.isEmpty();
    }

    qint64 size_;
    const MovieContainerChecks::Reader& read_;
    QByteArray piece_;
    qint64 pieceAt_ = 0;
    qint64 readSoFar_ = 0;
    int visits_ = 0;
    bool spent_ = false;
};

MovieContainerChecks::Verdict containerRefusal(const QString& reason) {
    return {true, reason};
}

quint64 containerBigEndian(QByteArrayView bytes, qsizetype at, int length) {
    quint64 value = 0;
    for (int i = 0; i < length; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// The ISO base media format (MP4, MOV, 3GP) is a run of boxes: size (4 bytes, big endian, its
// header counted; 1: a 64-bit size follows the type; 0: to the end of the file or of the box
// around), type (4 characters), payload; `moov` holds the movie header, `mdat` the media, before
// or after it. QuickTime may compress the movie header: `moov` then holds `cmov`, which holds
// `dcom` (the method, "zlib") and `cmvd` (the inflated size, 4 bytes, and the deflated `moov`).
// GStreamer's demuxer inflates it in memory, as large as it declares.
//   00 00 00 1c 66 74 79 70 ... ftyp   00 00 00 01 6d 64 61 74 00 00 00 01 00 00 00 10 ... mdat
//   00 00 02 a0 6d 6f 6f 76  00 00 02 98 63 6d 6f 76  00 00 00 0c 64 63 6f 6d 7a 6c 69 62 ...
struct IsoBox {
    QByteArray type;
    qint64 at = 0;
    qint64 payloadAt = 0;
    // Clamped to the end of what holds it.
    qint64 end = 0;
};

std::optional<IsoBox> isoBox(ContainerFile& file, qint64 at, qint64 limit) {
    if (limit - at < 8)
        return std::nullopt;
    // Exactly the header: boxes lie far apart.
    const QByteArray header = file.bytes(at, 16, 16);
    if (header.size() < 8)
        return std::nullopt;
    quint64 size = containerBigEndian(header, 0, 4);
    qint64 headerLength = 8;
    if (size == 1) {
        if (header.size() < 16 || limit - at < 16)
            return std::nullopt;
        size = containerBigEndian(header, 8, 8);
        headerLength = 16;
    } else if (size == 0) {
        size = quint64(limit - at);
    }
    if (size < quint64(headerLength))
        return std::nullopt;
    const qint64 end = size >= quint64(limit - at) ? limit : at + qint64(size);
    return IsoBox{header.mid(4, 4), at, at + headerLength, end};
}

bool startsIsoMedia(QByteArrayView head) {
    if (head.size() < 8)
        return false;
    static const char* const firstBoxes[] = {"ftyp", "moov", "mdat", "free", "skip", "wide",
                                             "pnot", "uuid", "styp", "sidx", "moof", "pdin"};
    const QByteArrayView type = head.sliced(4, 4);
    return std::any_of(std::begin(firstBoxes), std::end(firstBoxes),
                       [&](const char* box) { return type == QByteArrayView(box); });
}

MovieContainerChecks::Verdict isoMediaChecked(ContainerFile& file, qint64 start) {
    qint64 at = start;
    while (file.visit()) {
        const std::optional<IsoBox> box = isoBox(file, at, file.size());
        if (!box)
            break;
        if (box->type == "moov") {
            qint64 childAt = box->payloadAt;
            while (file.visit()) {
                const std::optional<IsoBox> child = isoBox(file, childAt, box->end);
                if (!child)
                    break;
                if (child->type == "cmov")
                    return containerRefusal(
                        QStringLiteral("compressed movie header: 'cmov' in the 'moov' "
                                       "at byte %1")
                            .arg(box->at));
                childAt = child->end;
            }
        }
        at = box->end;
    }
    return {};
}

// EBML, Matroska's and WebM's coding, is a tree of elements: an ID, a size and the data. IDs
// and sizes are numbers of 1 to 8 bytes, big endian, whose length is one more than the zero bits
// before the first one bit (IDs are at most 4 bytes and keep that bit; sizes drop it, and a
// size of all ones is unknown: the element ends where an element its parent may hold begins).
// The file is an EBML header, then a Segment holding the SeekHead, Info and Tracks, then the
// Clusters of frames. A TrackEntry whose frames are compressed holds ContentEncodings >
// ContentEncoding > ContentCompression > ContentCompAlgo (0 zlib, where absent too; 1 bzlib, 2
// lzo1x; 3 strips a header common to every frame, which only adds bytes back): GStreamer's
// demuxer inflates each frame in memory, as large as it inflates.
//   1a 45 df a3 a3 ... EBML   18 53 80 67 01 ff ff ff ff ff ff ff Segment (unknown size)
//   16 54 ae 6b 9c  ae 9a d7 81 01 ... 6d 80 8a 62 40 87 50 34 84 42 54 81 00   Tracks > ...
constexpr quint32 ebmlHeaderId = 0x1a45dfa3;
constexpr quint32 segmentId = 0x18538067;
constexpr quint32 clusterId = 0x1f43b675;
constexpr quint32 tracksId = 0x1654ae6b;
constexpr quint32 trackEntryId = 0xae;
constexpr quint32 contentEncodingsId = 0x6d80;
constexpr quint32 contentEncodingId = 0x6240;
constexpr quint32 contentCompressionId = 0x5034;
constexpr quint32 contentCompAlgoId = 0x4254;
constexpr qint64 headerStripping = 3;

struct EbmlNumber {
    quint64 value = 0;
    int length = 0;
    bool unknown = false;
};

std::optional<EbmlNumber> ebmlNumber(QByteArrayView bytes, qsizetype at, int longest,
                                     bool keepMarker) {
    if (at >= bytes.size() || bytes[at] == 0)
        return std::nullopt;
    const int first = quint8(bytes[at]);
    int length = 1;
    while (!(first & (0x80 >> (length - 1))))
        ++length;
    if (length > longest || at + length > bytes.size())
        return std::nullopt;
    const int valueBits = 0xff >> length;
    EbmlNumber number{quint64(keepMarker ? first : first & valueBits), length,
                      (first & valueBits) == valueBits};
    for (int i = 1; i < length; ++i) {
        number.value = number.value << 8 | quint8(bytes[at + i]);
        number.unknown = number.unknown && quint8(bytes[at + i]) == 0xff;
    }
    return number;
}

struct EbmlElement {
    quint32 id = 0;
    qint64 at = 0;
    qint64 dataAt = 0;
    // Clamped to the end of what holds it, which an element of unknown size takes.
    qint64 end = 0;
    bool unknownSize = false;
};

std::optional<EbmlElement> ebmlElement(ContainerFile& file, qint64 at, qint64 limit) {
    if (at >= limit)
        return std::nullopt;
    const QByteArray header = file.bytes(at, 12);
    const std::optional<EbmlNumber> id = ebmlNumber(header, 0, 4, true);
    if (!id)
        return std::nullopt;
    const std::optional<EbmlNumber> size = ebmlNumber(header, id->length, 8, false);
    if (!size)
        return std::nullopt;
    const qint64 dataAt = at + id->length + size->length;
    if (dataAt > limit)
        return std::nullopt;
    const qint64 end = size->unknown || size->value >= quint64(limit - dataAt)
                           ? limit
                           : dataAt + qint64(size->value);
    return EbmlElement{quint32(id->value), at, dataAt, end, size->unknown};
}

// The children of an element, in order; none after one of unknown size, which takes the rest of
// its parent.
class EbmlChildren {
public:
    EbmlChildren(ContainerFile& file, const EbmlElement& parent)
        : file_(file), at_(parent.dataAt), end_(parent.end) {}

    std::optional<EbmlElement> next() {
        if (at_ >= end_ || !file_.visit())
            return std::nullopt;
        std::optional<EbmlElement> child = ebmlElement(file_, at_, end_);
        at_ = child ? child->end : end_;
        return child;
    }

private:
    ContainerFile& file_;
    qint64 at_;
    qint64 end_;
};

// An unsigned integer element's value; -1 where it is longer than 8 bytes or cut short.
qint64 ebmlUnsigned(ContainerFile& file, const EbmlElement& element) {
    const qint64 length = element.end - element.dataAt;
    if (element.unknownSize || length > 8)
        return -1;
    const QByteArray value = file.bytes(element.dataAt, length);
    if (value.size() < length)
        return -1;
    return qint64(containerBigEndian(value, 0, int(length)));
}

// The algorithm of the first content compression of a track that does more than strip a header.
std::optional<qint64> compressionOf(ContainerFile& file, const EbmlElement& trackEntry) {
    EbmlChildren entry(file, trackEntry);
    while (const std::optional<EbmlElement> encodings = entry.next()) {
        if (encodings->id != contentEncodingsId)
            continue;
        EbmlChildren encodingList(file, *encodings);
        while (const std::optional<EbmlElement> encoding = encodingList.next()) {
            if (encoding->id != contentEncodingId)
                continue;
            EbmlChildren settings(file, *encoding);
            while (const std::optional<EbmlElement> compression = settings.next()) {
                if (compression->id != contentCompressionId)
                    continue;
                qint64 algorithm = 0;
                EbmlChildren fields(file, *compression);
                while (const std::optional<EbmlElement> field = fields.next())
                    if (field->id == contentCompAlgoId)
                        algorithm = ebmlUnsigned(file, *field);
                if (algorithm != headerStripping)
                    return algorithm;
            }
        }
    }
    return std::nullopt;
}

QString compressionName(qint64 algorithm) {
    switch (algorithm) {
    case 0:
        return QStringLiteral("zlib");
    case 1:
        return QStringLiteral("bzlib");
    case 2:
        return QStringLiteral("lzo1x");
    case -1:
        return QStringLiteral("an unreadable algorithm");
    default:
        return QStringLiteral("algorithm %1").arg(algorithm);
    }
}

MovieContainerChecks::Verdict matroskaChecked(ContainerFile& file, qint64 start) {
    const std::optional<EbmlElement> header = ebmlElement(file, start, file.size());
    if (!header || header->id != ebmlHeaderId || header->unknownSize)
        return {};
    const std::optional<EbmlElement> segment = ebmlElement(file, header->end, file.size());
    if (!segment || segment->id != segmentId)
        return {};
    // The tracks come before the first Cluster.
    EbmlChildren segmentChildren(file, *segment);
    while (const std::optional<EbmlElement> child = segmentChildren.next()) {
        if (child->id == clusterId)
            break;
        if (child->id != tracksId)
            continue;
        EbmlChildren tracks(file, *child);
        while (const std::optional<EbmlElement> entry = tracks.next()) {
            if (entry->id != trackEntryId) {
                // Tracks of unknown size end at the first element that is no TrackEntry.
                if (child->unknownSize)
                    break;
                continue;
            }
            if (const std::optional<qint64> algorithm = compressionOf(file, *entry))
                return containerRefusal(
                    QStringLiteral("Matroska content compression (%1) on the track "
                                   "at byte %2")
                        .arg(compressionName(*algorithm))
                        .arg(entry->at));
        }
    }
    return {};
}

// ID3v2 tag: "ID3", its version (2 bytes, neither ff), flags (1 byte; 10: a footer of 10 bytes
// follows the tag), the size of what follows the 10-byte header (4 bytes of 7 bits each, most
// significant first). GStreamer's tag demuxer strips it and looks at what follows for its type.
//   49 44 33 03 00 00 00 00 07 76 ... (a tag of 1014 bytes after its header)
// The offset past the tag at `at`; `at` where no tag begins there.
qint64 afterId3Tag(ContainerFile& file, qint64 at) {
    const QByteArray header = file.bytes(at, 10);
    if (header.size() < 10 || !header.startsWith("ID3") || quint8(header[3]) == 0xff ||
        quint8(header[4]) == 0xff)
        return at;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) {
        if (quint8(header[i]) & 0x80)
            return at;
        size = size << 7 | quint8(header[i]);
    }
    return at + 10 + size + (quint8(header[5]) & 0x10 ? 10 : 0);
}

// The still picture whose signature these first bytes are; none for anything else.
//   JPEG ff d8 ff   PNG 89 50 4e 47 0d 0a 1a 0a   TIFF 49 49 2a 00 / 4d 4d 00 2a (2b: BigTIFF)
//   WebP "RIFF" <size> "WEBP"   PDF "%PDF-"   PostScript "%!PS", or c5 d0 d3 c6 in front of it
//   BMP "BM" <file size, 4> <reserved, 4> <offset, 4> and the size of the header that follows
//   (12, 16, 40, 52, 56, 64, 108 or 124); SVG: XML whose first bytes hold an <svg element.
const char* stillPicture(QByteArrayView head) {
    if (head.startsWith("\xff\xd8\xff"))
        return "JPEG";
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (head.startsWith(QByteArrayView("II*\0", 4)) ||
        head.startsWith(QByteArrayView("MM\0*", 4)) ||
        head.startsWith(QByteArrayView("II+\0", 4)) || head.startsWith(QByteArrayView("MM\0+", 4)))
        return "TIFF";
    if (head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == QByteArrayView("WEBP"))
        return "WebP";
    if (head.startsWith("%PDF-"))
        return "PDF";
    if (head.startsWith("%!PS") || head.startsWith("\xc5\xd0\xd3\xc6"))
        return "PostScript";
    if (head.size() >= 18 && head.startsWith("BM")) {
        const quint64 infoSize = quint8(head[14]) | quint8(head[15]) << 8 | quint8(head[16]) << 16 |
                                 quint64(quint8(head[17])) << 24;
        static constexpr quint64 infoSizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
        if (std::find(std::begin(infoSizes), std::end(infoSizes), infoSize) != std::end(infoSizes))
            return "BMP";
    }
    QByteArrayView text = head;
    if (text.startsWith("\xef\xbb\xbf"))
        text = text.sliced(3);
    text = text.trimmed();
    if (text.startsWith("<") && text.contains("<svg"))
        return "SVG";
    return nullptr;
}

// GIF, numbers little endian: "GIF87a" or "GIF89a", the logical screen (width 2, height 2, a
// byte whose top bit tells that a global colour table of 3 × 2^(1 + its low three bits) bytes
// follows, background colour 1, aspect 1), then blocks: 21, a label and data sub-blocks (a
// length byte and that many bytes, up to a length of 0); 2c and an image descriptor (left, top,
// width, height, 2 bytes each, then a byte telling a local colour table as above), the LZW code
// size (1 byte) and the picture's data in sub-blocks; 3b ends the GIF.
//   47 49 46 38 39 61 40 00 40 00 80 00 00 <6 bytes of colours>
//   21 f9 04 04 0a 00 00 00   2c 00 00 00 00 40 00 40 00 00 02 16 8c ... 00   3b
// GStreamer takes a file that starts so for a GIF, and its GIF decoder shows nothing when
// something else follows the header: a file is a GIF only when its blocks up to its first
// picture are a GIF's.
qint64 gifColourTable(int flags) {
    return flags & 0x80 ? 3LL << ((flags & 7) + 1) : 0;
}

// Where the data sub-blocks from `at` end; none where the bytes end first.
std::optional<qint64> afterGifSubBlocks(ContainerFile& file, qint64 at) {
    for (;;) {
        const int length = file.byte(at);
        if (length < 0)
            return std::nullopt;
        at += 1 + length;
        if (length == 0)
            return at;
    }
}

MovieContainerChecks::Verdict gifChecked(ContainerFile& file, qint64 start) {
    const auto anotherFormat = [](const char* what, qint64 at) {
        return containerRefusal(
            QStringLiteral("another format's header: a GIF header %1 at byte %2")
                .arg(what)
                .arg(at));
    };
    // Ran out of bytes: a GIF cut short, unless the budget ended the look first.
    const auto cutShort = [&](const char* what, qint64 at) {
        return file.spent() ? MovieContainerChecks::Verdict{} : anotherFormat(what, at);
    };
    const QByteArray screen = file.bytes(start, 13);
    if (screen.size() < 13)
        return cutShort("with its logical screen cut short", start);
    qint64 at = start + 13 + gifColourTable(quint8(screen[10]));
    while (file.visit()) {
        const int kind = file.byte(at);
        if (kind == 0x21) {
            const std::optional<qint64> after = afterGifSubBlocks(file, at + 2);
            if (!after)
                return cutShort("with an extension cut short", at);
            at = *after;
        } else if (kind == 0x2c) {
            const QByteArray image = file.bytes(at, 10);
            if (image.size() < 10)
                return cutShort("with an image descriptor cut short", at);
            const qint64 data = at + 10 + gifColourTable(quint8(image[9]));
            const int codeSize = file.byte(data);
            if (codeSize < 0)
                return cutShort("with a picture cut short", at);
            if (codeSize < 1 || codeSize > 12)
                return anotherFormat("with a picture of LZW code size out of range", at);
            if (!afterGifSubBlocks(file, data + 1))
                return cutShort("with a picture cut short", at);
            return {};
        } else if (kind < 0) {
            return cutShort("without a picture", at);
        } else {
            return anotherFormat(
                kind == 0x3b ? "ending before a picture" : "followed by no GIF block", at);
        }
    }
    return {};
}

} // namespace

namespace MovieContainerChecks {

Verdict check(qint64 fileSize, const Reader& read) {
    ContainerFile file(fileSize, read);
    qint64 start = 0;
    int tags = 0;
    for (; tags < mostTags; ++tags) {
        const qint64 next = afterId3Tag(file, start);
        if (next == start)
            break;
        start = next;
    }
    const QByteArray head = file.bytes(start, signatureLength);
    if (const char* picture = stillPicture(head))
        return containerRefusal(
            tags > 0 ? QStringLiteral("still picture (%1) after an ID3 tag").arg(picture)
                     : QStringLiteral("still picture (%1)").arg(picture));
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return gifChecked(file, start);
    if (head.startsWith("\x1a\x45\xdf\xa3"))
        return matroskaChecked(file, start);
    if (startsIsoMedia(head))
        return isoMediaChecked(file, start);
    return {};
}

} // namespace MovieContainerChecks
