/*
 * Draws text of a single style into a box, as one string or as a laid-out strophe, and keeps that
 * style in XML. The string overloads end in drawInBox once setDrawSettings has put font and pen
 * into the display's foreground painter; strophes go through drawStrophe, which places each line
 * itself. Box edges are multiplied by fx and fy, while text sizes scale with the width of the
 * paint device. A new style field has to be added to cpOneStyleText, save and open, and to
 * writeDrawKey when it affects the drawing.
 */
#include "slides/cSOneStyleText.h"

#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "platform/Exceptions.h"
#include "shell/Constant.h"
#include "slides/MEnhancedDrawString.h"
#include "slides/TextBlockValues.h"
#include "slides/TextGraphics.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/cSvVariable.h"
#include "song/csLiedStrophenLayout.h"

using TextBlockValues::toInt32;

namespace {

// A text box in whole pixels of the target, each edge truncated on its own.
struct PixelBox {
    qint32 left, top, width, height;
};

// Left and width lose their fractions separately, so the right edge can fall short of the exact
// one: 10.6 and 20.6 give 10 + 20 = 30, where the exact edge is 31.2.
PixelBox pixelBox(const cSObject& o, double fx, double fy) {
    return {toInt32(o.x * fx), toInt32(o.y * fy), toInt32(o.realwidth * fx),
            toInt32(o.realheight * fy)};
}

// The largest pixel size up to `pixels` whose line height is at most `height`; 1 when none is.
qint32 largestSizeForHeight(const QFont& font, qint32 pixels, qint32 height) {
    // drawInBox calls this only with a height above 0, and past the early return lineHeight is
    // greater still, so the division below has a positive divisor.
    qint32 lineHeight = PainterTextGraphics::lineHeight(font, pixels);
    if (lineHeight <= height)
        return pixels;
    // Line height grows about in proportion to the size: start there, then step down.
    qint32 size = qMax(1, qint32(qint64(pixels) * height / lineHeight));
    // With 100 px asked for, a line height of 120 and 60 allowed, the estimate is 100 × 60 / 120 =
    // 50. It can be off either way, so this loop goes down until the line fits and the next one
    // goes up while one more pixel still fits.
    while (size > 1 && PainterTextGraphics::lineHeight(font, size) > height)
        --size;
    // After a step down this ends at once, because size + 1 has just been found too tall.
    while (size < pixels && PainterTextGraphics::lineHeight(font, size + 1) <= height)
        ++size;
    return size;
}

QPainter& foregroundOf(cDisplay& d) {
    return checkedDeref(d.foreground);
}

} // namespace

cSOneStyleText::cSOneStyleText() {
    // The class declares the same three values as member initialisers; these assignments run later
    // and win, so a changed default has to be changed here too.
    VorschauAktiv = true;
    VorschauFarbe = QColor(128, 128, 128);
    VorschauSize = 70;
}

QFont cSOneStyleText::styleFont(qint32 pixels) const {
    QFont f;
    // Without a family name the QFont keeps the application's default family.
    if (!font.isEmpty())
        f.setFamily(font);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // QFont accepts only pixel sizes above 0, and a small target can scale a size down to 0.
    f.setPixelSize(qMax(1, pixels));
    return f;
}

qint32 cSOneStyleText::scaledSize(qint32 targetWidth) const {
    // A size of 50 on a target 1920 wide gives 93.75, so 93. The divisor has to be floating point:
    // an integer division would turn a target 1000 wide into 0.
    return toInt32(targetWidth / 1024.0 * size);
}

void cSOneStyleText::setDrawSettings(QPainter& g) const {
    if (!g.device())
        throw NilObjectException();
    // The width of the whole device counts, not that of the box, so one style gives equally large
    // letters in narrow and wide boxes.
    g.setFont(styleFont(scaledSize(g.device()->width())));
    g.setPen(farbe);
}

void cSOneStyleText::setPlainDrawSettings(QPainter& g) const {
    g.setFont(styleFont(size));
    g.setPen(farbe);
}

QString cSOneStyleText::getText(cDisplay*) {
    return QStringLiteral("OneStyleText");
}

void cSOneStyleText::drawObject(cDisplay& d, double fx, double fy) {
    // getText is virtual, so a derived class changes what is drawn here and in drawObjectPreview
    // by overriding it alone.
    draw(d, fx, fy, getText(&d));
}

