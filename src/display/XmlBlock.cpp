/*
 * Builds and takes apart the text pieces of the XML blocks, without escaping what it is given.
 */
#include "display/XmlBlock.h"

#include <QTextStream>

namespace XmlBlock {

QString line(const QString& tag, const QString& text) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + text + QStringLiteral("</") + tag +
           QLatin1Char('>') + lineEnd;
}

QString base64Lines(const QByteArray& bytes) {
    const QString b64 = QString::fromLatin1(bytes.toBase64());
    QString out;
    out.reserve(b64.size() + b64.size() / 76 + 1);
    // 160 characters become lines of 76, 76 and 8; the break goes before each chunk but the first,
    // so line() can put the closing tag right after the text.
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out += lineEnd;
        out += b64.mid(i, 76);
    }
    return out;
}

QByteArray fromBase64Lines(const QString& text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            compact.append(char(c.toLatin1()));
    return QByteArray::fromBase64(compact);
}

bool hasContent(const QDomElement& element) {
    return !element.text().isEmpty();
}

QString text(const QDomElement& element) {
    return element.text();
}

QString elementXml(const QDomElement& element) {
    QString out;
    QTextStream stream(&out);
    // An indent of -1 keeps the writer from adding white space, which would otherwise pile up with
    // repeated saving.
    element.save(stream, -1);
    return out.trimmed();
}

QString keptLines(const QStringList& kept) {
    QString out;
    for (const QString& k : kept)
        out += k + lineEnd;
    return out;
}

} // namespace XmlBlock
