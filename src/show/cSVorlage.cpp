/*
 * Holds a layout's slide objects and background and serves the canvas, the copying and the file
 * code from them. List order is drawing order, so painting, copying and saving run from index 0
 * upwards. Reading goes through open: the text form parses and passes the root element to the
 * element form, which gathers unknown elements in the lists that save writes back.
 */
#include "show/cSVorlage.h"

#include <QDomDocument>

#include "display/XmlBlock.h"
#include "platform/Exceptions.h"
#include "platform/XmlLimits.h"
#include "show/xmlClassCreator.h"
#include "slides/TextBlockValues.h"
#include "slides/cSObject.h"
#include "slides/csBackground.h"

cSEditableContainer::~cSEditableContainer() = default;

cSVorlage::cSVorlage() : back(std::make_shared<csBackground>()) {}

void cSVorlage::drawPreview(cDisplay& d, double fx, double fy, cSVorlage*, qint32, bool) {
    // The background has to come first, since whatever is drawn later covers it.
    if (back)
        back->draw(d, fx, fy);
    for (const auto& object : objects)
        object->drawPreview(d, fx, fy);
}

void cSVorlage::ObjectResized(cSObject*) {}

// Three objects give 2 and an empty list gives -1, so a loop counting down to 0 does not run at
// all.
qint32 cSVorlage::ubdObject() {
    return qint32(objects.size()) - 1;
}

cSObjectPtr cSVorlage::theObject(qint32 index) {
    return checkedAt(objects, index);
}

void cSVorlage::theObject(qint32 index, cSObjectPtr object) {
    // Only an existing slot can be replaced: index = count throws here, while insertObject accepts
    // it.
    checkedAt(objects, index) = std::move(object);
}

void cSVorlage::appendObject(cSObjectPtr object) {
    objects.append(std::move(object));
}

void cSVorlage::removeObject(qint32 index) {
    if (index >= 0 && index <= ubdObject())
        objects.removeAt(index);
}

void cSVorlage::insertObject(qint32 index, cSObjectPtr object) {
    // With three objects, 0 to 3 are valid and 3 appends; 4 throws before the list is touched.
    if (index < 0 || index > objects.size())
        throw OutOfBoundsException(QStringLiteral("Index %1 außerhalb der Liste").arg(index));
    objects.insert(index, std::move(object));
}

void cSVorlage::beginDisplay(cDisplay&, cSVorlage*) {}

void cSVorlage::cleanup(cDisplay&) {}

cSVorlagePtr cSVorlage::copy() const {
    auto dest = std::make_shared<cSVorlage>();
    dest->DefaultFont = DefaultFont;
    // Without a background to copy, the new template keeps the one its constructor made.
    if (back)
        dest->back = back->copy();
    dest->StdLeereFolie = StdLeereFolie;
    for (const auto& object : objects)
        dest->appendObject(object->copy());
    return dest;
}

QString cSVorlage::save(const QString& file) const {
    const QString& eol = XmlBlock::lineEnd;
    QString out = QStringLiteral("<csvorlage>") + eol;
    if (back)
        out += back->save(file);
    // Base64 spares the font name any XML escaping, and its output is plain ASCII, so fromLatin1
    // loses nothing.
    out += XmlBlock::line(QStringLiteral("defaultfont"),
                          QString::fromLatin1(DefaultFont.toUtf8().toBase64()));
    out += XmlBlock::line(QStringLiteral("stdleerefolie"), QString::number(StdLeereFolie));
    out += QStringLiteral("<objects>") + eol;
    for (const auto& object : objects)
        out += object->save(file);
    out += XmlBlock::keptLines(xmlAddObjects);
    out += QStringLiteral("</objects>") + eol;
    out += XmlBlock::keptLines(xmladd);
    out += QStringLiteral("</csvorlage>") + eol;
    return out;
}

void cSVorlage::open(const QString& text, const QString& file) {
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!XmlLimits::setContent(doc, text, &message, &line, &column))
        throw XmlException(
            QStringLiteral("%1 (Zeile %2, Spalte %3)").arg(message).arg(line).arg(column));
    open(doc.documentElement(), file);
}

void cSVorlage::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("csvorlage")))
        return;
    // The callback answers true for an element it has dealt with; false marks it as unknown, to be
    // kept in xmladd.
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("defaultfont")) {
                // An empty element leaves the present font name alone but still counts as
                // recognised, so it is not kept as unknown.
                if (XmlBlock::hasContent(e))
                    DefaultFont = QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(e)));
                return true;
            }
            if (name == QLatin1String("stdleerefolie")) {
                if (XmlBlock::hasContent(e))
                    StdLeereFolie = TextBlockValues::readInt(e);
                return true;
            }
            if (name == QLatin1String("csbackground")) {
                // Reading into a new object keeps values of the former background from showing
                // through, and the former one stays in place until reading has finished.
                auto background = std::make_shared<csBackground>();
                background->open(e, file);
                back = background;
                return true;
            }
            if (name == QLatin1String("objects")) {
                xmlClassCreator::readObjects(e, file, objects, xmlAddObjects);
                return true;
            }
            return false;
        },
        xmladd);
}
