#include "exchange/CCLIImport.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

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

std::optional<QStringConverter::Encoding> utf16Mark(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Files passed around on Windows are often in Windows Latin 1, which is never mistaken for
// UTF-8 once it holds a letter outside ASCII ("ß" alone is no UTF-8).
QString decodedText(const QByteArray& bytes, bool* replaced) {
    *replaced = false;
    if (const auto utf16 = utf16Mark(bytes)) {
        QStringDecoder decoder(*utf16, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
        *replaced = decoder.hasError() || bytes.size() % 2 != 0;
        // The decoder passes a lone half of a surrogate pair on as it is; it makes no
        // character either.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
            } else if (text[i].isSurrogate()) {
                text[i] = QChar::ReplacementCharacter;
                *replaced = true;
            }
        }
        return text;
    }
    const QByteArrayView body =
        bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return TextCodec::decode(body.toByteArray(), TextEncoding::WindowsLatin1);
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

    for (const QString& line : lines(decodedText(bytes, &parsed.undecodable))) {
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
    if (!info.exists())
        return std::nullopt;
    const QString name = u'"' + info.fileName() + u'"';
    // A FIFO or device is never opened: opening a FIFO waits for a writer for good.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        Constant::gibFehler(
            QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(name),
            QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist keine gewöhnliche "
                           "Datei oder der Zugriff wurde verweigert.")
                .arg(name));
        return std::nullopt;
    }
    if (file.size() > maxFileSize) {
        Constant::gibFehler(QStringLiteral("Die Datei %1 ist zu groß für den Import.").arg(name),
                            QStringLiteral("Die Datei %1 ist größer als 1 MB und wurde nicht "
                                           "importiert.")
                                .arg(name));
        return std::nullopt;
    }
    const QByteArray bytes = file.read(maxFileSize);
    // A text file holds no NUL byte outside UTF-16; anything else the user picked by mistake
    // makes no song.
    if (!utf16Mark(bytes) && bytes.contains('\0')) {
        Constant::gibFehler(QStringLiteral("Die Datei %1 ist keine Textdatei.").arg(name),
                            QStringLiteral("Die Datei %1 ist keine Textdatei aus CCLI SongSelect "
                                           "und wurde nicht importiert.")
                                .arg(name));
        return std::nullopt;
    }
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
    if (parsed.undecodable)
        Constant::gibFehler(
            QStringLiteral("Die Datei %1 enthält Zeichen, die nicht gelesen werden konnten.")
                .arg(name),
            QStringLiteral("Die Datei %1 ist als UTF-16 gekennzeichnet, enthält aber Bytes, die "
                           "kein Zeichen ergeben. Sie stehen im Lied als \"\uFFFD\".")
                .arg(name));
    return parsed;
}

} // namespace CCLIImport
