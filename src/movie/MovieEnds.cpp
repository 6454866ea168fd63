/*
 * Decides whether a demuxer's length is exact, by the demuxer's name and, for Matroska, by walking
 * the elements in the file's first bytes. demuxerKnowsLength hands a Matroska head to
 * matroskaStoresLength, which finds the Segment and goes through its children with eachChild, each
 * parsed by elementAt. Places are offsets into the same head throughout, nothing is kept between
 * calls, and bytes that do not parse end the walk.
 */
#include "movie/MovieEnds.h"

#include <optional>

namespace {

constexpr quint32 segmentId = 0x18538067;
constexpr quint32 seekHeadId = 0x114D9B74;
constexpr quint32 seekId = 0x4DBB;
constexpr quint32 seekIdId = 0x53AB;
constexpr quint32 infoId = 0x1549A966;
constexpr quint32 durationId = 0x4489;
constexpr quint32 cuesId = 0x1C53BB6B;
constexpr quint32 clusterId = 0x1F43B675;

struct Element {
    quint32 id = 0;
    // The data's place and size; an unknown size reaches to the end of what is read.
    qsizetype data = 0;
    // Cut to the bytes at hand, so that slicing within it stays inside them even where the file
    // declares more.
    qsizetype size = 0;
    bool sizeKnown = true;
};

// The element at `at`, none where the bytes run out or are no element.
std::optional<Element> elementAt(QByteArrayView bytes, qsizetype at) {
    if (at >= bytes.size())
        return std::nullopt;
    const auto first = quint8(bytes[at]);
    int idLength = 1;
    // The zeros before the first set bit give the length: 1A (0001 1010) starts a 4-byte ID, 44
    // (0100 0100) a 2-byte one.
    while (idLength <= 4 && !(first & (0x80 >> (idLength - 1))))
        ++idLength;
    // At least one size byte has to follow the ID, hence >= here.
    if (idLength > 4 || at + idLength >= bytes.size())
        return std::nullopt;
    Element element;
    for (int i = 0; i < idLength; ++i)
        element.id = element.id << 8 | quint8(bytes[at + i]);
    const qsizetype sizeAt = at + idLength;
    const auto lead = quint8(bytes[sizeAt]);
    int sizeLength = 1;
    while (sizeLength <= 8 && !(lead & (0x80 >> (sizeLength - 1))))
        ++sizeLength;
    if (sizeLength > 8 || sizeAt + sizeLength > bytes.size())
        return std::nullopt;
    quint64 size = lead & (0xFF >> sizeLength);
    // A lead of 84 gives size 4. In an 8-byte size the lead 01 has no value bits left: size and
    // mask are both 0, and seven FF bytes after it keep this true.
    bool allOnes = size == quint64(0xFF >> sizeLength);
    for (int i = 1; i < sizeLength; ++i) {
        const auto byte = quint8(bytes[sizeAt + i]);
        size = size << 8 | byte;
        allOnes = allOnes && byte == 0xFF;
    }
    element.data = sizeAt + sizeLength;
    element.sizeKnown = !allOnes;
    const qsizetype left = bytes.size() - element.data;
    element.size = !element.sizeKnown || size > quint64(left) ? left : qsizetype(size);
    return element;
}

// The children of an element's data, each once, until `visit` returns false.
template <typename Visit> void eachChild(QByteArrayView bytes, const Element& parent, Visit visit) {
    qsizetype at = parent.data;
    const qsizetype end = parent.data + parent.size;
    while (at < end) {
        // Ending the view at the parent's end keeps a child from reaching past it, while offsets
        // still count from the start of `bytes`.
        const auto child = elementAt(bytes.first(end), at);
        // A child of unknown size is still visited, but nothing tells where its next sibling
        // starts.
        if (!child || !visit(*child) || !child->sizeKnown)
            return;
        at = child->data + child->size;
    }
}

} // namespace

namespace MovieEnds {

bool matroskaStoresLength(QByteArrayView head) {
    const auto header = elementAt(head, 0);
    // The Segment is found only by skipping the header, so that size must be known; the Segment's
    // own may be unknown.
    if (!header || !header->sizeKnown)
        return false;
    const auto segment = elementAt(head, header->data + header->size);
    if (!segment || segment->id != segmentId)
        return false;
    bool duration = false;
    bool cues = false;
    eachChild(head, *segment, [&](const Element& child) {
        switch (child.id) {
        case seekHeadId:
            eachChild(head, child, [&](const Element& seek) {
                if (seek.id == seekId)
                    eachChild(head, seek, [&](const Element& field) {
                        // The size is tested first because the slice needs four bytes, which a
                        // field cut short would not have.
                        if (field.id == seekIdId && field.size == 4 &&
                            head.sliced(field.data, 4) == QByteArrayView("\x1C\x53\xBB\x6B", 4))
                            cues = true;
                        return true;
                    });
                return true;
            });
            return true;
        case infoId:
            eachChild(head, child, [&](const Element& field) {
                // A Duration cut off before its data has size 0 here and does not count.
                duration = duration || (field.id == durationId && field.size > 0);
                return true;
            });
            return true;
        case cuesId:
            cues = true;
            return true;
        case clusterId:
            // The pictures and the sound begin: what their file holds beside them stands before.
            return false;
        default:
            return true;
        }
    });
    return duration && cues;
}

bool demuxerKnowsLength(QByteArrayView demuxer, QByteArrayView head) {
    if (demuxer == "mpegpsdemux" || demuxer == "tsdemux")
        return false;
    if (demuxer == "matroskademux")
        return matroskaStoresLength(head);
    return true;
}

} // namespace MovieEnds
