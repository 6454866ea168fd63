/*
 * Reads the values in a text object's XML block and takes the block apart. The readers get an
 * element's text and convert it, numbers by way of toInt32. consume hands elements to the caller's
 * handler and keeps as XML whatever the handler refuses, so content unknown to the reader is not
 * lost.
 */
#include "slides/TextBlockValues.h"

#include <QTextStream>
#include <cmath>
#include <limits>

#include "display/XmlBlock.h"
#include "shell/Constant.h"

namespace TextBlockValues {

qint32 toInt32(double value) {
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    // Clamping comes before the cast, which is undefined out of range: -5e9 becomes -2147483648,
    // 50.9 becomes 50.
    if (t >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (t <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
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

bool isBlock(const QDomElement& node, const QString& name) {
    return !node.isNull() && node.tagName().compare(name, Qt::CaseInsensitive) == 0;
}

void consume(QDomElement node,
             const std::function<bool(const QString&, const QDomElement&)>& handle,
             QStringList& xmladd) {
    while (node.hasChildNodes()) {
        QDomNode child = node.firstChild();
        const QDomElement e = child.toElement();
        if (!e.isNull()) {
            if (!handle(e.tagName().toLower(), e))
                xmladd.append(XmlBlock::elementXml(e));
        } else if (child.isText() && !child.nodeValue().trimmed().isEmpty()) {
            // Loose text is saved as a node, not copied by value, so a character such as & stays
            // escaped in the kept XML.
            QString out;
            QTextStream stream(&out);
            child.save(stream, -1);
            xmladd.append(out.trimmed());
        }
        // Without this removal firstChild would return the same node for ever.
        node.removeChild(child);
    }
}

} // namespace TextBlockValues
