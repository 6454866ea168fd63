#pragma once
// Which reader a song file goes to, by its first bytes, letter case ignored:
//   0d 43 68 6f 72   the length byte 13 and "Chor": the older binary file
//   "<?xml"          or "<" and "chor", the start of the root element: the song XML file,
//                    looked for as the XML reader decodes the bytes, so a file that begins
//                    with a byte-order mark (UTF-8, UTF-16, UTF-32), or is UTF-16 or UTF-32
//                    without one, is a song file too
// Anything else, a blank before "<?xml" included, is no song file.

#include <QByteArrayView>

enum class SongFileKind { Old, Xml, Other };

// `bytes` from the file's first byte: the whole file or at least its first 24 bytes.
SongFileKind songFileKind(QByteArrayView bytes);
