#pragma once
// Documents handed over by the system (named on the command line, passed on by a second
// start, or sent by the desktop): the file name decides whether a show or a song is meant,
// and a marker in the file's head must confirm it. Shows open in a new show preparation
// window, songs through the library in a new song editor (copied into the songs folder first
// when they lie elsewhere); everything else gets a plain message.
//
// Markers (raw bytes for the older binary files, the text as the XML reader decodes it for
// XML: UTF-8 with or without a byte-order mark, UTF-16 or UTF-32):
//   show, older binary:  0x0D "Chorallumiant" 0x04 "Show"   anywhere in the first 220 bytes
//   song, older binary:  0x0D "Chorallumiant" 0x04 "Rare"   anywhere in the first 220 bytes
//   show, XML:           "<chorallumiantshow" in the first 220 characters, or as the root
//   song, XML:           "<chorallumiantfolie" in the first 220 characters, or as the root
// An XML file's root element is found after its prolog (byte-order mark, XML declaration,
// document type, style-sheet and other processing instructions, comments, blanks), however
// long that is, as long as the root starts within the first 64 KB. The show writer puts a
// document type and a style sheet with long addresses before the root.

#include <QByteArray>
#include <QString>
#include <functional>

namespace OpenDocument {

// The older binary markers lie within this many bytes.
inline constexpr int binaryHeadSize = 220;
// How many bytes of a file are read to find its XML root element (in UTF-16 or UTF-32 they
// hold a half or a quarter as many characters).
inline constexpr int headSize = 64 * 1024;

enum class Kind { Show, Song, UnknownFormat, NotOurs };

// By the name's last five characters (".chsw", ".rare"; letter case ignored) and the markers
// of that kind in `head`.
Kind classify(const QString& fileName, const QByteArray& head);

struct Hosts {
    // A new show preparation window loading the file; it closes itself when loading fails.
    std::function<void(const QString& file)> openShow;
    // Opens the song in a new song editor, copying it into the songs folder first when it lies
    // elsewhere; 1 when it made a copy.
    std::function<int(const QString& file)> openRareToEdit;
};

// Handles one document; messages go through Constant::myMsgBox. A missing file does nothing.
void open(const QString& file, const Hosts& hosts);

} // namespace OpenDocument
