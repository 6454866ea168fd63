#pragma once
// A slide object showing one picture of the picture library (an entry shared with the library,
// backgrounds and other objects; a copy shares it too).
//
// Drawn two ways:
// - in its own box (the plain draw): fitted by the scaling flags and centred; this is how a
//   template draws a picture lying on it and how a background draws its picture;
// - into a template box (the show draw), when it is the content of a show item: the picture
//   fills a content placeholder's box, its name goes into a title placeholder; its own box
//   plays no part then.
//
// Fitting into a box of W × H pixels, picture pw × ph:
//   proportional: s = min(W/pw, H/ph); !scalebig: s = max(s, 1); !scalesmall: s = min(s, 1);
//                 drawn round(pw·s) × round(ph·s)
//   otherwise:    the same per axis with W/pw and H/ph (both flags: stretched over the box)
// then centred, the offset's fraction dropped. Without an entry the not-found picture is drawn
// at natural size at the box's top-left corner. `alignh`/`alignv` are carried, never read.
//
// XML:
//   <cspicture>
//   <alignh>0</alignh>
//   <alignv>0</alignv>
//   <scalebig>1</scalebig>
//   <scalesmall>1</scalesmall>
//   <scaleproportional>0</scaleproportional>
//   <pict>                         (not for a picture-folder slide show, nor without an entry)
//   <cpicture> ... </cpicture>
//   </pict>
//   <csobject> ... </csobject>
//   ...kept unknown children, one per line...
//   </cspicture>

#include <QRect>

#include "display/cPicture.h"
#include "slides/cSObject.h"

class QPainter;
class cSPicture;
using cSPicturePtr = std::shared_ptr<cSPicture>;

class cSPicture : public cSObject {
public:
    bool scalesmall = true;
    bool scalebig = true;
    qint32 alignh = 0;
    qint32 alignv = 0;
    cPicturePtr p;
    bool scaleproportional = false;
    // Unknown children of the `cspicture` element.
    QStringList xmladd;

    QString gibName() override;
    cSObjectPtr copy() override;
    // Copies the alignments, the same entry, the scaling flags, geometry and name; no kept XML.
    void cpSPicture(cSPicture& dst) const;
    qint32 gibAnzahlFolien() override;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

    // Where a picture of pw × ph lands in the box (L, T, W, H) under these flags. An empty
    // rectangle when nothing can be drawn (a picture or box without extent).
    static QRect fitRect(double L, double T, double W, double H, int pw, int ph,
                         bool scaleproportional, bool scalebig, bool scalesmall);

protected:
    void drawObject(cDisplay& d, double fx, double fy) override;
    bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override;
    // Whether the block holds the picture entry; a picture-folder slide show keeps none.
    virtual bool savesPictElement() const { return true; }

    // Draws the entry fitted into the pixel box, or the not-found picture at its corner when
    // there is no entry. True when the entry's picture was drawn.
    bool drawInto(QPainter& g, double L, double T, double W, double H);
};
