#pragma once
// Guesses what a paragraph of pasted song text or a line of a prepared import file is, from
// keywords it contains anywhere (letter case ignored): 2 a song-book entry (" Nr " or " Nr."),
// 3 a copyright or author line, 1 song text. Titles and notes are never guessed.

#include <QString>

class cImportTypeGuess {
public:
    static constexpr qint32 songText = 1;
    static constexpr qint32 bookEntry = 2;
    static constexpr qint32 copyright = 3;

    qint32 getType(const QString& text) const;
};
