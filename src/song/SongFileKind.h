#pragma once
// Which reader a song file goes to, by its first five bytes (fewer when the file is
// shorter), letter case ignored:
//   0d 43 68 6f 72   the length byte 13 and "Chor": the older binary file
//   "<?xml"          or "<" and "chor", the start of the root element: the song XML file
// Anything else, a byte-order mark or a blank before "<?xml" included, is no song file.

#include <QByteArray>

enum class SongFileKind { Old, Xml, Other };

SongFileKind songFileKind(const QByteArray& head);
