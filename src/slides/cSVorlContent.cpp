/*
 * Supplies the sample word and the XML block of a content box, leaving the reading, writing and
 * copying of the style to cSvVariable. It saves no values of its own, so its block holds the
 * nested csvvariable block and the kept children.
 */
#include "slides/cSVorlContent.h"

#include "display/XmlBlock.h"
#include "slides/TextBlockValues.h"

QString cSVorlContent::getText(cDisplay*) {
    return QStringLiteral("Inhalt");
}

bool cSVorlContent::canAutoSize() {
    return true;
}

cSObjectPtr cSVorlContent::copy() {
    auto o = std::make_shared<cSVorlContent>();
    cpVorlContent(*o);
    return o;
}

void cSVorlContent::cpVorlContent(cSVorlContent& target) const {
    cpVariable(target);
}

QString cSVorlContent::save(const QString& file) {
    QString s = QStringLiteral("<csvorlcontent>") + XmlBlock::lineEnd;
    s += cSvVariable::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csvorlcontent>") + XmlBlock::lineEnd;
    return s;
}

void cSVorlContent::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("csvorlcontent")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            // Returning false hands the child to xmladd, which save writes back after the nested
            // block.
            if (name != QLatin1String("csvvariable"))
                return false;
            cSvVariable::open(e, file);
            return true;
        },
        xmladd);
}
