#pragma once
// XML of the kinds a hostile file sends, generated small enough for a test: elements nested
// deeper than any reader goes, an entity declared by the file and referenced many times, and
// an element with more attributes than any reader takes in good time, and a document type
// that declares more attributes than the reader compares in good time.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>

namespace HostileXml {

// `depth` elements named `name`, each inside the one before, closed again.
inline QByteArray nested(int depth, const QByteArray& name = "t") {
    return ("<" + name + ">").repeated(depth) + ("</" + name + ">").repeated(depth);
}

// A document type naming `root` that declares the entity "e" as a 3,000-character text.
inline QByteArray entityDeclaration(const QByteArray& root) {
    return "<!DOCTYPE " + root + " [\n<!ENTITY e \"" + QByteArray("lalala").repeated(500) +
           "\">\n]>\n";
}

// `count` references of the entity "e": expanded they would be count × 3,000 characters.
inline QByteArray entityReferences(int count) {
    return QByteArray("&e;").repeated(count);
}

// A start tag of `name` with `count` attributes (a0="" a1="" …) and nothing inside.
inline QByteArray crowded(int count, const QByteArray& name = "t") {
    QByteArray tag = "<" + name;
    tag.reserve(count * 10);
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    return tag + "/>";
}

// A document type naming `root` whose internal subset declares `count` attributes of the
// element "r", one <!ATTLIST> each: the reader compares each with all declared before.
inline QByteArray attributeLists(int count, const QByteArray& root) {
    QByteArray out = "<!DOCTYPE " + root + " [\n";
    out.reserve(count * 32);
    for (int i = 0; i < count; ++i)
        out += "<!ATTLIST r a" + QByteArray::number(i) + " CDATA #IMPLIED>\n";
    return out + "]>\n";
}

// `body` (ASCII) behind a declaration of UTF-7, its markup characters written the way UTF-7
// may write any character ("<" as "+ADw-"): no byte of it is a "<", "[" or "=".
inline QByteArray inUtf7(const QByteArray& body) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n";
    for (const char c : body) {
        if (QByteArrayView("<>[]=\"'!/").contains(c)) {
            const char unit[2] = {0, c};
            out += "+" + QByteArray(unit, 2).toBase64(QByteArray::OmitTrailingEquals) + "-";
        } else {
            out += c;
        }
    }
    return out;
}

// `body` in EBCDIC (code page 37) behind a declaration naming it, written in ASCII as the
// reader wants it.
inline QByteArray inEbcdic(const QByteArray& body) {
    QStringEncoder ebcdic("IBM037");
    return "<?xml version=\"1.0\" encoding=\"IBM037\"?>" +
           QByteArray(ebcdic.encode(QString::fromLatin1(body)));
}

} // namespace HostileXml
