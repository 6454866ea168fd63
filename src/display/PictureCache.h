#pragma once
// The picture cache file "Bilder_Bibliothek.data" in the library root: the thumbnail of every
// library picture with the dates of the file it was made from, so that a start need not
// decode unchanged pictures again.
//
// Big-endian; no record count, records follow the header up to the end of the file:
//   1B 'ChorallumiantPictBibliothek'   length byte 27, then the text
//   0C '00300.000091'                   length byte 12, then the format version
//   then per record:
//   Int32 n, n bytes                    the file's name in the pictures folder, UTF-8
//   Double                              the file's creation date (seconds since 1904, local)
//   Double                              the file's modification date, same form
//   Int32 m, m bytes                    the thumbnail as PNG
//
// The reader checks every length against the bytes that remain; at the first record that
// does not fit it stops, and the pictures not yet taken are opened from their files.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace PictureCache {

inline const QString fileName = QStringLiteral("Bilder_Bibliothek.data");
inline constexpr char header[] = "ChorallumiantPictBibliothek";
inline constexpr char version[] = "00300.000091";
// A larger file is not read (the pictures are opened from their files instead). A thumbnail is
// at most 133 x 100 pixels, some 50 KB as PNG: this holds some 10,000 pictures.
inline constexpr qint64 maxFileSize = 512 * 1024 * 1024;

struct Record {
    QString name;
    double created = 0;
    double modified = 0;
    QByteArray thumbnail; // PNG bytes
};

QByteArray write(const QList<Record>& records);
// The records of a cache file, up to the first damaged one; none when the header or the
// version differ.
QList<Record> read(const QByteArray& bytes);

QByteArray thumbnailBytes(const QImage& thumbnail);
// The thumbnail of a record; null when the bytes are no PNG or the picture is larger than the
// thumbnail box (the writer never stores another).
QImage thumbnailFromBytes(const QByteArray& bytes);

} // namespace PictureCache
