#include "platform/XmlLimits.h"

#include <QBuffer>
#include <QDomDocument>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

namespace {

QString tooManyAttributes() {
    return QStringLiteral("Ein Element hat mehr als %1 Attribute; die Datei wird nicht gelesen.")
        .arg(XmlLimits::maxAttributes);
}

// Where `marker` (ASCII) next starts in `p` at or after `from`, or `n`.
template <typename Char>
qsizetype findMarker(const Char* p, qsizetype n, qsizetype from, const char* marker) {
    const qsizetype length = qsizetype(std::char_traits<char>::length(marker));
    for (qsizetype i = from; i + length <= n; ++i) {
        qsizetype k = 0;
        while (k < length && p[i + k] == Char(marker[k]))
            ++k;
        if (k == length)
            return i;
    }
    return n;
}

template <typename Char>
bool startsWithMarker(const Char* p, qsizetype n, qsizetype at, const char* marker) {
    const qsizetype length = qsizetype(std::char_traits<char>::length(marker));
    return at + length <= n && findMarker(p + at, length, 0, marker) == 0;
}

// What the scan before the reader refuses.
enum class Refusal { None, Attributes, DocumentType, Encoding, EncodingMismatch };

struct Finding {
    qsizetype at = -1;
    Refusal refusal = Refusal::None;
    // The encoding the declaration names, for the two refusals of an encoding.
    QString encoding;
};

QString refusalText(const Finding& found) {
    switch (found.refusal) {
    case Refusal::DocumentType:
        return QStringLiteral("Die Datei bringt eine eigene Dokumenttyp-Definition mit (eigene "
                              "Entitäten oder Attributlisten); sie wird nicht gelesen.");
    case Refusal::Encoding:
        return QStringLiteral("Die Datei ist in der Zeichenkodierung \"%1\" geschrieben; gelesen "
                              "werden nur UTF-8, UTF-16, UTF-32, ISO-8859-1 und US-ASCII. Sie "
                              "wird nicht gelesen.")
            .arg(found.encoding);
    case Refusal::EncodingMismatch:
        return QStringLiteral("Die Datei nennt die Zeichenkodierung \"%1\", ist aber anders "
                              "geschrieben; sie wird nicht gelesen.")
            .arg(found.encoding);
    default:
        return tooManyAttributes();
    }
}

// Walks a tag or declaration from `i` to its end (a "<" or ">" outside quoted values, where
// `i` is left), handing each character outside quoted values to `visit`; answers true as
// soon as `visit` does.
template <typename Char, typename Visit>
bool walkMarkup(const Char* p, qsizetype n, qsizetype& i, Visit visit) {
    Char quote = 0;
    for (; i < n; ++i) {
        const Char c = p[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == Char('"') || c == Char('\'')) {
            quote = c;
        } else if (c == Char('>') || c == Char('<')) {
            return false;
        } else if (visit(c)) {
            return true;
        }
    }
    return false;
}

// The first thing the reader must not see, in one pass: a start tag with too many attributes
// or a document type with an internal subset. Comments, character data sections and
// processing instructions are passed over whole, end tags and other declarations by their
// first character; in a start tag every "=" outside a quoted value begins one attribute.
template <typename Char> Finding refusedAt(const Char* p, qsizetype n) {
    static constexpr std::pair<const char*, const char*> skipped[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    static constexpr const char* doctype = "<!DOCTYPE";
    qsizetype i = 0;
    while (i < n) {
        if (p[i] != Char('<')) {
            ++i;
            continue;
        }
        bool passed = false;
        for (const auto& [open, close] : skipped)
            if (startsWithMarker(p, n, i, open)) {
                i = findMarker(p, n, i + qsizetype(std::char_traits<char>::length(open)), close);
                passed = true;
                break;
            }
        if (passed)
            continue;
        // Qt's reader compares every declared attribute with all declared before it, before
        // the first element; the program's own files never declare anything.
        // An internal subset opens with a "[" outside the quoted identifiers.
        if (startsWithMarker(p, n, i, doctype)) {
            qsizetype end = i + qsizetype(std::char_traits<char>::length(doctype));
            if (walkMarkup(p, n, end, [](Char c) { return c == Char('['); }))
                return {i, Refusal::DocumentType, {}};
        }
        const qsizetype tag = i++;
        if (i < n && (p[i] == Char('/') || p[i] == Char('!')))
            continue;
        int attributes = 0;
        if (walkMarkup(p, n, i, [&](Char c) {
                return c == Char('=') && ++attributes > XmlLimits::maxAttributes;
            }))
            return {tag, Refusal::Attributes, {}};
    }
    return {};
}

Finding refusedAt(QStringView text) {
    return refusedAt(text.utf16(), text.size());
}

template <typename Char> bool isBlank(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\r') || c == Char('\n');
}

// The value of the pseudo-attribute "encoding" of the XML declaration that opens the text
// (<?xml version="1.0" encoding="UTF-7"?>); empty when there is none. Leading blanks are
// passed over although the reader takes no declaration after them: refusing such a file
// costs nothing, since the reader refuses it too.
template <typename Char> QString declaredEncoding(const Char* p, qsizetype n) {
    qsizetype i = 0;
    while (i < n && isBlank(p[i]))
        ++i;
    if (!startsWithMarker(p, n, i, "<?xml") || i + 5 >= n || !isBlank(p[i + 5]))
        return {};
    i += 5;
    for (;;) {
        while (i < n && isBlank(p[i]))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !isBlank(p[i]) && p[i] != Char('=') && p[i] != Char('?'))
            ++i;
        const qsizetype nameEnd = i;
        while (i < n && isBlank(p[i]))
            ++i;
        if (nameEnd == nameStart || i >= n || p[i] != Char('='))
            return {};
        ++i;
        while (i < n && isBlank(p[i]))
            ++i;
        if (i >= n || (p[i] != Char('"') && p[i] != Char('\'')))
            return {};
        const Char quote = p[i++];
        const qsizetype valueStart = i;
        while (i < n && p[i] != quote)
            ++i;
        if (i >= n)
            return {};
        if (startsWithMarker(p, n, nameStart, "encoding") && nameEnd - nameStart == 8) {
            // Enough to name it in a message; no encoding has a longer name.
            constexpr qsizetype longest = 40;
            QString value;
            for (qsizetype k = valueStart; k < std::min(i, valueStart + longest); ++k)
                value += QChar(char16_t(std::make_unsigned_t<Char>(p[k])));
            return i - valueStart > longest ? value + QStringLiteral("…") : value;
        }
        ++i;
    }
}

// The encodings whose files the program reads: its own files are UTF-8, and files from
// elsewhere (the import files of a helper program) may be in those every conforming XML
// reader knows, or in UTF-32, which the reader tells by its zero bytes. The first three write
// markup in the bytes of ASCII.
enum class Family { Ascii, Wide, Other };

Family familyOf(const QString& encoding) {
    QString name = encoding.toUpper();
    name.remove(u'-');
    name.remove(u'_');
    static const QStringList ascii = {QStringLiteral("UTF8"), QStringLiteral("ISO88591"),
                                      QStringLiteral("LATIN1"), QStringLiteral("USASCII"),
                                      QStringLiteral("ASCII")};
    static const QStringList wide = {QStringLiteral("UTF16"),   QStringLiteral("UTF16LE"),
                                     QStringLiteral("UTF16BE"), QStringLiteral("UTF32"),
                                     QStringLiteral("UTF32LE"), QStringLiteral("UTF32BE")};
    if (ascii.contains(name))
        return Family::Ascii;
    return wide.contains(name) ? Family::Wide : Family::Other;
}

// The reader begins in the encoding that a byte-order mark or the zero bytes of UTF-16 or
// UTF-32 show (else UTF-8) and, once it has read a declaration naming another encoding,
// decodes the bytes again in that one: a file declaring UTF-7 or EBCDIC spells its markup in
// bytes a scan of the raw bytes never sees as markup. So the declared encoding must be one of
// those above, and must give the text the scan looks at: an ASCII one for bytes without a
// mark (every such encoding writes markup as ASCII, so the bytes are scanned as they are), and
// for UTF-16 or UTF-32 one that decodes the bytes to the same text as their mark or zero
// bytes say.
Finding refusedAt(QByteArrayView bytes) {
    const auto detected = QStringConverter::encodingForData(bytes, u'<');
    const bool wide = detected && *detected != QStringConverter::Utf8;
    QString text;
    if (wide)
        text = QStringDecoder(*detected).decode(bytes);
    const QString declared = wide ? declaredEncoding(text.utf16(), text.size())
                                  : declaredEncoding(bytes.constData(), bytes.size());
    if (!declared.isEmpty()) {
        const Family family = familyOf(declared);
        if (family == Family::Other)
            return {0, Refusal::Encoding, declared};
        const bool agrees = wide ? family == Family::Wide &&
                                       QStringDecoder(declared.toLatin1()).decode(bytes) == text
                                 : family == Family::Ascii;
        if (!agrees)
            return {0, Refusal::EncodingMismatch, declared};
    }
    if (wide)
        return refusedAt(QStringView(text));
    return refusedAt(bytes.constData(), bytes.size());
}

} // namespace

