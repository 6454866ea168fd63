#pragma once
// Value readers shared by the XML blocks of the picture, picture-folder and shape objects.
//   number  "50", "-3": the number the text begins with, fraction dropped, 0 when there is
//           none, held within the 32-bit range
//   boolean "1" / "0": true exactly when the text begins with the digit 1
//   colour  "128,128,128": red, green, blue; a missing piece is 0
// Callers read an element only when it has content (an empty one leaves the field alone).

#include <QColor>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <functional>

namespace SlideBlock {

qint32 toInt32(double value);
qint32 readInt(const QDomElement& element);
bool readBool(const QDomElement& element);
QColor readColor(const QDomElement& element);
// Whether the element is set and named `name`, letter case not compared.
bool isBlock(const QDomElement& element, const QString& name);
// Takes the children of `node` one by one from the front, removing each: `handle` gets every
// element child with its lower-case name and answers false for a name it does not know; those
// elements are appended to `xmladd` as their XML text. The node is empty afterwards.
void consume(QDomElement node,
             const std::function<bool(const QString&, const QDomElement&)>& handle,
             QStringList& xmladd);

} // namespace SlideBlock
