#pragma once
// The drag data of a song dragged out of the main window's song list: the private type "QzSf"
// carrying the song's file name (its key in App().folien) as UTF-8 text, nothing else. Every
// list that takes a dropped song (the song editor's linked songs, the show's item list) reads
// it here.
//
// The reader drops trailing NUL characters (a sender may end the text with one) and keeps
// everything else, blanks included.
//
// A strophe dragged inside the program carries the private type "Stro": the strophe's index in
// its song as decimal text, optionally followed by "#" and a label (the strophe's key), e.g.
// "3" or "3#Ref". Only the song editor's display-order list and the show's strophe-order
// dialog exchange it.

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

namespace StropheDrag {

inline constexpr char typeCode[] = "Stro";
QString mimeType();

// "3" without a label, "3#Ref" with one.
QByteArray payload(int index, const QString& label = QString());

struct Strophe {
    int index = -1; // -1 when the text before the first "#" is no whole number
    QString label;  // up to the next "#"; "" without a "#"
};
Strophe read(const QByteArray& payload);

void write(QMimeData& data, int index, const QString& label = QString());
bool has(const QMimeData& data);
// The dragged strophe; index -1 when the data carries none.
Strophe read(const QMimeData& data);

} // namespace StropheDrag
