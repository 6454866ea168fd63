#pragma once
// Pieces shared by the XML blocks of slide objects, pictures and backgrounds. A block is text,
// one element per line, each line ended by XmlBlock::lineEnd, no indentation; a nested block
// stands as its own lines. Readers get the parsed element, take its children one by one and
// keep the ones they do not know as XML text, which is written back unchanged.

#include <QByteArray>
#include <QDomElement>
#include <QString>
#include <QStringList>

namespace XmlBlock {

inline const QString lineEnd = QStringLiteral("\n");

// "<tag>text</tag>" + line end; the text is written as given.
QString line(const QString& tag, const QString& text);

// Base64 text with a line break after every 76 characters (no break after the last chunk).
QString base64Lines(const QByteArray& bytes);
// Decodes Base64 text; line breaks and blanks are ignored.
QByteArray fromBase64Lines(const QString& text);

// Whether the element holds text (an empty element leaves its field unchanged).
bool hasContent(const QDomElement& element);
// The element's whole text content.
QString text(const QDomElement& element);
// Kept elements written back, each on a line of its own: the only line end a kept element
// gets, so repeated load and save leave it as it was.
QString keptLines(const QStringList& kept);

// The element with everything in it as compact XML text, without a line end, so a kept
// element reads back into the same text on every load and save.
QString elementXml(const QDomElement& element);

} // namespace XmlBlock
