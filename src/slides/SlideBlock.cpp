/*
 * Turns element text into numbers, booleans and colours, and empties an XML block child by child.
 * readInt parses to a double and leaves rounding and range to toInt32. consume works on the live
 * DOM node, so a block can be read only once.
 */
#include "slides/SlideBlock.h"

#include <cmath>
#include <limits>

#include "display/XmlBlock.h"
#include "shell/Constant.h"

namespace SlideBlock {

qint32 toInt32(double value) {
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    // The limits are tested before the cast, which is undefined for a double out of range: 3e9
    // becomes 2147483647, while -3.7 becomes -3.
    if (t <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (t >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(t);
}

qint32 readInt(const QDomElement& element) {
    return toInt32(Constant::val(XmlBlock::text(element)));
}

bool readBool(const QDomElement& element) {
    return Constant::i2b(XmlBlock::text(element));
}

QColor readColor(const QDomElement& element) {
    return Constant::getColorFromString(XmlBlock::text(element));
}

bool isBlock(const QDomElement& element, const QString& name) {
    return !element.isNull() && element.tagName().compare(name, Qt::CaseInsensitive) == 0;
}

void consume(QDomElement node,
             const std::function<bool(const QString&, const QDomElement&)>& handle,
             QStringList& xmladd) {
    while (node.hasChildNodes()) {
        QDomNode child = node.firstChild();
        const QDomElement e = child.toElement();
        if (!e.isNull() && !handle(e.tagName().toLower(), e))
            xmladd.append(XmlBlock::elementXml(e));
        // Removing the child is what moves the loop on; text and comments between elements are
        // dropped here.
        node.removeChild(child);
    }
}

} // namespace SlideBlock