bool XmlLimits::crowded(QStringView text) {
    return refusedAt(text).refusal != Refusal::None;
}

bool XmlLimits::crowded(QByteArrayView bytes) {
    return refusedAt(bytes).refusal != Refusal::None;
}

bool XmlLimits::admit(QXmlStreamReader& reader) {
    QIODevice* device = reader.device();
    if (!device || device->isSequential())
        return true;
    // A buffer's bytes are looked at where they are: the show reader's are already in memory.
    const auto* buffer = qobject_cast<const QBuffer*>(device);
    const QByteArray bytes = buffer ? buffer->data() : device->peek(device->size() - device->pos());
    const Finding found =
        refusedAt(buffer ? QByteArrayView(bytes).sliced(device->pos()) : QByteArrayView(bytes));
    if (found.refusal == Refusal::None)
        return true;
    reader.raiseError(refusalText(found));
    return false;
}

void XmlLimits::check(QXmlStreamReader& reader) {
    switch (reader.tokenType()) {
    case QXmlStreamReader::DTD:
        // The document type is read whole before the root element, so nothing declared in it
        // has been expanded yet.
        if (!reader.entityDeclarations().isEmpty())
            reader.raiseError(
                QStringLiteral("Die Datei deklariert eigene Entitäten; sie werden nicht gelesen."));
        break;
    case QXmlStreamReader::StartElement:
        if (++depth_ > maxDepth)
            reader.raiseError(
                QStringLiteral("Die Elemente sind tiefer als %1 Ebenen verschachtelt.")
                    .arg(maxDepth));
        break;
    case QXmlStreamReader::EndElement:
        --depth_;
        break;
    default:
        break;
    }
}

