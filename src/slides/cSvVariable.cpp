/*
 * Wraps the text style block in a csvvariable block and reads it back, as the shared layer between
 * the placeholder classes and cSOneStyleText.
 */
#include "slides/cSvVariable.h"

#include "display/XmlBlock.h"
#include "slides/TextBlockValues.h"

QString cSvVariable::save(const QString& file) {
    QString s = QStringLiteral("<csvvariable>") + XmlBlock::lineEnd;
    // The class name is needed here: a plain save would go to the subclass's override, which calls
    // this method again without end.
    s += cSOneStyleText::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csvvariable>") + XmlBlock::lineEnd;
    return s;
}

void cSvVariable::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("csvvariable")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name != QLatin1String("csonestyletext"))
                return false;
            cSOneStyleText::open(e, file);
            return true;
        },
        xmladd);
}

void cSvVariable::cpVariable(cSvVariable& dst) const {
    cpOneStyleText(dst);
}