void cSOneStyleText::drawObjectPreview(cDisplay& d, double fx, double fy) {
    drawPreview(d, fx, fy, getText(&d));
}

// Expects the painter to hold font and pen already; `style` supplies only the two alignments here.
// Box and outline come from this object, even when the text has another object's style.
void cSOneStyleText::drawInBox(QPainter& g, double fx, double fy, const QString& text,
                               const cSOneStyleText& style) const {
    const PixelBox b = pixelBox(*this, fx, fy);
    // A title is one band of the layout: its line never draws taller than the box, whatever
    // size the text brings along.
    if (b.height > 0 && dynamic_cast<const cSTitle*>(this)) {
        // The size is read back from the painter because the caller may have set another style's
        // size or a size of its own. A 60 px font with a line height of 72 in a box 48 high starts
        // the search at 40.
        QFont f = g.font();
        const qint32 pixels = qMax(1, f.pixelSize());
        const qint32 fitted = largestSizeForHeight(f, pixels, b.height);
        if (fitted != pixels) {
            f.setPixelSize(fitted);
            g.setFont(f);
        }
    }
    // ausrichtung counts from 0 and the alignment argument from 1, so 0, 1 and 2 become 1, 2 and
    // 3; vertikaleAusrichtung goes in unchanged.
    MEnhancedDrawString::DrawString(g, text, b.left, b.top, b.width, style.ausrichtung + 1,
                                    style.vertikaleAusrichtung, b.height, true, rahmen,
                                    rahmenfarbe);
}

void cSOneStyleText::drawPreview(cDisplay& d, double fx, double fy, const QString& text) {
    if (text.isEmpty())
        return;
    QPainter& g = foregroundOf(d);
    setDrawSettings(g);
    drawInBox(g, fx, fy, text, *this);
}

void cSOneStyleText::draw(cDisplay& d, double fx, double fy, const QString& text) {
    drawPreview(d, fx, fy, text);
}

void cSOneStyleText::drawPreview(cDisplay& d, double fx, double fy, const QString& text,
                                 const cSOneStyleText* style) {
    // The own-style overload also deals with the empty text, so nothing below meets an empty
    // string or a null style.
    if (text.isEmpty() || !style) {
        drawPreview(d, fx, fy, text);
        return;
    }
    QPainter& g = foregroundOf(d);
    style->setDrawSettings(g);
    drawInBox(g, fx, fy, text, *style);
}

void cSOneStyleText::draw(cDisplay& d, double fx, double fy, const QString& text,
                          const cSOneStyleText* style) {
    drawPreview(d, fx, fy, text, style);
}

void cSOneStyleText::draw(cDisplay& d, double fx, double fy, const QString& text, qint32 fontSize) {
    if (text.isEmpty())
        return;
    QPainter& g = foregroundOf(d);
    setDrawSettings(g);
    // Replaces the font setDrawSettings has just scaled to the device, since fontSize is already
    // in target pixels and must not be scaled twice. The pen stays.
    g.setFont(styleFont(fontSize));
    drawInBox(g, fx, fy, text, *this);
}

// Fills a template box: a title box gets the name, a content box the text from getText, each in
// the geometry of that box. The step is ignored. False means that the box is null or of another
// type.
bool cSOneStyleText::drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32,
                              const cShowDrawParams*) {
    if (!box)
        return false;
    if (auto* title = dynamic_cast<cSTitle*>(box)) {
        if (!useOwnStyle) {
            title->draw(d, fx, fy, gibName());
        } else {
            // Works on a temporary copy, so that bold and the 10 extra reference pixels don't
            // stick to this object: a size of 50 gives a title of 60, which drawInBox may still
            // shrink to the height of the title box.
            cSOneStyleText style;
            cpOneStyleText(style);
            style.bold = true;
            style.size += 10;
            title->draw(d, fx, fy, gibName(), &style);
        }
        return true;
    }
    if (auto* content = dynamic_cast<cSVorlContent*>(box)) {
        if (!useOwnStyle)
            content->draw(d, fx, fy, getText(&d));
        else
            content->draw(d, fx, fy, getText(&d), this);
        return true;
    }
    return false;
}

void cSOneStyleText::draw(cDisplay& d, double fx, double fy, const csLiedStrophenLayout* strophe,
                          qint32 fontSize, const csLiedStrophenLayout* next, qint32 heightLimit,
                          const cShowDrawParams* params) {
    if (!strophe)
        return;
    QPainter& g = foregroundOf(d);
    // Puts family, bold, italic and underline into the painter; drawStrophe itself sets only
    // colour and size.
    setDrawSettings(g);
    PainterTextGraphics tg(g);
    drawStrophe(tg, fx, fy, *strophe, fontSize, next, heightLimit, params);
}

