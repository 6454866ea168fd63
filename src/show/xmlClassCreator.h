#pragma once
// The slide-object factory: the one table from the element name of an object block to a new,
// empty slide object of its class. Show item and template readers call it for every child of
// an `objects` element; a name it does not know is kept by the caller as XML text.

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class cSObject;

namespace xmlClassCreator {

// A new object for the element name (letter case not compared); none for any other name,
// among them the blocks that only stand nested ("csobject", "csonestyletext", "csvvariable",
// "csdrawobject").
std::shared_ptr<cSObject> getCSObject(const QString& name);

// Reads the children of an `objects` element from the front, removing each: the factory's
// objects read their element and are appended to `objects`, any other child goes to `kept`
// as its XML text.
void readObjects(QDomElement objectsElement, const QString& file,
                 QList<std::shared_ptr<cSObject>>& objects, QStringList& kept);

} // namespace xmlClassCreator
