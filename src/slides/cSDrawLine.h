#pragma once
// A straight line of a layout from (x, y) to (x + width, y + height) in per cent of the
// output; a negative width or height makes it run left or up, so its size setters keep the
// sign. Drawn in `colorLine` with a pen of at least 1 pixel, also at thickness 0.
//
// XML:
//   <csdrawline>
//   <csdrawobject> ... </csdrawobject>
//   ...kept unknown children, one per line...
//   </csdrawline>

#include "slides/cSDrawObject.h"

class cSDrawLine : public cSDrawObject {
public:
    // Unknown children of the `csdrawline` element.
    QStringList xmlAdd;

    cSObjectPtr copy() override;
    void cpLine(cSDrawLine& dst) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

protected:
    void drawObject(cDisplay& d, double fx, double fy) override;
    void drawObjectPreview(cDisplay& d, double fx, double fy) override;
};