void cSOneStyleText::drawStrophe(TextGraphics& g, double fx, double fy,
                                 const csLiedStrophenLayout& strophe, qint32 fontSize,
                                 const csLiedStrophenLayout* next, qint32 heightLimit,
                                 const cShowDrawParams* params) const {
    // params decides about the preview, so it may be null only when there is no next strophe.
    if (next && !params)
        throw NilObjectException();
    g.setForeColor(farbe);
    g.setTextSize(fontSize);
    const qint32 lineHeight = g.textHeight();
    // A drawPreview of 1 forces the preview, 0 leaves it to VorschauAktiv, and other values turn
    // it off.
    const bool preview =
        next && (params->drawPreview == 1 || (params->drawPreview == 0 && VorschauAktiv));
    // The preview counts as one strophe line, however many preview lines follow. Four lines of 60
    // px with a preview make a block of 300; in a box 768 high that gives an offset of 234 in the
    // middle and 468 at the bottom. Case 1 gives 155, as 468 × 0.33333 is just under 156 and the
    // fraction is dropped.
    const double block = double(strophe.lines.size() + (preview ? 1 : 0)) * lineHeight;
    const double boxHeight = realheight * fy;
    double offset = 0;
    // A block taller than the box can make the offset negative, and the text then starts above the
    // box.
    switch (vertikaleAusrichtung) {
    case 1:
        offset = std::trunc(boxHeight * 0.33333 - block * 0.33333);
        break;
    case 2:
        offset = std::trunc(boxHeight * 0.5 - block * 0.5);
        break;
    case 3:
        offset = std::trunc(boxHeight - block);
        break;
    default:
        break;
    }
    const double top = y * fy;
    // Lines fill bands of one line height from the block's top; each stands the descent
    // above its band's lower edge, so the block's ink ends where the block does.
    qint32 bandTop = toInt32(offset + top);
    const qint32 left = toInt32(x * fx);
    const qint32 width = toInt32(realwidth * fx);
    // Other alignments draw nothing, so startOf needs no case for them.
    if (ausrichtung < 0 || ausrichtung > 2)
        return;
    // Measures at the text size set at the time of the call, so it serves the strophe lines and,
    // after the size change, the preview lines.
    auto startOf = [&](const QString& line) {
        if (ausrichtung == 1)
            return toInt32(left + (width - g.stringWidth(line)) / 2.0);
        if (ausrichtung == 2)
            return left + width - g.stringWidth(line);
        return left;
    };
    const qint32 descent = g.textDescent();
    for (const auto& line : strophe.lines) {
        MEnhancedDrawString::drawTextLine(g, line.text, startOf(line.text),
                                          bandTop + lineHeight - descent, rahmen, rahmenfarbe);
        bandTop += lineHeight;
    }
    if (!preview)
        return;
    // A strophe size of 50 with VorschauSize 70 gives 35. The size has to change before the
    // heights below and startOf are used for preview lines.
    g.setTextSize(qRound(g.textSize() * (VorschauSize / 100.0)));
    g.setForeColor(VorschauFarbe);
    const qint32 previewHeight = g.textHeight();
    const qint32 previewDescent = g.textDescent();
    // The first preview line takes the band of one strophe line kept free for it, the others
    // bands of their own height; a line is drawn only when its whole band lies within the
    // height limit.
    qint32 bandBottom = bandTop + lineHeight;
    auto fits = [&](qint32 bottom) { return bottom - top <= heightLimit; };
    const auto& lines = next->lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!fits(bandBottom))
            break;
        QString text = lines[i].text;
        // Taken before the dots are added, so they don't shift the line.
        const qint32 start = startOf(text);
        if (i + 1 < lines.size() && !fits(bandBottom + previewHeight))
            text += QStringLiteral(" ...");
        MEnhancedDrawString::drawTextLine(g, text, start, bandBottom - previewDescent,
                                          VorschauRahmen, VorschauRahmenFarbe);
        bandBottom += previewHeight;
    }
}

