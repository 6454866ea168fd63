#include "platform/XmlLimits.h"

#include <QBuffer>
#include <QDomDocument>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <string>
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
enum class Refusal { None, Attributes, DocumentType };

struct Finding {
    qsizetype at = -1;
    Refusal refusal = Refusal::None;
};

QString refusalText(Refusal refusal) {
    if (refusal == Refusal::DocumentType)
        return QStringLiteral("Die Datei bringt eine eigene Dokumenttyp-Definition mit (eigene "
                              "Entitäten oder Attributlisten); sie wird nicht gelesen.");
    return tooManyAttributes();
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
                return {i, Refusal::DocumentType};
        }
        const qsizetype tag = i++;
        if (i < n && (p[i] == Char('/') || p[i] == Char('!')))
            continue;
        int attributes = 0;
        if (walkMarkup(p, n, i, [&](Char c) {
                return c == Char('=') && ++attributes > XmlLimits::maxAttributes;
            }))
            return {tag, Refusal::Attributes};
    }
    return {};
}

Finding refusedAt(QStringView text) {
    return refusedAt(text.utf16(), text.size());
}

// Bytes with a byte-order mark or the zero bytes of UTF-16 or UTF-32 are decoded first, as
// the reader would; anything else is scanned as bytes.
Finding refusedAt(QByteArrayView bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes, u'<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        const QString text = decoder.decode(bytes);
        return refusedAt(QStringView(text));
    }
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
    reader.raiseError(refusalText(found.refusal));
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

bool XmlLimits::read(QXmlStreamReader& reader, const XmlEvents& events, const bool* stop) {
    reader.setNamespaceProcessing(false);
    if (!admit(reader))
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
            *message = refusalText(found.refusal);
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
