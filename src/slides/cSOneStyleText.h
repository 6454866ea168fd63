#pragma once
// The slide object with one text style: font, size, bold, italic, underline, colour,
// horizontal and vertical alignment, an outline around the letters, and the style of the
// next-strophe preview that song foils draw under the current strophe. Base of every text
// object: song rares, template placeholders, free texts and countdowns.
//
// Sizes are pixel sizes for a reference output 1024 pixels wide (1024 × 768); drawing scales
// them by the target width / 1024, fraction dropped; a size below 1 draws at 1 px.
// Alignment: `ausrichtung` 0 left, 1 centred, 2 right; `vertikaleAusrichtung` 0 top,
// 1 golden section (0.33333 of the free space above the text), 2 middle, 3 bottom.
//
// XML: the `csonestyletext` block, nesting the `csobject` block:
//   <csonestyletext>
//   <ausrichtung>1</ausrichtung>
//   <vertikaleausrichtung>2</vertikaleausrichtung>
//   <size>50</size>
//   <bold>1</bold>  <italic>0</italic>  <underline>0</underline>     (one per line)
//   <farbe>255,255,255</farbe>
//   <font>VmVyZGFuYQ==</font>                 (Base64 of the UTF-8 name, 76 chars a line)
//   <useownstyle>0</useownstyle>
//   <dontuseautosize>0</dontuseautosize>
//   <vorschauaktiv>1</vorschauaktiv>
//   <vorschaufarbe>128,128,128</vorschaufarbe>
//   <vorschausize>70</vorschausize>
//   <rahmen>0</rahmen>
//   <rahmenfarbe>0,0,0</rahmenfarbe>
//   <vorschaurahmen>0</vorschaurahmen>
//   <vorschaurahmenfarbe>0,0,0</vorschaurahmenfarbe>
//   <csobject> ... </csobject>
//   ...kept unknown children, one per line...
//   </csonestyletext>
// The reader also takes `horizausrichtung` as the vertical alignment while that is still 0.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

#include "slides/BestFontSize.h"
#include "slides/cSObject.h"

class QDataStream;
class QPainter;
class TextGraphics;
class csLiedStrophenLayout;
class cSvVariable;
class cSOneStyleText;
using cSOneStyleTextPtr = std::shared_ptr<cSOneStyleText>;

class cSOneStyleText : public cSObject {
public:
    // Sets the preview defaults (on, grey, 70 %); everything else starts zero, false, empty
    // or black.
    cSOneStyleText();

    QString font;
    qint32 size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor farbe = Qt::black;
    qint32 ausrichtung = 0;
    qint32 vertikaleAusrichtung = 0;
    // Unknown children of the `csonestyletext` element (apart from the base's own list).
    QStringList xmladd;
    // Drawn into a template box: false in the box's style, true in the object's own.
    bool useOwnStyle = false;
    // Best fit off for the boxes that support it.
    bool dontUseAutoSize = false;
    bool VorschauAktiv = true;
    QColor VorschauFarbe = QColor(128, 128, 128);
    qint32 VorschauSize = 70; // per cent of the strophe's size
    qint32 rahmen = 0;        // outline in target pixels; 0 or less: none
    QColor rahmenfarbe = Qt::black;
    qint32 VorschauRahmen = 0;
    QColor VorschauRahmenFarbe = Qt::black;

    using cSObject::draw;
    using cSObject::drawPreview;

    // The style into a painter: font, styles, size × device width / 1024 as pixel size,
    // colour as pen. A painter without a device throws NilObjectException.
    void setDrawSettings(QPainter& g) const;
    // The same with the unscaled size, for measuring at reference sizes.
    void setPlainDrawSettings(QPainter& g) const;
    // The font of the style at a pixel size (at least 1).
    QFont styleFont(qint32 pixels) const;
    // The scaled size for a target of this width in pixels.
    qint32 scaledSize(qint32 targetWidth) const;

    // The text the object shows on a display (none: the editors); "OneStyleText" here.
    virtual QString getText(cDisplay* d);

    // The text in the object's own box and style; nothing for an empty text.
    void drawPreview(cDisplay& d, double fx, double fy, const QString& text);
    void draw(cDisplay& d, double fx, double fy, const QString& text);
    // The text in the object's own box with another object's style (font, size, colour,
    // alignments); the outline stays this object's. Without a style: own style.
    void drawPreview(cDisplay& d, double fx, double fy, const QString& text,
                     const cSOneStyleText* style);
    void draw(cDisplay& d, double fx, double fy, const QString& text, const cSOneStyleText* style);
    // The text in the object's own box and style at a pixel size the caller scaled.
    void draw(cDisplay& d, double fx, double fy, const QString& text, qint32 fontSize);
    // One laid-out strophe at a pixel size in the object's box, with the next strophe's first
    // lines as a smaller preview below it when the parameters and VorschauAktiv ask for it;
    // preview lines whose band ends more than `heightLimit` pixels below the box top are left
    // out, the last one drawn ending in " ..." when more would follow. Every line stands the
    // font's descent above the lower edge of its band, so descenders stay inside the block.
    void draw(cDisplay& d, double fx, double fy, const csLiedStrophenLayout* strophe,
              qint32 fontSize, const csLiedStrophenLayout* next, qint32 heightLimit,
              const cShowDrawParams* params);
    // The strophe draw on any text surface (the painter path measures with the real font).
    void drawStrophe(TextGraphics& g, double fx, double fy, const csLiedStrophenLayout& strophe,
                     qint32 fontSize, const csLiedStrophenLayout* next, qint32 heightLimit,
                     const cShowDrawParams* params) const;

    // Everything of the object that its text drawing depends on (style, preview settings,
    // outline, box), for keys of drawn text layers.
    void writeDrawKey(QDataStream& s) const;

    // Keeps the box at least one reference line high; true when it changed the height.
    bool resized();
    // The same for a given line height in reference pixels.
    bool resized(qint32 lineHeight);

    // Copies the style, then the geometry and name (no kept XML) into dest.
    void cpOneStyleText(cSOneStyleText& dest) const;

    // Whether the best-fit font size applies to the object (title and content boxes).
    virtual bool canAutoSize();

    // The best-fit reference size of `text` in `box` (see BestFontSize.h) with the limits of
    // the preferences: -1 without a box; 1 for an empty text (which draws nothing), with
    // heightReduced unchanged. The caller draws at the result × box pixel width / 1024.
    qint32 getbestFontSize(const QString& text, const cSvVariable* box, double fx, double fy,
                           qint32 lineCount, bool& heightReduced);
    // The same measuring on `scratch` with the given limits.
    static qint32 getbestFontSize(const QString& text, const cSvVariable* box, double fx, double fy,
                                  qint32 lineCount, bool& heightReduced, TextGraphics& scratch,
                                  const FitLimits& limits);

    cSObjectPtr copy() override;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

protected:
    void drawObject(cDisplay& d, double fx, double fy) override;
    void drawObjectPreview(cDisplay& d, double fx, double fy) override;
    bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override;
    void setHeight(double value) override;
    void setWidth(double value) override;

private:
    void drawInBox(QPainter& g, double fx, double fy, const QString& text,
                   const cSOneStyleText& style) const;
};
