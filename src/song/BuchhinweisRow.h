#pragma once
// One song-book entry of a song or a library entry: the book, the song's number in it (a
// text: "12", "7a"), and unknown XML read inside the entry, written back verbatim.

#include <QString>

struct BuchhinweisRow {
    QString name;
    QString nummer;
    QString xmladd = {};
};
