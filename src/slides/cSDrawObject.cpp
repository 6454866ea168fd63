/*
 * Holds the settings shared by the drawn shapes, moves them to and from XML, and supplies the
 * geometry, pen and painter handling a shape draws with. A shape saves through saveShape and loads
 * through openShape, which wrap this class's own block in the shape's element. For drawing, a
 * shape turns its per cent values into pixels with pixelBox, takes its pen width from penSize, and
 * creates a DrawState on the painter before setting a fill or outline. The DrawState has to live
 * until the drawing is finished, because its destructor resets the painter.
 */
#include "slides/cSDrawObject.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "display/XmlBlock.h"
#include "shell/Constant.h"
#include "slides/TextBlockValues.h"

cSObjectPtr cSDrawObject::copy() {
    auto o = std::make_shared<cSDrawObject>();
    cpDrawObject(*o);
    return o;
}

void cSDrawObject::cpDrawObject(cSDrawObject& dst) const {
    dst.colorFill = Constant::copyColor(colorFill);
    dst.colorLine = Constant::copyColor(colorLine);
    dst.fill = fill;
    dst.line = line;
    dst.linethickness = linethickness;
    dst.rundeecken = rundeecken;
    cpObject(dst);
}

QString cSDrawObject::save(const QString& file) {
    QString s = QStringLiteral("<csdrawobject>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("linethickness"), QString::number(linethickness));
    s += XmlBlock::line(QStringLiteral("colorfill"), Constant::convertColor2String(colorFill));
    s += XmlBlock::line(QStringLiteral("colorline"), Constant::convertColor2String(colorLine));
    s += XmlBlock::line(QStringLiteral("fill"), QString::number(Constant::b2i(fill)));
    s += XmlBlock::line(QStringLiteral("line"), QString::number(Constant::b2i(line)));
    s +=
        XmlBlock::line(QStringLiteral("rundeecken"), Constant::convertDouble2xmlstring(rundeecken));
    s += cSObject::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csdrawobject>") + XmlBlock::lineEnd;
    return s;
}

void cSDrawObject::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("csdrawobject")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            // An element without content still counts as known but leaves the field as it was, so
            // a blank entry does not overwrite a default.
            const bool content = XmlBlock::hasContent(e);
            if (name == QLatin1String("linethickness")) {
                if (content)
                    linethickness = TextBlockValues::readInt(e);
            } else if (name == QLatin1String("colorfill")) {
                if (content)
                    colorFill = TextBlockValues::readColor(e);
            } else if (name == QLatin1String("colorline")) {
                if (content)
                    colorLine = TextBlockValues::readColor(e);
            } else if (name == QLatin1String("fill")) {
                if (content)
                    fill = TextBlockValues::readBool(e);
            } else if (name == QLatin1String("line")) {
                if (content)
                    line = TextBlockValues::readBool(e);
            } else if (name == QLatin1String("rundeecken")) {
                if (content)
                    rundeecken = Constant::val(XmlBlock::text(e));
            } else if (name == QLatin1String("csobject")) {
                cSObject::open(e, file);
            } else {
                // False hands the child to the kept XML in xmladd, which save writes back.
                return false;
            }
            return true;
        },
        xmladd);
}

QString cSDrawObject::saveShape(const QString& tag, const QStringList& kept, const QString& file) {
    QString s = QLatin1Char('<') + tag + QLatin1Char('>') + XmlBlock::lineEnd;
    // The class name in the call is needed: a plain save would dispatch to the shape's override,
    // which calls saveShape again without end.
    s += cSDrawObject::save(file);
    for (const QString& k : kept)
        s += k + XmlBlock::lineEnd;
    s += QStringLiteral("</") + tag + QLatin1Char('>') + XmlBlock::lineEnd;
    return s;
}

void cSDrawObject::openShape(QDomElement node, const QString& tag, QStringList& kept,
                             const QString& file) {
    if (!TextBlockValues::isBlock(node, tag))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name != QLatin1String("csdrawobject"))
                return false;
            cSDrawObject::open(e, file);
            return true;
        },
        kept);
}

// With origin 30, a value of -10 gives origin 20 and size 10, so the opposite edge moves to where
// the origin was.
void cSDrawObject::setSizeFlipping(double value, double& origin, double& size) {
    if (value < 0) {
        origin += value;
        size = -value;
    } else {
        size = value;
    }
}

// Position and size are truncated separately, so L + W can fall a pixel short of the true edge: x
// and width 33.5 at fx 1 give 33 + 33 = 66, not 67.
cSDrawObject::PixelBox cSDrawObject::pixelBox(double fx, double fy) {
    return {TextBlockValues::toInt32(x * fx), TextBlockValues::toInt32(y * fy),
            TextBlockValues::toInt32(width() * fx), TextBlockValues::toInt32(height() * fy)};
}

// Thickness 2 on a surface 1920 pixels wide gives 3.75, so a pen of 3; zero and negative
// thicknesses end at 1.
int cSDrawObject::penSize(const QPainter& g) const {
    const QPaintDevice* device = g.device();
    const int surface = device ? device->width() : 0;
    const int p = TextBlockValues::toInt32(linethickness / 1024.0 * surface);
    // A pen twice the surface's larger side already covers it wherever it lies; a wider one
    // (a thickness from a damaged file) only costs time.
    const int widest = device ? 2 * std::max(device->width(), device->height()) : 1;
    // The inner max keeps the upper bound at 1 or more on a surface of size zero, since std::clamp
    // requires that it is not below the lower one.
    return std::clamp(p, 1, std::max(widest, 1));
}

cSDrawObject::DrawState::DrawState(QPainter& painter)
    : g(painter), smooth(painter.testRenderHint(QPainter::Antialiasing)),
      last(painter.pen().color()) {
    g.setRenderHint(QPainter::Antialiasing, true);
}

cSDrawObject::DrawState::~DrawState() {
    g.setPen(QPen(last, 1));
    g.setBrush(Qt::NoBrush);
    g.setRenderHint(QPainter::Antialiasing, smooth);
}

// The colour is remembered here because the pen is switched off and could not supply it to the
// destructor.
void cSDrawObject::DrawState::fillWith(const QColor& colour) {
    last = colour;
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
}

void cSDrawObject::DrawState::outlineWith(const QColor& colour, int pen) {
    last = colour;
    QPen p(colour, pen);
    // Mitred joins keep rectangle corners sharp, and square caps lengthen a line by half the pen
    // at both ends.
    p.setJoinStyle(Qt::MiterJoin);
    p.setCapStyle(Qt::SquareCap);
    g.setPen(p);
    g.setBrush(Qt::NoBrush);
}
