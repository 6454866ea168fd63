#pragma once
// Constants and value forms of the show file (".chsw"), shared by its writer and reader.

#include <QString>

namespace ShowFileFormat {

// The data format version in the root element; its fields as numbers.
inline const QString version = QStringLiteral("00300.000091");
inline constexpr qint64 versionMajor = 300;
inline constexpr qint64 versionMinor = 91;

inline const QString extension = QStringLiteral(".chsw");
// Every line of the file and of every block in it ends with this.
inline const QString lineEnd = QStringLiteral("\n");

// Nothing reads these two files; the lines only have to name some location.
inline const QString dtdLocation = QStringLiteral("https://chorallumiant.example.org/dtd/show.dtd");
inline const QString xslLocation = QStringLiteral("https://chorallumiant.example.org/xsl/show.xsl");

// The number the text begins with, as a 32-bit integer (0 without one; fraction dropped,
// out-of-range values clamped).
qint32 readInt32(const QString& text);

} // namespace ShowFileFormat
