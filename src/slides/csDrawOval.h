#pragma once
// An ellipse of a layout filling its box: filled with `colorFill` when `fill`, outlined in
// `colorLine` when `linethickness` is above 0 (the outline lies inside the box). Its size
// setters keep the size non-negative, as the rectangle's do.
//
// XML:
//   <csdrawoval>
//   <csdrawobject> ... </csdrawobject>
//   ...kept unknown children, one per line...
//   </csdrawoval>

#include "slides/cSDrawObject.h"

class csDrawOval : public cSDrawObject {
public:
    // Unknown children of the `csdrawoval` element.
    QStringList xmladd;

    cSObjectPtr copy() override;
    void cpOval(csDrawOval& dst) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

protected:
    void drawObject(cDisplay& d, double fx, double fy) override;
    void drawObjectPreview(cDisplay& d, double fx, double fy) override;
    void setHeight(double value) override;
    void setWidth(double value) override;
};
