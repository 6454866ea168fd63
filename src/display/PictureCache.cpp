/*
 * Converts picture cache records to and from the bytes of the cache file, and thumbnails to and
 * from PNG. write() and read() must handle the same fields in the same order, as nothing in the
 * data names them.
 */
#include "display/PictureCache.h"

#include <QBuffer>
#include <QImageReader>

#include "display/cPicture.h"
#include "platform/BinaryStream.h"

namespace PictureCache {

QByteArray write(const QList<Record>& records) {
    BinaryWriter w;
    w.writePString(QByteArray(header));
    w.writePString(QByteArray(version));
    for (const Record& r : records) {
        const QByteArray name = r.name.toUtf8();
        // The length counts UTF-8 bytes, not characters: "ü" counts as 2.
        w.writeInt32(qint32(name.size()));
        w.writeBytes(name);
        w.writeDouble(r.created);
        w.writeDouble(r.modified);
        w.writeInt32(qint32(r.thumbnail.size()));
        w.writeBytes(r.thumbnail);
    }
    return w.data();
}

QList<Record> read(const QByteArray& bytes) {
    QList<Record> records;
    BinaryReader r(bytes);
    try {
        if (r.readPStringBytes() != header || r.readPStringBytes() != version)
            return records;
        while (!r.atEnd()) {
            Record rec;
            rec.name = QString::fromUtf8(r.readBytes(r.readInt32()));
            rec.created = r.readDouble();
            rec.modified = r.readDouble();
            rec.thumbnail = r.readBytes(r.readInt32());
            // Appended only once all four fields are read, so a record cut short is dropped whole
            // while the earlier ones are kept.
            records.append(rec);
        }
    } catch (const BinaryReadError&) {
        // A length that does not fit: the rest is read from the files.
    }
    return records;
}

QByteArray thumbnailBytes(const QImage& thumbnail) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    thumbnail.save(&buffer, "PNG");
    return out;
}

QImage thumbnailFromBytes(const QByteArray& bytes) {
    QBuffer buffer;
    // QBuffer ignores setData() once it is open, so the bytes go in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The size comes from the PNG header, so an oversized picture is refused before its pixels are
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > cPicture::ThumbWidth ||
        size.height() > cPicture::ThumbHeight)
        return {};
    return reader.read();
}

} // namespace PictureCache
