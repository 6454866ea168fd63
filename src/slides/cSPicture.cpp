/*
 * Shows one picture scaled and centred in a box and keeps it in XML. drawInto paints for both ways
 * in: drawObject passes the object's own box, drawShow that of a template's content box. fitRect
 * works out the target rectangle from the picture's size and the three scale flags.
 */
#include "slides/cSPicture.h"

#include <QPainter>
#include <cmath>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "shell/Constant.h"
#include "shell/ProjectPictures.h"
#include "slides/TextBlockValues.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"

QRect cSPicture::fitRect(double L, double T, double W, double H, int pw, int ph,
                         bool scaleproportional, bool scalebig, bool scalesmall) {
    // A null QImage has size 0 × 0, which must not reach the divisions.
    if (pw <= 0 || ph <= 0)
        return {};
    double sx = W / pw;
    double sy = H / ph;
    if (scaleproportional)
        sx = sy = std::min(sx, sy);
    // Without scaleproportional each axis is limited on its own: 400 × 1000 in a box of 800 × 500
    // has 2 and 0.5, and with scalebig off becomes 800 × 1000.
    if (!scalebig) {
        sx = std::max(sx, 1.0);
        sy = std::max(sy, 1.0);
    }
    if (!scalesmall) {
        sx = std::min(sx, 1.0);
        sy = std::min(sy, 1.0);
    }
    const int w = TextBlockValues::toInt32(std::round(pw * sx));
    const int h = TextBlockValues::toInt32(std::round(ph * sy));
    if (w <= 0 || h <= 0)
        return {};
    // A picture wider than the box hangs over equally on both sides: 1200 in 1000 starts 100 to
    // the left.
    const int left = TextBlockValues::toInt32(L + (W - w) / 2.0);
    const int top = TextBlockValues::toInt32(T + (H - h) / 2.0);
    return QRect(left, top, w, h);
}

bool cSPicture::drawInto(QPainter& g, double L, double T, double W, double H) {
    if (!p) {
        // The substitute image is drawn unscaled at the box's corner, and the result is still
        // false.
        g.drawImage(QPoint(TextBlockValues::toInt32(L), TextBlockValues::toInt32(T)),
                    pictNotFound());
        return false;
    }
    const QImage picture = p->pict();
    const QRect target = fitRect(L, T, W, H, picture.width(), picture.height(), scaleproportional,
                                 scalebig, scalesmall);
    // Nothing to paint still counts as handled; false is kept for a missing p.
    if (target.isEmpty())
        return true;
    // The painter is shared with later drawing, so the hint is put back afterwards.
    const bool smooth = g.testRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(target, picture, picture.rect());
    g.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

void cSPicture::drawObject(cDisplay& d, double fx, double fy) {
    if (d.foreground)
        drawInto(*d.foreground, x * fx, y * fy, width() * fx, height() * fy);
}

bool cSPicture::drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                         const cShowDrawParams* params) {
    if (!box)
        return false;
    // With stp at 2, steps up to 2 go on and step 3 returns false. Without params no step is
    // turned away.
    if (params && step - params->stp > 0)
        return false;
    if (auto* title = dynamic_cast<cSTitle*>(box)) {
        title->draw(d, fx, fy, gibName());
        return true;
    }
    if (!dynamic_cast<cSVorlContent*>(box) || !d.foreground)
        return false;
    return drawInto(*d.foreground, box->x * fx, box->y * fy, box->width() * fx, box->height() * fy);
}

QString cSPicture::gibName() {
    if (!itemname.isEmpty())
        return itemname;
    return p ? p->displayname() : QString();
}

cSObjectPtr cSPicture::copy() {
    auto o = std::make_shared<cSPicture>();
    cpSPicture(*o);
    return o;
}

void cSPicture::cpSPicture(cSPicture& dst) const {
    dst.alignh = alignh;
    dst.alignv = alignv;
    // Source and copy point to the same cPicture, so a change made to it through one shows in the
    // other.
    dst.p = p;
    dst.scalebig = scalebig;
    dst.scaleproportional = scaleproportional;
    dst.scalesmall = scalesmall;
    cpObject(dst);
}

qint32 cSPicture::gibAnzahlFolien() {
    return p ? 1 : 0;
}

QString cSPicture::save(const QString& file) {
    QString s = QStringLiteral("<cspicture>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("alignh"), QString::number(alignh));
    s += XmlBlock::line(QStringLiteral("alignv"), QString::number(alignv));
    s += XmlBlock::line(QStringLiteral("scalebig"), QString::number(Constant::b2i(scalebig)));
    s += XmlBlock::line(QStringLiteral("scalesmall"), QString::number(Constant::b2i(scalesmall)));
    s += XmlBlock::line(QStringLiteral("scaleproportional"),
                        QString::number(Constant::b2i(scaleproportional)));
    // An object without an entry (read from a block without one) writes none.
    if (savesPictElement() && p) {
        s += QStringLiteral("<pict>") + XmlBlock::lineEnd;
        s += p->save(file);
        s += QStringLiteral("</pict>") + XmlBlock::lineEnd;
    }
    s += cSObject::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</cspicture>") + XmlBlock::lineEnd;
    return s;
}

void cSPicture::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("cspicture")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            const bool content = XmlBlock::hasContent(e);
            if (name == QLatin1String("alignh")) {
                if (content)
                    alignh = TextBlockValues::readInt(e);
            } else if (name == QLatin1String("alignv")) {
                if (content)
                    alignv = TextBlockValues::readInt(e);
            } else if (name == QLatin1String("scalebig")) {
                if (content)
                    scalebig = TextBlockValues::readBool(e);
            } else if (name == QLatin1String("scalesmall")) {
                if (content)
                    scalesmall = TextBlockValues::readBool(e);
            } else if (name == QLatin1String("scaleproportional")) {
                if (content)
                    scaleproportional = TextBlockValues::readBool(e);
            } else if (name == QLatin1String("pict")) {
                p = std::make_shared<cPicture>();
                // save nests the output of p inside `pict`, so the first child is passed on and
                // not the wrapper. Reading into a new cPicture leaves copies that share the
                // previous one untouched.
                p->open(e.firstChildElement(), file);
            } else if (name == QLatin1String("csobject")) {
                cSObject::open(e, file);
            } else {
                // Leaves the child to xmladd, from which save writes it back.
                return false;
            }
            return true;
        },
        xmladd);
}
