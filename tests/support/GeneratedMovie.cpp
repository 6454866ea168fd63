/*
 * Builds small media files as byte arrays in memory, writing the container headers by hand. The
 * uncompressed AVI goes through the general AVI writer, which fills in chunk sizes once their
 * contents are known. Separate helpers put such bytes on disk or run an external tool that writes
 * the movie itself. Those helpers and the JPEG maker report failure by an empty result, so callers
 * need to check it.
 */
#include "support/GeneratedMovie.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <random>

// Bits above the requested bytes are dropped: 3008 in 3 bytes gives 00 0B C0.
QByteArray bigEndianBytes(quint64 value, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xff);
    return out;
}

QByteArray makeAvi(int frames) {
    QList<QByteArray> pictures;
    // A row is 32 × 3 = 96 bytes, already a multiple of 4, so the bitmap rows need no padding.
    for (int f = 0; f < frames; ++f)
        pictures << QByteArray(32 * 24 * 3, char(40 + f * 8));
    return makeAviOf(QSize(32, 24), 0, pictures);
}

QByteArray makeVp6Flv(int pictures) {
    // The length is given because the header contains zero bytes, which would otherwise end the
    // string early.
    QByteArray out("FLV\x01\x01\0\0\0\x09\0\0\0\0", 13); // version 1, pictures only
    // The fixed seed makes the bytes the same on every run.
    std::mt19937 noise(7);
    for (int p = 0; p < pictures; ++p) {
        const bool key = p % 25 == 0;
        QByteArray data;
        data.append(char((key ? 0x10 : 0x20) | 4)); // key or inter picture, VP6 for Flash
        data.append('\0');                          // no crop
        // Key or inter, quantiser 20, coefficients not separated.
        data.append(char((key ? 0x00 : 0x80) | 20 << 1));
        if (key) // version 6, the loop filter's header, progressive; 4 × 4 macroblocks
            data.append("\x32\x04\x04\x04\x04", 5);
        for (int i = 0; i < 3000; ++i)
            data.append(char(noise() & 0xFF));
        out.append('\x09'); // a video tag
        out += bigEndianBytes(quint64(data.size()), 3);
        const quint32 ms = quint32(p * 40);
        // FLV stores the low 24 bits of the time first and its top 8 bits after them.
        out += bigEndianBytes(ms & 0xFFFFFF, 3) + bigEndianBytes(ms >> 24, 1);
        out += bigEndianBytes(0, 3); // stream 0
        out += data;
        // Each tag is followed by its whole size, 11 header bytes plus data: 3019 for a key
        // picture with 3008 bytes.
        out += bigEndianBytes(quint64(11 + data.size()), 4);
    }
    return out;
}

QByteArray makeJpeg(QSize declared) {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!small.save(&buffer, "JPG"))
        return {};
    // Start of frame: length (2), precision (1), height (2), width (2).
    const qsizetype frameStart = jpeg.indexOf("\xFF\xC0");
    if (frameStart < 0)
        return {};
    QByteArray size(4, '\0');
    qToBigEndian<quint16>(quint16(declared.height()), size.data());
    qToBigEndian<quint16>(quint16(declared.width()), size.data() + 2);
    // The height sits 5 bytes in: marker 2, length 2, precision 1. Four bytes replace four, so
    // nothing after them moves, and the coded picture stays 16 × 16.
    return jpeg.replace(frameStart + 5, 4, size);
}

QByteArray makeAviOf(QSize declared, quint32 fourcc, const QList<QByteArray>& pictures) {
    const int w = declared.width(), h = declared.height();
    const int frames = int(pictures.size());
    // The headers take the first picture's size for all; the index below keeps each one's own.
    const int frameBytes = pictures.isEmpty() ? 0 : int(pictures.front().size());
    QByteArray out;
    const auto u32 = [&](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    const auto u16 = [&](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 2);
    };
    const auto tag = [&](const char* t) { out.append(t, 4); };
    const auto patch = [&](int at) { // writes the size of the chunk whose size field is at `at`
        // The size leaves out the chunk's tag and the size field itself.
        const quint32 le = qToLittleEndian(quint32(out.size() - at - 4));
        out.replace(at, 4, reinterpret_cast<const char*>(&le), 4);
    };

    tag("RIFF");
    const int riff = out.size();
    u32(0);
    tag("AVI ");
    tag("LIST");
    const int hdrl = out.size();
    u32(0);
    tag("hdrl");
    tag("avih");
    u32(56);
    u32(100000); // microseconds per frame
    u32(frameBytes * 10);
    u32(0);
    u32(0x10); // has an index
    u32(frames);
    u32(0);
    u32(1);
    u32(frameBytes);
    u32(w);
    u32(h);
    for (int i = 0; i < 4; ++i)
        u32(0);
    tag("LIST");
    const int strl = out.size();
    u32(0);
    tag("strl");
    tag("strh");
    u32(56);
    tag("vids");
    u32(fourcc);
    u32(0);
    u16(0);
    u16(0);
    u32(0);
    u32(1);  // scale
    u32(10); // rate
    u32(0);
    u32(frames);
    u32(frameBytes);
    u32(0xFFFFFFFF);
    u32(frameBytes);
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    tag("strf");
    u32(40);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(24);
    u32(fourcc);
    u32(frameBytes);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    // Both lists end here, so both are patched before anything more is appended.
    patch(strl);
    patch(hdrl);
    tag("LIST");
    const int movi = out.size();
    u32(0);
    tag("movi");
    QList<int> offsets;
    QList<int> sizes;
    for (const QByteArray& picture : pictures) {
        // Offsets count from the "movi" tag, so the first picture is at 4 and, with 2304-byte
        // pictures, the second at 2316.
        offsets << out.size() - (movi + 4);
        sizes << int(picture.size());
        tag("00db");
        u32(quint32(picture.size()));
        out.append(picture);
        // RIFF chunks start at even positions; the padding byte is not counted in the picture's
        // size.
        if (picture.size() % 2)
            out.append('\0');
    }
    patch(movi);
    tag("idx1");
    u32(16 * frames);
    for (int i = 0; i < offsets.size(); ++i) {
        tag("00db");
        u32(0x10);
        u32(offsets[i]);
        u32(sizes[i]);
    }
    // Patched last, since the outer chunk spans everything, index included.
    patch(riff);
    return out;
}

QString writeMovieFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

QString makeToolMovie(const QTemporaryDir& dir, const char* name, const char* tool,
                      const QString& arguments) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    const QStringList args = arguments.arg(path).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QProcess maker;
    maker.start(QString::fromLatin1(tool), args);
    // A tool that cannot start or runs past 60 seconds fails the wait; the file is checked too, as
    // a clean exit does not prove one was written.
    if (!maker.waitForFinished(60000) || maker.exitStatus() != QProcess::NormalExit ||
        maker.exitCode() != 0 || !QFile::exists(path))
        return {};
    return path;
}
