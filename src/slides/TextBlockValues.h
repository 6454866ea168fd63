#pragma once
// Value forms of the text objects' XML blocks and their shared reading loop.
//   number  "50", "-3"; read as the number the text begins with, fraction dropped, 0 when
//           there is none, clamped to the 32-bit range
//   boolean "1" / "0"; read as true exactly when the text begins with the digit 1
//   colour  "128,128,128"; red, green, blue, a missing piece is 0
// An element without content leaves its field unchanged.

#include <QColor>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <functional>

namespace TextBlockValues {

qint32 toInt32(double value);
qint32 readInt(const QDomElement& element);
bool readBool(const QDomElement& element);
QColor readColor(const QDomElement& element);

// Whether `node` is set and named `name` (letter case not compared).
bool isBlock(const QDomElement& node, const QString& name);

// Takes the children of `node` one by one from the front and removes each; `handle` gets
// every element child by its lower-case name and returns false for a name it does not know.
// Unknown elements, and text that is not blank, are appended to `xmladd` as XML text.
void consume(QDomElement node,
             const std::function<bool(const QString&, const QDomElement&)>& handle,
             QStringList& xmladd);

} // namespace TextBlockValues
