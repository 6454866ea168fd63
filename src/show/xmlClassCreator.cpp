/*
 * Turns the child nodes of an XML element into slide objects by looking up each tag name in a
 * static table of names and maker functions. readObjects drives the work: it takes the first
 * child, asks getCSObject for an empty object, lets that object read the element and then removes
 * the child. A child that yields no object is saved as text through nodeXml, unless it is only
 * blank text.
 */
#include "show/xmlClassCreator.h"

#include <QTextStream>
#include <functional>

#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSObject.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"

namespace xmlClassCreator {

namespace {

struct Row {
    const char* name;
    std::function<cSObjectPtr()> make;
};

template <typename T> cSObjectPtr make() {
    return std::make_shared<T>();
}

// Compared in this order; the first match decides.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        // clang-format off
        {"cscopyright", make<cSCopyright>},
        {"csvorlcontent", make<cSVorlContent>},
        {"cstitle", make<cSTitle>},
        {"csbook", make<cSBook>},
        {"cLiedfolie", make<cSLiedFolie>},
        {"cspicture", make<cSPicture>},
        {"cspictfolder", make<csPictFolder>},
        {"cstext", make<cSText>},
        {"csdrawline", make<cSDrawLine>},
        {"csdrawrect", make<csDrawRect>},
        {"csdrawoval", make<csDrawOval>},
        {"csmovie", make<cSMovieFolie>},
        {"csfileitem", make<csFileItem>},
        {"ccountdown", make<cSCountdown>},
        // clang-format on
    };
    return rows;
}

// An indent of -1 makes QDom add no line breaks or indentation of its own to the kept text.
QString nodeXml(const QDomNode& node) {
    QString out;
    QTextStream stream(&out);
    node.save(stream, -1);
    return out.trimmed();
}

} // namespace

cSObjectPtr getCSObject(const QString& name) {
    for (const Row& row : table())
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.make();
    return {};
}

// The element comes by value, but QDom handles share their node, so the caller's tree loses these
// children too.
void readObjects(QDomElement objectsElement, const QString& file, QList<cSObjectPtr>& objects,
                 QStringList& kept) {
    while (objectsElement.hasChildNodes()) {
        QDomNode child = objectsElement.firstChild();
        const QDomElement e = child.toElement();
        cSObjectPtr object = e.isNull() ? cSObjectPtr() : getCSObject(e.tagName());
        if (object) {
            object->open(e, file);
            objects.append(object);
        } else if (!child.isText() || !child.nodeValue().trimmed().isEmpty()) {
            // Blank text between elements is dropped here; unknown elements, comments and text
            // with content are kept.
            kept.append(nodeXml(child));
        }
        // The loop ends only because of this removal, as it takes the first child again each time.
        // It follows open, which still reads the node in its place in the tree.
        objectsElement.removeChild(child);
    }
}

} // namespace xmlClassCreator
