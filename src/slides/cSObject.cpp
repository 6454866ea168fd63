/*
 * Supplies the default behaviour of slide objects: it stores signed geometry and a name, derives
 * the normalised box and the hit test from them, and writes and reads the innermost XML block. The
 * drawing and notice hooks do nothing here, and the preview hooks pass on to the plain ones, so a
 * subclass overrides just what differs.
 */
#include "slides/cSObject.h"

#include <cmath>

#include "display/XmlBlock.h"
#include "shell/Constant.h"

cSObject::~cSObject() = default;

// A negative size moves the edge, not the anchor: with `x` 50 and `realwidth` -20 the box starts
// at 30 and `absw` gives 20.
double cSObject::absx() const {
    return realwidth < 0 ? x + realwidth : x;
}

double cSObject::absy() const {
    return realheight < 0 ? y + realheight : y;
}

double cSObject::absh() const {
    return std::abs(realheight);
}

double cSObject::absw() const {
    return std::abs(realwidth);
}

void cSObject::drawObject(cDisplay&, double, double) {}

void cSObject::drawObjectPreview(cDisplay& d, double fx, double fy) {
    drawObject(d, fx, fy);
}

bool cSObject::drawShow(cDisplay&, double, double, cSObject*, qint32, const cShowDrawParams*) {
    return false;
}

// Goes through the virtual drawShow, so a subclass that overrides only that one gets the same
// picture in previews.
bool cSObject::drawShowPreview(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                               const cShowDrawParams* params) {
    return drawShow(d, fx, fy, box, step, params);
}

void cSObject::setHeight(double value) {
    realheight = value;
}

void cSObject::setWidth(double value) {
    realwidth = value;
}

bool cSObject::istClickInEcke(double px, double py, double cx, double cy, double tolerance) {
    return cx - tolerance < px && px < cx + tolerance && cy - tolerance < py && py < cy + tolerance;
}

qint32 cSObject::getDragModus(double px, double py, double tolerance) {
    // Built from the signed sizes, so a corner keeps its number when the box is flipped: with a
    // negative width corner 2 lies left of corner 1.
    const double corners[4][2] = {
        {x, y}, {x + realwidth, y}, {x + realwidth, y + realheight}, {x, y + realheight}};
    for (int i = 0; i < 4; ++i)
        if (istClickInEcke(px, py, corners[i][0], corners[i][1], tolerance))
            return i + 1;
    // Corners were tested first and win over the inside. With tolerance 2 a corner reaches 2 per
    // cent each way, the box only 1 beyond its edges.
    const double h = tolerance / 2;
    if (absx() - h < px && px < absx() + absw() + h && absy() - h < py && py < absy() + absh() + h)
        return -1;
    return 0;
}

QString cSObject::gibName() {
    return itemname;
}

cSObjectPtr cSObject::copy() {
    auto o = std::make_shared<cSObject>();
    cpObject(*o);
    return o;
}

void cSObject::cpObject(cSObject& dest) const {
    dest.realheight = realheight;
    dest.realwidth = realwidth;
    dest.x = x;
    dest.y = y;
    dest.itemname = itemname;
}

qint32 cSObject::gibAnzahlFolien() {
    return 0;
}

QString cSObject::save(const QString&) {
    QString s = QStringLiteral("<csobject>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("coordx"), Constant::convertDouble2xmlstring(x));
    s += XmlBlock::line(QStringLiteral("coordy"), Constant::convertDouble2xmlstring(y));
    s +=
        XmlBlock::line(QStringLiteral("coordrwidth"), Constant::convertDouble2xmlstring(realwidth));
    s += XmlBlock::line(QStringLiteral("coordrheight"),
                        Constant::convertDouble2xmlstring(realheight));
    // Base64 lets the name hold any characters, markup and line breaks included, without escaping.
    s += XmlBlock::line(QStringLiteral("itemname"), XmlBlock::base64Lines(itemname.toUtf8()));
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csobject>") + XmlBlock::lineEnd;
    return s;
}

void cSObject::open(QDomElement node, const QString&) {
    if (node.isNull() || node.tagName().compare(QLatin1String("csobject"), Qt::CaseInsensitive))
        return;
    // Each round removes the first child, whatever its kind, which is what ends the loop. QDom
    // nodes are shared handles, so the caller's element is emptied too.
    while (node.hasChildNodes()) {
        QDomNode child = node.firstChild();
        const QDomElement c = child.toElement();
        if (!c.isNull()) {
            const QString name = c.tagName().toLower();
            double* coord = name == QLatin1String("coordx")         ? &x
                            : name == QLatin1String("coordy")       ? &y
                            : name == QLatin1String("coordrwidth")  ? &realwidth
                            : name == QLatin1String("coordrheight") ? &realheight
                                                                    : nullptr;
            if (coord) {
                // An empty element keeps the present value instead of setting 0.
                if (XmlBlock::hasContent(c))
                    *coord = Constant::val(XmlBlock::text(c));
            } else if (name == QLatin1String("itemname")) {
                if (XmlBlock::hasContent(c))
                    itemname = QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(c)));
            } else {
                // The text is taken before the node is removed below. Children that are not
                // elements, such as comments, are dropped.
                xmladd.append(XmlBlock::elementXml(c));
            }
        }
        node.removeChild(child);
    }
}

void cSObject::beginDisplay(cDisplay&) {}

void cSObject::updateChangedRare(const QString&) {}

void cSObject::updatedStyle() {}

void cSObject::appendSchrittListe(QStringList& list) {
    // gibName is virtual, so a subclass's own name rule applies to the step list as well.
    list.append(gibName());
}

bool cSObject::isCurrentlyVisible(qint32, qint32, qint32) {
    return true;
}
