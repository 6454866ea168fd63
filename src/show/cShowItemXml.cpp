// The `cshowitem` block of a show item (the layout is described in cShowItem.h).

#include <QDomDocument>

#include "display/XmlBlock.h"
#include "platform/Exceptions.h"
#include "platform/XmlLimits.h"
#include "shell/Constant.h"
#include "show/cShowItem.h"
#include "show/xmlClassCreator.h"
#include "slides/TextBlockValues.h"
#include "slides/cSObject.h"
#include "slides/csBackground.h"

namespace {

// Line ends vanish without a space in their place: "Lied", CR, LF, "1" becomes "Lied1".
QString withoutLineEnds(const QString& text) {
    QString out = text;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

QString lineEndsAsLineFeeds(const QString& text) {
    QString out = text;
    // The pair has to be replaced before the single CR; the other way round, each CR LF would turn
    // into two line feeds.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// The text of the element's first child node.
QString firstChildText(const QDomElement& e) {
    const QDomNode first = e.firstChild();
    // A first node that is text or CDATA is returned as it stands, and nodes after it are not
    // looked at. Anything else, including an element without children, is left to XmlBlock::text.
    if (first.isText() || first.isCDATASection())
        return first.nodeValue();
    return XmlBlock::text(e);
}

} // namespace

QString cShowItem::save(const QString& file) const {
    const QString& eol = XmlBlock::lineEnd;
    QString out = QStringLiteral("<cshowitem>") + eol;
    // Both blocks are left out when the pointer is null, so that reading leaves it null and the
    // show template applies again. The run-time fields autoSwitchLastID, initTimer and
    // ShowChangedHandlerID are not written at all.
    if (background)
        out += background->save(file);
    if (Layout)
        out += Layout->save(file);
    out +=
        XmlBlock::line(QStringLiteral("dontshowemptyatlast"), Constant::b2s(dontShowEmptyAtLast));
    out += XmlBlock::line(QStringLiteral("hinweis"),
                          lineEndsAsLineFeeds(Constant::maskForXML(hinweis)));
    out += XmlBlock::line(QStringLiteral("name"), withoutLineEnds(Constant::maskForXML(name)));
    out += XmlBlock::line(QStringLiteral("vorschauanzeige"), QString::number(vorschauanzeige));
    out += QStringLiteral("<autoswitchactivated>") + Constant::b2s(autoSwitchActivated) +
           QStringLiteral("</autoswitchactivated><autoswitchtime>") +
           QString::number(autoSwitchTime) + QStringLiteral("</autoswitchtime><autoswitchend>") +
           QString::number(autoSwitchEnd) + QStringLiteral("</autoswitchend><objects>") + eol;
    // List order decides the step numbers, so the blocks must be written in that order.
    for (const auto& object : objects)
        out += object->save(file);
    // Each kept list goes back into the element it came from: this one before the closing objects
    // tag, xmladd after it. Swapped, they would be read as children of the wrong element.
    out += XmlBlock::keptLines(xmladdobjects);
    out += QStringLiteral("</objects>") + eol;
    out += XmlBlock::keptLines(xmladd);
    out += QStringLiteral("</cshowitem>") + eol;
    return out;
}

void cShowItem::open(const QString& text, const QString& file) {
    try {
        QDomDocument doc;
        QString message;
        int line = 0;
        int column = 0;
        // A text that cannot be parsed is thrown as an error with its position before any field of
        // the item has changed.
        if (!XmlLimits::setContent(doc, text, &message, &line, &column))
            throw XmlException(
                QStringLiteral("%1 (Zeile %2, Spalte %3)").arg(message).arg(line).arg(column));
        readBlock(doc.documentElement(), file);
    } catch (const RuntimeException& e) {
        Constant::myMsgBox(QStringLiteral("Fehler in cShowItem.open") +
                           Constant::platformEndOfLine + Constant::platformEndOfLine + e.Message);
    } catch (const std::exception& e) {
        Constant::myMsgBox(QStringLiteral("Fehler in cShowItem.open") +
                           Constant::platformEndOfLine + Constant::platformEndOfLine +
                           QString::fromLocal8Bit(e.what()));
    }
}

void cShowItem::readBlock(QDomElement root, const QString& file) {
    // Another root element is passed over without an error, and the item keeps its values.
    if (!TextBlockValues::isBlock(root, QStringLiteral("cshowitem")))
        return;
    TextBlockValues::consume(
        root,
        [&](const QString& tag, const QDomElement& e) {
            if (tag == QLatin1String("csbackground")) {
                // The member is set before its block is read, so an exception in open leaves the
                // partly read background in place. A second block of the same name replaces the
                // first; the layout below works alike.
                background = std::make_shared<csBackground>();
                background->open(e, file);
                return true;
            }
            if (tag == QLatin1String("csvorlage")) {
                Layout = std::make_shared<cSVorlage>();
                Layout->open(e, file);
                return true;
            }
            if (tag == QLatin1String("objects")) {
                xmlClassCreator::readObjects(e, file, objects, xmladdobjects);
                return true;
            }
            // An element without content keeps the member's present value, for a new item the
            // default: an empty autoswitchtime leaves 5000. It still counts as handled and does
            // not go to xmladd.
            const bool has = XmlBlock::hasContent(e);
            if (tag == QLatin1String("dontshowemptyatlast")) {
                if (has)
                    dontShowEmptyAtLast = Constant::i2b(firstChildText(e));
            } else if (tag == QLatin1String("autoswitchactivated")) {
                if (has)
                    autoSwitchActivated = Constant::i2b(firstChildText(e));
            } else if (tag == QLatin1String("autoswitchtime")) {
                // A time below 1 is not refused here; autoSwitchOn then treats the advance as off,
                // even with autoswitchactivated set.
                if (has)
                    autoSwitchTime = TextBlockValues::toInt32(Constant::val(firstChildText(e)));
            } else if (tag == QLatin1String("autoswitchend")) {
                if (has)
                    autoSwitchEnd = TextBlockValues::toInt32(Constant::val(firstChildText(e)));
            } else if (tag == QLatin1String("vorschauanzeige")) {
                if (has)
                    vorschauanzeige = TextBlockValues::toInt32(Constant::val(firstChildText(e)));
            } else if (tag == QLatin1String("hinweis")) {
                // save writes the note's line ends as LF, so they are converted on the way in; the
                // name is written without line ends and is taken over directly.
                if (has)
                    hinweis = Constant::convertOpenEndOfLine(firstChildText(e));
            } else if (tag == QLatin1String("name")) {
                if (has)
                    name = firstChildText(e);
            } else {
                // False marks the element as unknown, which keeps its XML text in xmladd for the
                // next save. A new field needs its own branch here as well as a line in save.
                return false;
            }
            return true;
        },
        xmladd);
}
