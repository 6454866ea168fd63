/*
 * Supplies the sample word, the auto-size answer and the XML block of a title box. Saving and
 * reading are layered: this class handles its own flag and hands the csvvariable child to
 * cSvVariable, which in turn hands the style block to cSOneStyleText.
 */
#include "slides/cSTitle.h"

#include "display/XmlBlock.h"
#include "shell/Constant.h"
#include "slides/TextBlockValues.h"

QString cSTitle::getText(cDisplay*) {
    return QStringLiteral("Titel");
}

bool cSTitle::canAutoSize() {
    return true;
}

cSObjectPtr cSTitle::copy() {
    auto o = std::make_shared<cSTitle>();
    cpTitle(*o);
    return o;
}

// The kept unknown children stay behind, so a copy saves without them.
void cSTitle::cpTitle(cSTitle& target) const {
    target.alleTitel = alleTitel;
    cpVariable(target);
}

QString cSTitle::save(const QString& file) {
    QString s = QStringLiteral("<cstitle>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("alletitel"), Constant::b2s(alleTitel));
    s += cSvVariable::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</cstitle>") + XmlBlock::lineEnd;
    return s;
}

void cSTitle::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("cstitle")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("alletitel")) {
                // An element without content leaves the flag as it was.
                if (XmlBlock::hasContent(e))
                    alleTitel = TextBlockValues::readBool(e);
                return true;
            }
            if (name == QLatin1String("csvvariable")) {
                cSvVariable::open(e, file);
                return true;
            }
            return false;
        },
        xmladd);
}
