#pragma once
// The object container that the layout canvas shows and edits: an ordered list of slide
// objects, index 0 drawn first (at the bottom), the last index drawn last (on top). A layout
// template offers its own objects; a show item offers those of its own layout, never its
// content objects, so editing an item on the canvas moves the boxes of its own layout.
//
// The canvas binds a container with cleanup() on the previous one and beginDisplay() on the
// new one, paints it with drawPreview(), hit-tests from ubdObject() down to 0 and changes the
// layer order by removeObject() followed by insertObject() or appendObject().

#include <QtGlobal>
#include <memory>

class cDisplay;
class cSObject;
class cSVorlage;

class cSEditableContainer {
public:
    virtual ~cSEditableContainer();

    // Draws the container as a preview. fx and fy are the pixels of one per cent of the
    // target's width and height; `showTemplate` applies when the container has no layout of
    // its own; drawObjects false draws the background alone.
    virtual void drawPreview(cDisplay& d, double fx, double fy, cSVorlage* showTemplate,
                             qint32 step, bool drawObjects) = 0;
    // The index of the last object; -1 when there is none.
    virtual qint32 ubdObject() = 0;
    virtual std::shared_ptr<cSObject> theObject(qint32 index) = 0;
    // Puts `object` in place of the object at `index`.
    virtual void theObject(qint32 index, std::shared_ptr<cSObject> object) = 0;
    virtual void appendObject(std::shared_ptr<cSObject> object) = 0;
    virtual void removeObject(qint32 index) = 0;
    // Puts `object` before the one now at `index` (index = count appends).
    virtual void insertObject(qint32 index, std::shared_ptr<cSObject> object) = 0;
    // The container comes on the display / leaves it.
    virtual void beginDisplay(cDisplay& d, cSVorlage* showTemplate) = 0;
    virtual void cleanup(cDisplay& d) = 0;
};
