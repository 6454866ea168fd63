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
enum class Refusal {
    None,
    Attributes,
    DocumentType,
    // A declared encoding that writes markup in other bytes than ASCII (UTF-7, EBCDIC).
    Encoding,
    // A declared encoding that no decoder of the reader knows, or no encoding name at all.
    EncodingUnknown,
    EncodingMismatch,
    // A pseudo-attribute of the XML declaration repeated, unknown or out of its order.
    DeclarationRepeated,
    DeclarationMisplaced,
    // A declaration that does not end as one.
    DeclarationMalformed,
};

struct Finding {
    qsizetype at = -1;
    Refusal refusal = Refusal::None;
    // What the message names: the encoding, or the declaration's pseudo-attribute.
    QString named;
};

QString refusalText(const Finding& found) {
    switch (found.refusal) {
    case Refusal::DocumentType:
        return QStringLiteral("Die Datei bringt eine eigene Dokumenttyp-Definition mit (eigene "
                              "Entitäten oder Attributlisten); sie wird nicht gelesen.");
    case Refusal::Encoding:
        return QStringLiteral("Die Datei ist in der Zeichenkodierung \"%1\" geschrieben, die "
                              "Zeichen wie < und = nicht als ASCII schreibt; sie wird nicht "
                              "gelesen.")
            .arg(found.named);
    case Refusal::EncodingUnknown:
        return QStringLiteral("Die Datei nennt die Zeichenkodierung \"%1\", die Chorallumiant "
                              "nicht kennt; sie wird nicht gelesen.")
            .arg(found.named);
    case Refusal::EncodingMismatch:
        return QStringLiteral("Die Datei nennt die Zeichenkodierung \"%1\", ist aber anders "
                              "geschrieben; sie wird nicht gelesen.")
            .arg(found.named);
    case Refusal::DeclarationRepeated:
        return QStringLiteral("Die XML-Deklaration der Datei nennt \"%1\" mehr als einmal; sie "
                              "wird nicht gelesen.")
            .arg(found.named);
    case Refusal::DeclarationMisplaced:
        return QStringLiteral("Die XML-Deklaration der Datei nennt \"%1\", wo nur \"version\", "
                              "\"encoding\" und \"standalone\" in dieser Reihenfolge stehen "
                              "dürfen; sie wird nicht gelesen.")
            .arg(found.named);
    case Refusal::DeclarationMalformed:
        return QStringLiteral("Die XML-Deklaration am Anfang der Datei ist fehlerhaft; sie wird "
                              "nicht gelesen.");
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

// Characters p[from, to) as a name for a message: each unit one character, cut at a length
// that holds every encoding's and pseudo-attribute's name.
template <typename Char> QString nameForMessage(const Char* p, qsizetype from, qsizetype to) {
    constexpr qsizetype longest = 40;
    QString out;
    for (qsizetype k = from; k < std::min(to, from + longest); ++k)
        out += QChar(char16_t(std::make_unsigned_t<Char>(p[k])));
    return to - from > longest ? out + QStringLiteral("…") : out;
}

// An encoding name as XML allows it: a letter, then letters, digits, ".", "_" and "-". The
// reader resolves character references in the declaration ("UTF&#45;7" names UTF-7), so only
// a name written out in these characters means what it says.
template <typename Char> bool isEncodingName(const Char* p, qsizetype from, qsizetype to) {
    const auto letter = [](Char c) {
        return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
    };
    if (from >= to || !letter(p[from]))
        return false;
    for (qsizetype k = from + 1; k < to; ++k) {
        const Char c = p[k];
        if (!letter(c) && !(c >= Char('0') && c <= Char('9')) && c != Char('.') && c != Char('_') &&
            c != Char('-'))
            return false;
    }
    return true;
}

// The XML declaration that opens the text (<?xml version="1.0" encoding="UTF-8"?>), read as
// the declaration XML allows: "version", then "encoding" when present, then "standalone"
// when present, each once, each a name, "=" and a quoted value, blanks between them. The
// reader decodes the document again at every "encoding" it meets and keeps reading with the
// last, so a declaration that is anything else is refused: the scan and the reader must see
// the same one. Only a declaration at the very start counts; the reader takes none anywhere
// else (it stops at one with an error).
struct Declaration {
    Finding fault;
    QString encoding; // as written; empty when the declaration names none or there is none
};

template <typename Char> Declaration readDeclaration(const Char* p, qsizetype n) {
    Declaration d;
    if (!startsWithMarker(p, n, 0, "<?xml") || n <= 5 || !isBlank(p[5]))
        return d;
    static constexpr const char* pseudoAttributes[] = {"version", "encoding", "standalone"};
    const auto fault = [&d](Refusal refusal, QString name = {}) {
        d.fault = {0, refusal, std::move(name)};
        d.encoding.clear();
        return d;
    };
    bool seen[3] = {false, false, false};
    int allowed = 0; // the first pseudo-attribute that may still come
    qsizetype i = 5;
    for (;;) {
        const qsizetype blanksFrom = i;
        while (i < n && isBlank(p[i]))
            ++i;
        if (startsWithMarker(p, n, i, "?>"))
            return seen[0] ? d : fault(Refusal::DeclarationMalformed);
        if (i == blanksFrom)
            return fault(Refusal::DeclarationMalformed);
        const qsizetype nameFrom = i;
        while (i < n && !isBlank(p[i]) && p[i] != Char('=') && p[i] != Char('?') &&
               p[i] != Char('>') && p[i] != Char('"') && p[i] != Char('\''))
            ++i;
        const qsizetype nameTo = i;
        while (i < n && isBlank(p[i]))
            ++i;
        if (nameTo == nameFrom || i >= n || p[i] != Char('='))
            return fault(Refusal::DeclarationMalformed);
        ++i;
        while (i < n && isBlank(p[i]))
            ++i;
        if (i >= n || (p[i] != Char('"') && p[i] != Char('\'')))
            return fault(Refusal::DeclarationMalformed);
        const Char quote = p[i++];
        const qsizetype valueFrom = i;
        while (i < n && p[i] != quote)
            ++i;
        if (i >= n)
            return fault(Refusal::DeclarationMalformed);
        const qsizetype valueTo = i++;

        int which = -1;
        for (int k = 0; k < 3; ++k)
            if (startsWithMarker(p, n, nameFrom, pseudoAttributes[k]) &&
                nameTo - nameFrom == qsizetype(std::char_traits<char>::length(pseudoAttributes[k])))
                which = k;
        if (which >= 0 && seen[which])
            return fault(Refusal::DeclarationRepeated, nameForMessage(p, nameFrom, nameTo));
        if (which < allowed || (allowed == 0 && which != 0))
            return fault(Refusal::DeclarationMisplaced, nameForMessage(p, nameFrom, nameTo));
        seen[which] = true;
        allowed = which + 1;
        if (which == 1) {
            if (!isEncodingName(p, valueFrom, valueTo))
                return fault(Refusal::EncodingUnknown, nameForMessage(p, valueFrom, valueTo));
            d.encoding = nameForMessage(p, valueFrom, valueTo);
        }
    }
}

// Encodings the reader tells by a byte-order mark or by zero bytes; declared on bytes of
// another kind they decode nothing as the scan saw it.
bool isWideEncoding(const QString& encoding) {
    QString name = encoding.toUpper();
    name.remove(u'-');
    name.remove(u'_');
    static const QStringList wide = {QStringLiteral("UTF16"),   QStringLiteral("UTF16LE"),
                                     QStringLiteral("UTF16BE"), QStringLiteral("UTF32"),
                                     QStringLiteral("UTF32LE"), QStringLiteral("UTF32BE")};
    return wide.contains(name);
}

// Whether the decoder turns each byte of ASCII that markup is written in (Tab, LF, CR and the
// printable ones) into that character: then the declaration reads the same before and after
// the reader switches to it, and markup is ASCII. UTF-7 ("+" opens an escape) and EBCDIC do
// not.
bool writesMarkupInAscii(const QString& encoding) {
    QByteArray ascii = "\t\n\r";
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    QStringDecoder decoder(encoding.toLatin1().constData());
    return decoder.isValid() && QString(decoder.decode(ascii)) == QLatin1String(ascii);
}

// The reader begins in the encoding that a byte-order mark or the zero bytes of UTF-16 or
// UTF-32 show (else UTF-8) and, once it has read a declaration naming an encoding, decodes the
// bytes again from the first in that one. So the scan looks at the text the reader will read:
// - bytes with a mark or the zero bytes of UTF-16 or UTF-32 must declare the encoding that
//   decodes them to the same text (else the reader reads other characters after the
//   declaration than the scan saw);
// - bytes with the mark of UTF-8 must declare UTF-8 (the reader drops the mark, and a decoder
//   of another encoding would read it as three characters, shifting everything after it);
// - other bytes may declare any encoding the reader knows whose markup is ASCII: UTF-8,
//   ISO-8859-1 and US-ASCII are scanned as bytes (no other bytes decode to markup), any other
//   (Windows-1252, ISO-8859-15, Shift_JIS, …) is decoded first as the reader decodes it,
//   which also covers the encodings that switch between character sets.
Finding refusedAt(QByteArrayView bytes) {
    const auto detected = QStringConverter::encodingForData(bytes, u'<');
    const bool wide = detected && *detected != QStringConverter::Utf8;
    if (wide) {
        const QString text = QStringDecoder(*detected).decode(bytes);
        const Declaration declared = readDeclaration(text.utf16(), text.size());
        if (declared.fault.refusal != Refusal::None)
            return declared.fault;
        if (!declared.encoding.isEmpty() &&
            (!isWideEncoding(declared.encoding) ||
             QStringDecoder(declared.encoding.toLatin1().constData()).decode(bytes) != text))
            return {0, Refusal::EncodingMismatch, declared.encoding};
        return refusedAt(QStringView(text));
    }
    const QByteArrayView utf8Mark("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(utf8Mark);
    const QByteArrayView afterMark = marked ? bytes.sliced(utf8Mark.size()) : bytes;
    const Declaration declared = readDeclaration(afterMark.constData(), afterMark.size());
    if (declared.fault.refusal != Refusal::None)
        return declared.fault;
    if (declared.encoding.isEmpty())
        return refusedAt(bytes.constData(), bytes.size());
    const QByteArray name = declared.encoding.toLatin1();
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return {0, Refusal::EncodingUnknown, declared.encoding};
    const QString canonical = QString::fromLatin1(decoder.name());
    const bool utf8 = canonical == u"UTF-8";
    if ((marked && !utf8) || isWideEncoding(declared.encoding))
        return {0, Refusal::EncodingMismatch, declared.encoding};
    if (!writesMarkupInAscii(declared.encoding))
        return {0, Refusal::Encoding, declared.encoding};
    if (utf8 || canonical == u"ISO-8859-1" || canonical == u"US-ASCII")
        return refusedAt(bytes.constData(), bytes.size());
    const QString text = decoder.decode(bytes);
    return refusedAt(QStringView(text));
}

// A text is read as it is: the reader given a text ignores the encoding its declaration
// names, but refuses a declaration that is not one.
Finding refusedInText(QStringView text) {
    const Declaration declared = readDeclaration(text.utf16(), text.size());
    return declared.fault.refusal != Refusal::None ? declared.fault : refusedAt(text);
}

} // namespace

bool XmlLimits::crowded(QStringView text) {
    return refusedInText(text).refusal != Refusal::None;
}

bool XmlLimits::crowded(QByteArrayView bytes) {
    return refusedAt(bytes).refusal != Refusal::None;
}

QByteArray XmlLimits::head(QByteArrayView bytes, qsizetype characters) {
    const auto detected = QStringConverter::encodingForData(bytes, u'<');
    if (!detected)
        return bytes.first(std::min(bytes.size(), characters)).toByteArray();
    // A mark and at most four bytes a character (a character cut at the end stays in the
    // decoder, which is not asked to finish).
    const qsizetype enough = std::min(bytes.size(), 4 + 4 * characters);
    QStringDecoder decoder(*detected);
    const QString text = decoder.decode(bytes.first(enough));
    return QStringView(text).left(characters).toUtf8();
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
    if (const Finding found = refusedInText(text); found.refusal != Refusal::None) {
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
