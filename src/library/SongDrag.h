#pragma once
// The drag data of a song dragged out of the main window's song list: the private type "QzSf"
// carrying the song's file name (its key in App().folien) as UTF-8 text, nothing else. Every
// list that takes a dropped song (the song editor's linked songs, the show's item list) reads
// it here.
//
// The reader drops trailing NUL characters (a sender may end the text with one) and keeps
// everything else, blanks included.

#include <QByteArray>
#include <QString>

class QMimeData;

namespace SongDrag {

// The four-character type of the data.
inline constexpr char typeCode[] = "QzSf";
// The format under which QMimeData carries it; no other program offers or reads it.
QString mimeType();

QByteArray payload(const QString& fileName);
QString fileNameOf(const QByteArray& payload);

// Puts the file name into the data under the song type.
void write(QMimeData& data, const QString& fileName);
bool has(const QMimeData& data);
// The file name the data carries; "" when it carries no song.
QString read(const QMimeData& data);

} // namespace SongDrag
