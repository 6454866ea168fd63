#include "exchange/CCLIImport.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <utility>

#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "shell/Constant.h"
#include "song/StropheKeys.h"

namespace CCLIImport {

namespace {

const QString tab = QStringLiteral("/t");
const QString lineBreak = QStringLiteral("/n");

bool is(const QString& name, const char* expected) {
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The parts of a "/t" list: trimmed, one trailing "/t" dropped; an empty value has none.
QStringList parts(const QString& value) {
    QString v = value.trimmed();
    if (v.endsWith(tab, Qt::CaseInsensitive))
        v.chop(tab.size());
    if (v.isEmpty())
        return {};
    return v.split(tab, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

QString withLineBreaks(QString text) {
    return text.replace(lineBreak, Constant::platformEndOfLine, Qt::CaseInsensitive);
}

// The encodings a file announces by its byte-order mark.
enum class Mark { None, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// UTF-32's marks first: the little-endian one begins like UTF-16's.
std::pair<Mark, qsizetype> byteOrderMark(QByteArrayView bytes) {
    // Spelled with their length: a literal's zero bytes would end it.
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return {Mark::Utf32LE, 4};
    if (bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return {Mark::Utf32BE, 4};
    if (bytes.startsWith("\xFF\xFE"))
        return {Mark::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF"))
        return {Mark::Utf16BE, 2};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {Mark::Utf8, 3};
    return {Mark::None, 0};
}

bool widelyEncoded(Mark mark) {
    return mark != Mark::None && mark != Mark::Utf8;
}

// The text of a file as it is decoded, with what could not be read: a byte sequence that
// makes no character, a character that Windows Latin 1 leaves undefined, or a C1 control
// (U+0080 to U+009F), which no song text holds and which would show as nothing. Each stands
// in the text as U+FFFD.
class Decoding {
public:
    // A run of unreadable sequences side by side: `characters` replacement characters from
    // `at` in the text.
    struct Unreadable {
        qsizetype at;
        qsizetype characters;
        QByteArray bytes;
    };
    QString text;
    QList<Unreadable> unreadable;
    // Sequences that decoded to a character above ASCII, and to a C1 control.
    qsizetype wide = 0;
    qsizetype controls = 0;

    void add(char32_t c, QByteArrayView bytes) {
        if (c >= 0x80 && c <= 0x9F) {
            ++controls;
            return refuse(bytes);
        }
        if (c >= 0x80)
            ++wide;
        if (QChar::requiresSurrogates(c)) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
    }
    // The decoding of the bytes that follow those of this one.
    void append(const Decoding& next) {
        for (Unreadable u : next.unreadable) {
            u.at += text.size();
            unreadable.append(u);
        }
        text += next.text;
        wide += next.wide;
        controls += next.controls;
    }
    // Sequences that made no character; a C1 control is well-formed UTF-8.
    qsizetype failed() const {
        qsizetype n = -controls;
        for (const Unreadable& u : unreadable)
            n += u.characters;
        return n;
    }
    void refuse(QByteArrayView bytes) {
        if (!unreadable.isEmpty() &&
            unreadable.last().at + unreadable.last().characters == text.size()) {
            ++unreadable.last().characters;
            unreadable.last().bytes += bytes;
        } else {
            unreadable.append({text.size(), 1, bytes.toByteArray()});
        }
        text += QChar::ReplacementCharacter;
    }
};

quint32 unitAt(const uchar* p, int size, bool bigEndian) {
    quint32 value = 0;
    for (int k = 0; k < size; ++k)
        value |= quint32(p[bigEndian ? k : size - 1 - k]) << (8 * (size - 1 - k));
    return value;
}

bool isSurrogate(quint32 c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

Decoding decodeUtf8(QByteArrayView bytes) {
    Decoding d;
    d.text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar lead = p[i];
        if (lead < 0x80) {
            d.add(lead, bytes.sliced(i, 1));
            ++i;
            continue;
        }
        const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 1;
        quint32 c = lead & (0xFF >> (length + 1));
        int k = 1;
        while (k < length && i + k < n && (p[i + k] & 0xC0) == 0x80)
            c = (c << 6) | (p[i + k++] & 0x3F);
        static constexpr quint32 least[] = {0, 0, 0x80, 0x800, 0x10000};
        // A cut sequence is unreadable up to where it was cut; a whole one that encodes too
        // long a form, a half of a surrogate pair or no code point at all is unreadable whole.
        if (length == 1 || k < length || c < least[length] || isSurrogate(c) || c > 0x10FFFF)
            d.refuse(bytes.sliced(i, k));
        else
            d.add(c, bytes.sliced(i, k));
        i += k;
    }
    return d;
}

// UTF-16 or UTF-32, `unitSize` bytes a unit; in UTF-16 a pair of surrogates is one character.
Decoding decodeUnits(QByteArrayView bytes, int unitSize, bool bigEndian) {
    Decoding d;
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + unitSize <= n; i += unitSize) {
        const quint32 c = unitAt(p + i, unitSize, bigEndian);
        const quint32 next =
            i + 2 * unitSize <= n ? unitAt(p + i + unitSize, unitSize, bigEndian) : 0;
        if (unitSize == 2 && QChar::isHighSurrogate(c) && QChar::isLowSurrogate(next)) {
            d.add(QChar::surrogateToUcs4(char16_t(c), char16_t(next)), bytes.sliced(i, 4));
            i += unitSize;
        } else if (isSurrogate(c) || c > 0x10FFFF) {
            d.refuse(bytes.sliced(i, unitSize));
        } else {
            d.add(c, bytes.sliced(i, unitSize));
        }
    }
    if (i < n)
        d.refuse(bytes.sliced(i));
    return d;
}

// Every byte is one character; the five that Windows Latin 1 leaves undefined decode to the
// C1 control of their value and so are unreadable.
Decoding decodeWindowsLatin1(QByteArrayView bytes) {
    Decoding d;
    const QString text = TextCodec::decode(bytes.toByteArray(), TextEncoding::WindowsLatin1);
    d.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        d.add(text[i].unicode(), bytes.sliced(i, 1));
    return d;
}

// The lines of `bytes`, each with its line end (LF, CR LF or a lone CR).
QList<QByteArrayView> byteLines(QByteArrayView bytes) {
    QList<QByteArrayView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if ((bytes[i] == '\n' || bytes[i] == '\r') && !crlf) {
            out.append(bytes.sliced(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < bytes.size())
        out.append(bytes.sliced(start));
    return out;
}

// "Zeile 7: F6 C4" for a line read as Windows Latin 1: its number and its bytes above ASCII.
QString windowsLine(qsizetype number, QByteArrayView line) {
    QByteArray high;
    for (const char c : line)
        if (uchar(c) >= 0x80)
            high += c;
    return QStringLiteral("Zeile %1: %2")
        .arg(number)
        .arg(QString::fromLatin1(high.toHex(' ').toUpper()));
}

// At most this many lines or runs of unreadable bytes are named in a message.
constexpr qsizetype namedAtMost = 10;

// The text after a byte-order mark is in the encoding it announces. Without one, a file with
// no UTF-8 sequence above ASCII that holds bytes above ASCII is in Windows Latin 1: files saved
// again on Windows, which is never mistaken for UTF-8 once it holds a letter outside ASCII
// followed by anything else ("ß" alone is no UTF-8). Any other file is UTF-8, decided line by
// line: a line pasted in from a Windows text (two umlauts of Windows Latin 1 beside the UTF-8
// title) is read as Windows Latin 1 when more of its sequences fail than decode to a character
// above ASCII, and named in `windowsLines`; one bad sequence in a UTF-8 line (a lone surrogate,
// a Windows "ä" between UTF-8 umlauts) leaves that line UTF-8 and is unreadable.
Decoding decodedText(QByteArrayView bytes, QString* encoding, QStringList* windowsLines) {
    const auto [mark, markSize] = byteOrderMark(bytes);
    const QByteArrayView body = bytes.sliced(markSize);
    switch (mark) {
    case Mark::Utf16LE:
    case Mark::Utf16BE:
        *encoding = QStringLiteral("UTF-16");
        return decodeUnits(body, 2, mark == Mark::Utf16BE);
    case Mark::Utf32LE:
    case Mark::Utf32BE:
        *encoding = QStringLiteral("UTF-32");
        return decodeUnits(body, 4, mark == Mark::Utf32BE);
    case Mark::Utf8:
    case Mark::None:
        break;
    }
    Decoding utf8 = decodeUtf8(body);
    if (mark == Mark::None && utf8.failed() > 0 && utf8.wide == 0) {
        *encoding = QStringLiteral("Windows-1252");
        return decodeWindowsLatin1(body);
    }
    *encoding = QStringLiteral("UTF-8");
    if (utf8.failed() == 0)
        return utf8;
    Decoding out;
    qsizetype number = 0;
    for (const QByteArrayView line : byteLines(body)) {
        ++number;
        Decoding decoded = decodeUtf8(line);
        if (decoded.failed() > decoded.wide) {
            decoded = decodeWindowsLatin1(line);
            if (windowsLines->size() < namedAtMost)
                windowsLines->append(windowsLine(number, line));
            else if (windowsLines->size() == namedAtMost)
                windowsLines->append(QStringLiteral("…"));
        }
        out.append(decoded);
    }
    return out;
}

// "Zeile 3: ED A0 80" for each run of unreadable sequences, the first few of them.
QStringList describe(const Decoding& d) {
    QStringList out;
    qsizetype line = 1;
    qsizetype scanned = 0;
    for (const Decoding::Unreadable& u : d.unreadable) {
        if (out.size() == namedAtMost) {
            out.append(QStringLiteral("… (insgesamt %1)").arg(d.unreadable.size()));
            break;
        }
        for (; scanned < u.at; ++scanned)
            if (d.text[scanned] == u'\n' ||
                (d.text[scanned] == u'\r' &&
                 (scanned + 1 >= d.text.size() || d.text[scanned + 1] != u'\n')))
                ++line;
        out.append(QStringLiteral("Zeile %1: %2")
                       .arg(line)
                       .arg(QString::fromLatin1(u.bytes.toHex(' ').toUpper())));
    }
    return out;
}

QStringList lines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

} // namespace

Parsed parse(const QByteArray& bytes) {
    Parsed parsed;
    parsed.song = std::make_shared<cFolie>();
    cFolie& song = *parsed.song;
    QString lastTitle;
    QString fields;
    QString words;
    const QString eol = Constant::platformEndOfLine;
    auto addCopyright = [&](const QString& line) {
        song.Copyright = song.Copyright.isEmpty() ? line : song.Copyright + eol + line;
    };

    const Decoding decoded = decodedText(bytes, &parsed.encoding, &parsed.windowsLines);
    parsed.unreadable = describe(decoded);
    parsed.undecodable = !decoded.unreadable.isEmpty();
    for (const QString& line : lines(decoded.text)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0) {
            const QString name = line.left(equals);
            const qsizetype second = line.indexOf(u'=', equals + 1);
            const QString value =
                second < 0 ? line.mid(equals + 1) : line.mid(equals + 1, second - equals - 1);
            if (is(name, "Title")) {
                song.titel.append(value);
                lastTitle = value;
            } else if (is(name, "Author")) {
                addCopyright(QStringLiteral("Autor: ") + value);
            } else if (is(name, "Copyright")) {
                addCopyright(QStringLiteral("Rechte: ") + value);
            } else if (is(name, "Themes")) {
                for (const QString& theme : parts(value))
                    song.kategorien.append(withLineBreaks(theme).trimmed());
            } else if (is(name, "Keys")) {
                // An export lists every key the song is published in.
                QStringList keys;
                for (const QString& key : parts(value))
                    if (!key.trimmed().isEmpty())
                        keys.append(key.trimmed());
                song.Tonart = keys.join(QStringLiteral(", "));
            } else if (is(name, "Fields")) {
                fields = value;
            } else if (is(name, "Words")) {
                words = value;
            }
            continue;
        }
        if (line.startsWith(QStringLiteral("[S "), Qt::CaseInsensitive) && line.size() > 3) {
            QString number = line.mid(3, line.size() - 4);
            if (number.startsWith(u'A', Qt::CaseInsensitive))
                number.remove(0, 1);
            song.ccli_ID = number;
        }
    }
    song.Kategorie_Aktua();
    parsed.importtitle = lastTitle.isEmpty() ? QStringLiteral("Neues Lied") : lastTitle;

    fields.replace(QStringLiteral("Vers "), QString(), Qt::CaseInsensitive);
    fields.replace(QStringLiteral("Chorus"), QStringLiteral("Ref"), Qt::CaseInsensitive);
    const QStringList names = parts(fields);
    const QStringList texts = parts(words);
    for (qsizetype i = 0; i < std::max(names.size(), texts.size()); ++i) {
        Section section{names.value(i), withLineBreaks(texts.value(i))};
        if (section.key.startsWith(QStringLiteral("Andere"), Qt::CaseInsensitive) &&
            section.text.startsWith(u'(')) {
            // Without a ")" the text stays as it is and so does the key.
            const qsizetype close = section.text.indexOf(u')');
            if (close > 0) {
                const QString label = section.text.mid(1, close - 1);
                section.text = section.text.mid(close + 1).trimmed();
                section.key.replace(QStringLiteral("Andere"), label, Qt::CaseInsensitive);
            }
        }
        parsed.sections.append(section);
    }
    return parsed;
}

Strophes mergeSections(const QList<Section>& sections, const QStringList& existingTexts,
                       const QStringList& existingKeys) {
    Strophes out;
    StropheKeys::NewStropheKeys keys(existingKeys);
    qint32 count = qint32(existingKeys.size());
    // Each text finds the strophe that holds it first, as the search from the first strophe
    // would; at most one does, since a strophe is only added for a new text.
    QHash<QString, qint32> byText;
    for (qsizetype i = 0; i < existingTexts.size(); ++i)
        if (!byText.contains(existingTexts[i].toCaseFolded()))
            byText.insert(existingTexts[i].toCaseFolded(), qint32(i));
    for (const Section& section : sections) {
        const QString folded = section.text.toCaseFolded();
        qint32 index = byText.value(folded, -1);
        if (index < 0) {
            index = count++;
            const QString key = keys.next(section.key);
            out.appended.append(Section{key, section.text});
            byText.insert(folded, index);
        }
        out.order.append(QString::number(index));
    }
    return out;
}

std::optional<Parsed> readFile(const QString& path) {
    const QFileInfo info(path);
    const QString name = u'"' + info.fileName() + u'"';
    const auto refuse = [&](const QString& message, const QString& detail) {
        Constant::gibFehler(message.arg(name), detail.arg(name));
        return std::nullopt;
    };
    // A FIFO or device is never opened, and a file is not read past the bound: it may have
    // changed since it was chosen.
    const RegularFile::Result read = RegularFile::read(path, maxFileSize);
    switch (read.outcome) {
    case RegularFile::Ok:
        break;
    case RegularFile::Missing:
        return std::nullopt;
    case RegularFile::NotRegular:
    case RegularFile::Unreadable:
        return refuse(QStringLiteral("Die Datei %1 kann nicht gelesen werden."),
                      QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist keine "
                                     "gewöhnliche Datei oder der Zugriff wurde verweigert."));
    case RegularFile::TooLarge:
        return refuse(QStringLiteral("Die Datei %1 ist zu groß für den Import."),
                      QStringLiteral("Die Datei %1 ist größer als 1 MB und wurde nicht "
                                     "importiert."));
    }
    const QByteArray& bytes = read.bytes;
    // A text file holds no NUL byte outside UTF-16 and UTF-32; anything else the user picked by
    // mistake makes no song.
    if (!widelyEncoded(byteOrderMark(bytes).first) && bytes.contains('\0'))
        return refuse(QStringLiteral("Die Datei %1 ist keine Textdatei."),
                      QStringLiteral("Die Datei %1 ist keine Textdatei aus CCLI SongSelect und "
                                     "wurde nicht importiert."));
    Parsed parsed = parse(bytes);
    if (parsed.sections.size() > maxSections) {
        Constant::gibFehler(
            QStringLiteral("Die Datei %1 hat zu viele Abschnitte für ein Lied.").arg(name),
            QStringLiteral("Die Datei %1 hat %2 Abschnitte; ein Lied hat höchstens %3. Sie "
                           "wurde nicht importiert.")
                .arg(name)
                .arg(parsed.sections.size())
                .arg(maxSections));
        return std::nullopt;
    }
    // Random bytes, or a text of another kind, would open an empty editor.
    const auto filled = [](const QString& text) { return !text.trimmed().isEmpty(); };
    if (std::none_of(parsed.song->titel.cbegin(), parsed.song->titel.cend(), filled) &&
        std::none_of(parsed.sections.cbegin(), parsed.sections.cend(),
                     [&](const Section& s) { return filled(s.text); }))
        return refuse(QStringLiteral("Die Datei %1 ist keine SongSelect-Datei."),
                      QStringLiteral("Die Datei %1 ist keine SongSelect-Datei: sie hat weder "
                                     "einen Titel noch einen Liedtext. Sie wurde nicht "
                                     "importiert."));
    if (!parsed.windowsLines.isEmpty())
        Constant::gibFehler(
            QStringLiteral("Die Datei %1 enthält Zeilen in Windows-1252.").arg(name),
            QStringLiteral("Die Datei %1 wurde als UTF-8 gelesen; diese Zeilen sind in "
                           "Windows-1252 geschrieben und wurden so gelesen: %2.")
                .arg(name, parsed.windowsLines.join(QStringLiteral("; "))));
    if (parsed.undecodable)
        Constant::gibFehler(
            QStringLiteral("Die Datei %1 enthält Zeichen, die nicht gelesen werden konnten.")
                .arg(name),
            QStringLiteral("Die Datei %1 wurde als %2 gelesen und enthält Bytes, die kein "
                           "lesbares Zeichen ergeben (%3). Sie stehen im Lied als \"\uFFFD\".")
                .arg(name, parsed.encoding, parsed.unreadable.join(QStringLiteral("; "))));
    return parsed;
}

} // namespace CCLIImport
