#pragma once
// The two single-byte encodings that older files and the text exports use. UTF-8 and
// UTF-16 are QString's own business.

#include <QByteArray>
#include <QString>

enum class TextEncoding { UTF8, MacRoman, WindowsLatin1 };

namespace TextCodec {

// Every byte decodes to exactly one character. Windows Latin 1's five unassigned bytes
// decode to the C1 control of the same value, as Windows itself does, so they survive a
// round trip.
QString decode(const QByteArray& bytes, TextEncoding encoding);

// Characters without a byte in the encoding become "?". The text is composed first (NFC),
// so a letter followed by a combining accent finds its precomposed byte.
QByteArray encode(const QString& text, TextEncoding encoding);

} // namespace TextCodec
