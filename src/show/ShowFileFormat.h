#pragma once
// Constants and value forms of the show file (".chsw"), shared by its writer and reader.

#include <QString>

namespace ShowFileFormat {

// The data format version in the root element; its fields as numbers.
inline const QString version = QStringLiteral("00300.000091");
inline constexpr qint64 versionMajor = 300;
inline constexpr qint64 versionMinor = 91;

inline const QString extension = QStringLiteral(".chsw");
// A larger file is not read. A show refers to its pictures, movies and files by path and holds
// texts and settings: an item with its own layout, a text and a countdown is under 3 KB, so
// this leaves room for thousands of items, while a file of any size (a link named ".chsw" to
// a movie) would be held whole in memory.
inline constexpr qint64 maxFileSize = 16 * 1024 * 1024;
// Every line of the file and of every block in it ends with this.
inline const QString lineEnd = QStringLiteral("\n");

// Nothing reads these two files; the lines only have to name some location.
inline const QString dtdLocation = QStringLiteral("https://chorallumiant.example.org/dtd/show.dtd");
inline const QString xslLocation = QStringLiteral("https://chorallumiant.example.org/xsl/show.xsl");

// The number the text begins with, as a 32-bit integer (0 without one; fraction dropped,
// out-of-range values clamped).
qint32 readInt32(const QString& text);

} // namespace ShowFileFormat
