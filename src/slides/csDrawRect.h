#pragma once
// A rectangle of a layout: filled with `colorFill` when `fill`, outlined in `colorLine` when
// `linethickness` is above 0 (the outline lies inside the box), corners rounded by
// `rundeecken`. Its size setters keep the size non-negative: a negative width moves the left
// edge left by that amount and stores its absolute value (a dragged edge flips the box).
//
// XML:
//   <csdrawrect>
//   <csdrawobject> ... </csdrawobject>
//   ...kept unknown children, one per line...
//   </csdrawrect>

#include "slides/cSDrawObject.h"

class csDrawRect : public cSDrawObject {
public:
    // Unknown children of the `csdrawrect` element.
    QStringList xmladd;

    cSObjectPtr copy() override;
    void cpRect(csDrawRect& dst) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

protected:
    void drawObject(cDisplay& d, double fx, double fy) override;
    void drawObjectPreview(cDisplay& d, double fx, double fy) override;
    void setHeight(double value) override;
    void setWidth(double value) override;
};
