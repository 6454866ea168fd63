#include "movie/MovieBitstream.h"

namespace {

int byteAt(QByteArrayView bytes, qsizetype at) {
    return quint8(bytes[at]);
}

int bigEndian16(QByteArrayView bytes, qsizetype at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

} // namespace

namespace MovieBitstream {

bool reads(QByteArrayView mediaType) {
    return mediaType == "video/x-theora" || mediaType == "video/x-prores" ||
           mediaType == "image/gst-libav-gif" || mediaType == "video/x-dnxhd";
}

std::optional<DeclaredPicture> declared(QByteArrayView mediaType, QByteArrayView bytes) {
    if (mediaType == "video/x-theora")
        return theora(bytes);
    if (mediaType == "video/x-prores")
        return prores(bytes);
    if (mediaType == "image/gst-libav-gif")
        return gif(bytes);
    if (mediaType == "video/x-dnxhd")
        return dnxhd(bytes);
    return std::nullopt;
}

std::optional<DeclaredPicture> theora(QByteArrayView bytes) {
    if (bytes.size() < 42 || !bytes.startsWith(QByteArrayView("\x80theora", 7)))
        return std::nullopt;
    DeclaredPicture picture;
    picture.width = bigEndian16(bytes, 10) * 16;
    picture.height = bigEndian16(bytes, 12) * 16;
    switch ((byteAt(bytes, 41) >> 3) & 3) {
    case 2:
        picture.chroma = QStringLiteral("4:2:2");
        break;
    case 3:
        picture.chroma = QStringLiteral("4:4:4");
        break;
    default:
        break;
    }
    return picture;
}

std::optional<DeclaredPicture> prores(QByteArrayView bytes) {
    if (bytes.size() < 26 || bytes.sliced(4, 4) != QByteArrayView("icpf"))
        return std::nullopt;
    DeclaredPicture picture;
    picture.width = bigEndian16(bytes, 16);
    picture.height = bigEndian16(bytes, 18);
    picture.chroma =
        (byteAt(bytes, 20) >> 6) == 3 ? QStringLiteral("4:4:4") : QStringLiteral("4:2:2");
    picture.alpha = (byteAt(bytes, 25) & 0xf) != 0;
    // Decoded in ten bits or more.
    picture.bits = 12;
    return picture;
}

std::optional<DeclaredPicture> gif(QByteArrayView bytes) {
    if (bytes.size() < 10 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")))
        return std::nullopt;
    DeclaredPicture picture;
    picture.width = byteAt(bytes, 6) | byteAt(bytes, 7) << 8;
    picture.height = byteAt(bytes, 8) | byteAt(bytes, 9) << 8;
    // Handed out as RGB with alpha, a byte each.
    picture.chroma = QStringLiteral("4:4:4");
    picture.alpha = true;
    return picture;
}

std::optional<DeclaredPicture> dnxhd(QByteArrayView bytes) {
    if (bytes.size() < 0x2D || byteAt(bytes, 0) != 0 || byteAt(bytes, 1) != 0)
        return std::nullopt;
    const int offset = bigEndian16(bytes, 2);
    const int kind = byteAt(bytes, 4);
    const bool dnxhd = offset == 0x280 && (kind == 1 || kind == 2);
    const bool dnxhr = kind == 3 && offset >= 0x280 && offset <= 0x2170 && offset % 4 == 0;
    if (!dnxhd && !dnxhr)
        return std::nullopt;
    DeclaredPicture picture;
    picture.width = bigEndian16(bytes, 0x1A);
    picture.height = bigEndian16(bytes, 0x18) * ((byteAt(bytes, 5) & 2) ? 2 : 1);
    picture.chroma =
        (byteAt(bytes, 0x2C) >> 6) & 1 ? QStringLiteral("4:4:4") : QStringLiteral("4:2:2");
    switch (byteAt(bytes, 0x21) >> 5) {
    case 1:
        picture.bits = 8;
        break;
    case 2:
        picture.bits = 10;
        break;
    default:
        picture.bits = 12;
        break;
    }
    return picture;
}

} // namespace MovieBitstream