// The values carry no names, so their order is part of the key. Objects that differ only in
// something left out here, such as the text or useOwnStyle, get equal keys.
void cSOneStyleText::writeDrawKey(QDataStream& s) const {
    s << font << size << bold << italic << underline << farbe << ausrichtung << vertikaleAusrichtung
      << dontUseAutoSize << VorschauAktiv << VorschauFarbe << VorschauSize << rahmen << rahmenfarbe
      << VorschauRahmen << VorschauRahmenFarbe << x << y << realwidth << realheight;
}

bool cSOneStyleText::resized() {
    return resized(PainterTextGraphics::lineHeight(styleFont(size), size));
}

bool cSOneStyleText::resized(qint32 lineHeight) {
    // realheight counts as a percentage of 768 here. A height of 10 is 76.8 pixels; a line height
    // of 96 raises it to 96 / 768 × 100 = 12.5. A box that is high enough is never made smaller.
    if (realheight / 100.0 * 768.0 < lineHeight) {
        realheight = lineHeight / 768.0 * 100.0;
        return true;
    }
    return false;
}

// A negative value flips the box over its top edge: with y at 50, a value of -20 leaves y at 30
// and the height at 20, so the old top becomes the bottom and no negative height is stored.
void cSOneStyleText::setHeight(double value) {
    if (value >= 0) {
        realheight = value;
    } else {
        y += value;
        realheight = -value;
    }
}

void cSOneStyleText::setWidth(double value) {
    if (value >= 0) {
        realwidth = value;
    } else {
        // The same flip over the left edge: x at 40 and a value of -15 give x 25 and width 15.
        x += value;
        realwidth = -value;
    }
}

void cSOneStyleText::cpOneStyleText(cSOneStyleText& dest) const {
    dest.ausrichtung = ausrichtung;
    dest.bold = bold;
    dest.farbe = farbe;
    dest.font = font;
    dest.vertikaleAusrichtung = vertikaleAusrichtung;
    dest.italic = italic;
    dest.size = size;
    dest.underline = underline;
    dest.useOwnStyle = useOwnStyle;
    dest.dontUseAutoSize = dontUseAutoSize;
    dest.VorschauFarbe = VorschauFarbe;
    dest.VorschauAktiv = VorschauAktiv;
    dest.VorschauSize = VorschauSize;
    dest.rahmen = rahmen;
    dest.rahmenfarbe = rahmenfarbe;
    dest.VorschauRahmen = VorschauRahmen;
    dest.VorschauRahmenFarbe = VorschauRahmenFarbe;
    // Geometry goes over as well, so the temporary style in drawShow carries this object's box;
    // the title ignores it and draws in its own.
    cpObject(dest);
}

bool cSOneStyleText::canAutoSize() {
    return false;
}

