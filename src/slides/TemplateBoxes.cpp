/*
 * Answers no for every box, null included, and draws no title text.
 */
#include "slides/TemplateBoxes.h"

#include <QString>

namespace TemplateBoxes {

bool isTitleBox(const cSObject*) {
    return false;
}

bool isContentBox(const cSObject*) {
    return false;
}

void drawTitleText(cSObject*, cDisplay&, double, double, const QString&) {}

} // namespace TemplateBoxes
