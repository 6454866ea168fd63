#pragma once
// The song export text file of the CCLI SongSelect database, read into a new song:
//
//   [File]
//   Type=SongSelect Import File
//   Version=3.0
//   [S A123456]
//   Title=Lobt den Herrn
//   Author=N. N.
//   Copyright=Verlag
//   Themes=Lob/tDank/t
//   Keys=G
//   Fields=Vers 1/tChorus/tVers 2
//   Words=Erste Zeile/nzweite Zeile/tRefrain/tZweite Strophe
//
// A line with "=" is a key line: its name is the text before the first "=", its value the text
// up to a second "=". "/t" separates the parts of "Themes", "Fields" and "Words", "/n" is a
// line break. Names and markers compare ignoring letter case; "Type" and "Version" are read
// and not checked. "Keys" may list several keys ("G/tA"): they become "G, A". The text is
// UTF-16 or UTF-32 after their byte-order mark; Windows Latin 1 when it has no mark, holds
// bytes above ASCII and no UTF-8 sequence above ASCII; else UTF-8, where a line in which more
// sequences fail than decode to letters above ASCII is read as Windows Latin 1 and named. LF,
// CR LF and lone CR end a line.
//
// Each section (a name of "Fields" with the text of "Words" at the same place) gives a
// strophe key: "Vers " removed, "Chorus" made "Ref", a name "Andere" with a text "(Label)
// rest" the key "Label" and the text "rest". Equal section texts (letter case ignored) are one
// strophe; every section is one row of the display order.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "song/cFolie.h"

namespace CCLIImport {

// A larger file is not read: no song file of the database comes near it.
constexpr qint64 maxFileSize = 1024 * 1024;
// Nor is one with more sections: a song has tens, and an editor with a hundred thousand
// strophes takes seconds for every switch of its tabs.
constexpr qsizetype maxSections = 1000;

struct Section {
    QString key;
    QString text;
};

struct Parsed {
    cFoliePtr song;          // titles, copyright, categories, key and CCLI number
    QString importtitle;     // the editor's window title: the last title, or "Neues Lied"
    QList<Section> sections; // in "Fields" order, keys and texts prepared
    // The encoding the text was read in: "UTF-8", "UTF-16", "UTF-32" or "Windows-1252".
    QString encoding;
    // The file holds bytes that make no readable character (a broken sequence, a byte that
    // Windows Latin 1 leaves undefined, a C1 control): they read as U+FFFD, and `unreadable`
    // names the first few by line and bytes ("Zeile 3: ED A0 80").
    bool undecodable = false;
    QStringList unreadable;
    // Lines of a file read as UTF-8 that were read as Windows Latin 1, the first few by line
    // and their bytes above ASCII ("Zeile 7: F6 C4").
    QStringList windowsLines;
};

Parsed parse(const QByteArray& bytes);

// What the editor appends for the sections to a song that holds strophes with
// `existingTexts` and `existingKeys`: the new strophes with the keys the editor gives them
// (an empty or taken key becomes the next free number), and one order row per section naming
// its strophe's index in the song.
struct Strophes {
    QList<Section> appended;
    QStringList order;
};
Strophes mergeSections(const QList<Section>& sections, const QStringList& existingTexts,
                       const QStringList& existingKeys);

// Reads the file at `path`; none when it is missing. None for a file that is no regular file
// or cannot be opened, is larger than maxFileSize, holds a NUL byte outside UTF-16 and UTF-32
// (no text file), more than maxSections sections, or neither a title nor words (no SongSelect
// file), which is named in the error list; so are the unreadable bytes of a file that is read.
std::optional<Parsed> readFile(const QString& path);

} // namespace CCLIImport
