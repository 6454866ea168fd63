#pragma once
// The common base of the drawn shapes of a layout (cSDrawLine, csDrawRect, csDrawOval): the
// line and fill colours, the fill and line switches, the line thickness and the corner
// rounding. It draws nothing itself and is never made on its own. The item settings pane and
// the template editor read and set the fields directly.
//
// `linethickness` is given per 1024 units of the target width: the pen is
// linethickness × target width / 1024 pixels, fraction dropped, at least 1. `rundeecken` is
// the size of a rectangle's corner ovals in per cent of the output (wide: of its width, high:
// of its height). `line` is stored and carried but no drawing reads it.
//
// XML, nested in each shape's own element:
//   <csdrawobject>
//   <linethickness>2</linethickness>
//   <colorfill>255,0,0</colorfill>
//   <colorline>0,0,0</colorline>
//   <fill>1</fill>
//   <line>0</line>
//   <rundeecken>2.5</rundeecken>
//   <csobject> ... </csobject>
//   ...kept unknown children, one per line...
//   </csdrawobject>

#include <QColor>

#include "slides/cSObject.h"

class QPainter;

class cSDrawObject : public cSObject {
public:
    QColor colorLine = QColor(0, 0, 0);
    QColor colorFill = QColor(0, 0, 0);
    bool fill = false;
    bool line = false;
    qint32 linethickness = 0;
    double rundeecken = 0.0;
    // Unknown children of the `csdrawobject` element.
    QStringList xmladd;

    cSObjectPtr copy() override;
    // Copies the shape settings, geometry and name into dst; no kept XML.
    void cpDrawObject(cSDrawObject& dst) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

protected:
    // A shape's own block: its start tag, this class's block, `kept` and its end tag.
    QString saveShape(const QString& tag, const QStringList& kept, const QString& file);
    // Reads a shape's element named `tag`: its `csdrawobject` child into this object, every
    // other child into `kept`. Another element is left untouched.
    void openShape(QDomElement node, const QString& tag, QStringList& kept, const QString& file);
    // Stores a size that stays non-negative: a negative value moves the origin by it and
    // stores its absolute value.
    static void setSizeFlipping(double value, double& origin, double& size);
    // The box in target pixels: x·fx, y·fy, width·fx, height·fy, each with the fraction
    // dropped, the size with its sign.
    struct PixelBox {
        int L, T, W, H;
    };
    PixelBox pixelBox(double fx, double fy);
    // The pen for this shape on g: linethickness per 1024 of the surface width, at least 1 and
    // at most twice the surface's larger side.
    int penSize(const QPainter& g) const;
    // Every shape draws smoothed; this returns the painter to a 1-pixel pen in the last colour
    // used, no brush and its former smoothing.
    struct DrawState {
        QPainter& g;
        bool smooth;
        QColor last;
        explicit DrawState(QPainter& painter);
        ~DrawState();
        void fillWith(const QColor& colour);
        void outlineWith(const QColor& colour, int pen);
    };
};
