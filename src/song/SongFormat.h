#pragma once
// Constants the song files share: the data format version written into every XML file and
// compared with the version of each file read, the root element, and where a newer version
// of the program can be had (named in the newer-file warnings).

#include <QString>

namespace SongFormat {

inline const QString formatVersion = QStringLiteral("00300.000091");
inline const QString rootElement = QStringLiteral("chorallumiantfolie");
inline const QString xmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
inline const QString makerWebHost = QStringLiteral("www.chorallumiant.de");
inline const QString makerWebUrl = QStringLiteral("https://www.chorallumiant.de");

// A larger song file is not read: songs hold a few kilobytes, and one of hundreds of megabytes
// takes gigabytes to read and more to show in the song list, at every start.
inline constexpr qint64 maxFileSize = 16 * 1024 * 1024;

} // namespace SongFormat
