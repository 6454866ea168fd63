#pragma once
// The song cache file "Lieder_Bibliothek.data" in the library root: one record per library
// entry, so that a start builds the entries without opening the song files. It is a cache
// and nothing else: a missing, foreign or damaged file only costs loading time.
//
// Format (big-endian; texts UTF-8 without terminator; "short" = 1 length byte + bytes,
// "long" = signed 32-bit byte count + bytes; every list is preceded by its last index,
// -1 for an empty list):
//
//   short "ChorallumiantBibliothek"   short "00300.000091"   int32 last record index
//   per record:
//     short  file name            double modDate (seconds since 1904)
//     int16  last title index     per title: long title (without version note),
//                                            long its search form
//     short  language             short  version note
//     int16  last book index      per book: long book name, short number
//     int16  last category index  per category: short name
//     long   copyright            long   full-text search form
//     int32  file version
//     int16  last link index      per link: long file name
//     short  id
//
// An empty library is 41 bytes:
//   17 43 68 6F ... 6B ("\x17ChorallumiantBibliothek")  0C 30 30 33 ... 31  FF FF FF FF

#include <QByteArray>
#include <QStringList>

#include "library/LibraryFolders.h"
#include "platform/BinaryStream.h"
#include "platform/CiDictionary.h"
#include "shell/AppState.h"

namespace SongCache {

inline const QString fileName = QStringLiteral("Lieder_Bibliothek.data");
// A larger file is not read (the songs are read from their files instead). A record carries a
// song's full-text search form and is a few KB: this holds some 50,000 songs.
inline constexpr qint64 maxFileSize = 256 * 1024 * 1024;

// The cache bytes of the entries, in the dictionary's order. Texts too long for a short
// field are cut at a character boundary within 255 bytes.
QByteArray write(const CiDictionary<cRareNodePtr>& folien);
// The same bytes, into `out` (finished at the end).
void write(const CiDictionary<cRareNodePtr>& folien, BinaryWriter& out);

// Takes every completely read record whose file name is in `names` into App().folien,
// registers it with the library and removes the name from `names` (an exact spelling is
// preferred, else the first name equal without regard to case). Reading stops at the first
// record that the bytes cannot hold; the records before it stay taken. Wrong magic or data
// version: nothing is taken. Returns the number of records taken.
//
// With the listing's dates (`visibleNamesDated`), a record is taken only while its file's
// time is the one it was written with: a file changed since stays in the names, to be read.
// The start reads the cache so; without dates (the format alone) every record counts.
int read(const QByteArray& bytes, Library::DatedNames& listing);
int read(const QByteArray& bytes, QStringList& names);
// `dates`, when given, holds the time of each name and is kept in step with `names`.
int read(const QByteArray& bytes, QStringList& names, QList<double>* dates);

} // namespace SongCache

namespace Library {

// Writes the cache file of the library root from App().folien as a new file in the name's place
// (a link or FIFO there is replaced, never written through), unless a regular file there
// already holds exactly those bytes; a file that cannot be written is left as it was.
void bibliothekSave();
// Reads the cache file of the library root, as SongCache::read with the listing's dates; a
// missing file, or anything but a regular file under the name (a link included), takes nothing.
void bibliothekRead(DatedNames& listing);

} // namespace Library
