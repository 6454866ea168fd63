#include "platform/XmlLimits.h"

#include <QDomDocument>
#include <QXmlStreamReader>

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
