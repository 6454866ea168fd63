#pragma once
// XML of the kinds a hostile file sends, generated small enough for a test: elements nested
// deeper than any reader goes, and an entity declared by the file and referenced many times.

#include <QByteArray>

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

} // namespace HostileXml