bool XmlLimits::read(QXmlStreamReader& reader, const XmlEvents& events, const bool* stop,
                     bool* refused) {
    reader.setNamespaceProcessing(false);
    const bool admitted = admit(reader);
    if (refused)
        *refused = !admitted;
    if (!admitted)
        return false;
    XmlLimits limits;
    while (!reader.atEnd() && !(stop && *stop)) {
        reader.readNext();
        limits.check(reader);
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            if (events.start)
                events.start(reader.qualifiedName().toString(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            if (events.end)
                events.end(reader.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            if (events.text)
                events.text(reader.text().toString());
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

bool XmlLimits::setContent(QDomDocument& doc, const QString& text, QString* message, int* line,
                           int* column) {
    if (const Finding found = refusedAt(QStringView(text)); found.refusal != Refusal::None) {
        const qsizetype at = found.at;
        const qsizetype lineStart = text.lastIndexOf(u'\n', at) + 1;
        if (message)
            *message = refusalText(found);
        if (line)
            *line = int(QStringView(text).left(at).count(u'\n')) + 1;
        if (column)
            *column = int(at - lineStart) + 1;
        return false;
    }
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    XmlLimits limits;
    while (!reader.atEnd()) {
        reader.readNext();
        limits.check(reader);
    }
    if (reader.hasError() && reader.error() == QXmlStreamReader::CustomError) {
        if (message)
            *message = reader.errorString();
        if (line)
            *line = int(reader.lineNumber());
        if (column)
            *column = int(reader.columnNumber());
        return false;
    }
    return doc.setContent(text, message, line, column);
}
