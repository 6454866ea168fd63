#pragma once
// How the picture objects tell the placeholders of a layout template apart: a title box takes
// a name as text, a content box takes the picture. A subclass of either counts as one.

class cDisplay;
class cSObject;
class QString;

namespace TemplateBoxes {

bool isTitleBox(const cSObject* box);
bool isContentBox(const cSObject* box);
// Lets a title box draw the text in its own box and style; nothing for any other box.
void drawTitleText(cSObject* box, cDisplay& d, double fx, double fy, const QString& text);

} // namespace TemplateBoxes