qint32 cSOneStyleText::getbestFontSize(const QString& text, const cSvVariable* box, double fx,
                                       double fy, qint32 lineCount, bool& heightReduced) {
    // Both checks stand in the static overload too; here they come before the box is dereferenced
    // and an image is made for nothing.
    if (!box)
        return -1;
    if (text.isEmpty())
        return 1;
    // Only gives the painter a device to measure with. It is declared before the painter so that
    // it outlives it, as a QPainter must end before its device is destroyed.
    QImage scratch(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    box->setPlainDrawSettings(p);
    PainterTextGraphics g(p);
    return getbestFontSize(text, box, fx, fy, lineCount, heightReduced, g, FitLimits::fromPrefs());
}

qint32 cSOneStyleText::getbestFontSize(const QString& text, const cSvVariable* box, double fx,
                                       double fy, qint32 lineCount, bool& heightReduced,
                                       TextGraphics& scratch, const FitLimits& limits) {
    if (!box)
        return -1;
    if (text.isEmpty())
        return 1;
    // Target pixels per reference pixel, taken from the width of the box: a box 80 wide with fx
    // 10.24 covers 819.2 pixels, which gives 0.8.
    const double factor = box->width() * fx / 1024.0;
    const qint32 boxHeight = toInt32(box->height() * fy);
    return fitFontSize(scratch, text, box->size, factor, boxHeight, lineCount, limits,
                       heightReduced);
}

cSObjectPtr cSOneStyleText::copy() {
    auto o = std::make_shared<cSOneStyleText>();
    cpOneStyleText(*o);
    return o;
}

QString cSOneStyleText::save(const QString& file) {
    using XmlBlock::line;
    const auto num = [](qint32 v) { return QString::number(v); };
    QString s = QStringLiteral("<csonestyletext>") + XmlBlock::lineEnd;
    s += line(QStringLiteral("ausrichtung"), num(ausrichtung));
    s += line(QStringLiteral("vertikaleausrichtung"), num(vertikaleAusrichtung));
    s += line(QStringLiteral("size"), num(size));
    s += line(QStringLiteral("bold"), Constant::b2s(bold));
    s += line(QStringLiteral("italic"), Constant::b2s(italic));
    s += line(QStringLiteral("underline"), Constant::b2s(underline));
    s += line(QStringLiteral("farbe"), Constant::convertColor2String(farbe));
    // Base64 keeps markup characters in the name out of the XML; open undoes both steps in reverse
    // order.
    s += line(QStringLiteral("font"), XmlBlock::base64Lines(font.toUtf8()));
    s += line(QStringLiteral("useownstyle"), Constant::b2s(useOwnStyle));
    s += line(QStringLiteral("dontuseautosize"), Constant::b2s(dontUseAutoSize));
    s += line(QStringLiteral("vorschauaktiv"), Constant::b2s(VorschauAktiv));
    s += line(QStringLiteral("vorschaufarbe"), Constant::convertColor2String(VorschauFarbe));
    s += line(QStringLiteral("vorschausize"), num(VorschauSize));
    s += line(QStringLiteral("rahmen"), num(rahmen));
    s += line(QStringLiteral("rahmenfarbe"), Constant::convertColor2String(rahmenfarbe));
    s += line(QStringLiteral("vorschaurahmen"), num(VorschauRahmen));
    s += line(QStringLiteral("vorschaurahmenfarbe"),
              Constant::convertColor2String(VorschauRahmenFarbe));
    s += cSObject::save(file);
    // Children that open didn't recognise are written back inside the block, so loading and saving
    // keeps them.
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csonestyletext>") + XmlBlock::lineEnd;
    return s;
}

void cSOneStyleText::open(QDomElement node, const QString& file) {
    using namespace TextBlockValues;
    if (!isBlock(node, QStringLiteral("csonestyletext")))
        return;
    // The lambda returns true for a child it knows; false leaves the child to be kept in xmladd. A
    // known child without content also counts as handled and leaves its field as it was.
    consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("csobject")) {
                cSObject::open(e, file);
                return true;
            }
            struct IntField {
                const char* name;
                qint32* field;
            };
            // The names must match those save writes. A field missing from these tables would end
            // up in xmladd and be written a second time beside save's own line.
            const IntField ints[] = {{"ausrichtung", &ausrichtung},
                                     {"vertikaleausrichtung", &vertikaleAusrichtung},
                                     {"size", &size},
                                     {"vorschausize", &VorschauSize},
                                     {"rahmen", &rahmen},
                                     {"vorschaurahmen", &VorschauRahmen}};
            struct BoolField {
                const char* name;
                bool* field;
            };
            const BoolField bools[] = {{"bold", &bold},
                                       {"italic", &italic},
                                       {"underline", &underline},
                                       {"useownstyle", &useOwnStyle},
                                       {"dontuseautosize", &dontUseAutoSize},
                                       {"vorschauaktiv", &VorschauAktiv}};
            struct ColorField {
                const char* name;
                QColor* field;
            };
            const ColorField colors[] = {{"farbe", &farbe},
                                         {"vorschaufarbe", &VorschauFarbe},
                                         {"rahmenfarbe", &rahmenfarbe},
                                         {"vorschaurahmenfarbe", &VorschauRahmenFarbe}};
            const bool has = XmlBlock::hasContent(e);
            for (const auto& f : ints)
                if (name == QLatin1String(f.name)) {
                    if (has)
                        *f.field = readInt(e);
                    return true;
                }
            for (const auto& f : bools)
                if (name == QLatin1String(f.name)) {
                    if (has)
                        *f.field = readBool(e);
                    return true;
                }
            for (const auto& f : colors)
                if (name == QLatin1String(f.name)) {
                    if (has)
                        *f.field = readColor(e);
                    return true;
                }
            if (name == QLatin1String("font")) {
                if (has)
                    font = QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(e)));
                return true;
            }
            if (name == QLatin1String("horizausrichtung")) {
                // The order of the children matters: a nonzero value read before this one stays,
                // and a later `vertikaleausrichtung` with content overwrites it. save writes the
                // result under that name only.
                if (has && vertikaleAusrichtung == 0)
                    vertikaleAusrichtung = readInt(e);
                return true;
            }
            return false;
        },
        xmladd);
}
