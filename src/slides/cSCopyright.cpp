/*
 * Adds a display time to the styled box of `cSvVariable` and a placeholder word for drawing it on
 * its own. Saving nests the base class's block inside this one's, and `open` hands that block back
 * to the base class. The one field `einblendezeit` feeds both the hide entry and the visibility
 * test.
 */
#include "slides/cSCopyright.h"

#include "display/XmlBlock.h"
#include "slides/DisplayTime.h"
#include "slides/TextBlockValues.h"

QString cSCopyright::getText(cDisplay*) {
    return QStringLiteral("Copyright");
}

cSObjectPtr cSCopyright::copy() {
    auto o = std::make_shared<cSCopyright>();
    cpCopyright(*o);
    return o;
}

// Copies this class's own field, then leaves style and geometry to `cpVariable`.
void cSCopyright::cpCopyright(cSCopyright& target) const {
    target.einblendezeit = einblendezeit;
    cpVariable(target);
}

QString cSCopyright::save(const QString& file) {
    QString s = QStringLiteral("<cscopyright>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("einblendezeit"), QString::number(einblendezeit));
    s += cSvVariable::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</cscopyright>") + XmlBlock::lineEnd;
    return s;
}

// Ignores an element of another name. An empty `einblendezeit` counts as known but keeps the
// present value; children answered with false are unknown and go to `xmladd`.
void cSCopyright::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("cscopyright")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("einblendezeit")) {
                if (XmlBlock::hasContent(e))
                    einblendezeit = TextBlockValues::readInt(e);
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

void cSCopyright::beginDisplay(cDisplay& d) {
    DisplayTime::addHideEntry(d, einblendezeit);
}

bool cSCopyright::isCurrentlyVisible(qint32 step, qint32 shownSeconds, qint32 lastStep) {
    return DisplayTime::isVisible(einblendezeit, step, shownSeconds, lastStep);
}
