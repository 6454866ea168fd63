#pragma once
// The base class of every slide object (pictures, picture-folder slide shows, movies, linked
// files, shapes, texts, song foils, countdowns, template placeholders). Show items and layout
// templates hold ordered lists of them and draw, count, name, copy and store them through
// this interface.
//
// Geometry is in per cent of the output: `x` and `realwidth` of its width, `y` and
// `realheight` of its height. Sizes may be negative (the box then extends left of / above
// the anchor corner (x, y)). Every draw receives fx and fy, the pixels of one per-cent unit of
// the target (its width / 100 and height / 100); the base class itself never draws.
//
// Overriding: the public draw, drawPreview, height(v) and width(v) forms are not virtual;
// subclasses override the distinctly named hooks (drawObject, drawObjectPreview, drawShow,
// drawShowPreview, setHeight, setWidth), so no subclass ever hides an overload.
//
// XML: the `csobject` block, always the innermost block of a slide object:
//   <csobject>
//   <coordx>10</coordx>
//   <coordy>12.5</coordy>
//   <coordrwidth>80</coordrwidth>
//   <coordrheight>-20</coordrheight>
//   <itemname>TmFtZQ==</itemname>        (Base64 of the UTF-8 name, broken every 76 chars)
//   ...kept unknown children, one per line...
//   </csobject>
// A subclass writes its own element, its own fields, then this block (calling
// cSObject::save directly), then its own kept elements (a list of its own: each class level
// keeps the unknown children of its own element), then its closing tag. Its reader hands the
// child named "csobject" to cSObject::open.

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <memory>

class cDisplay;
class cShowDrawParams;
class cSObject;
using cSObjectPtr = std::shared_ptr<cSObject>;

class cSObject {
public:
    virtual ~cSObject();

    double x = 0;
    double y = 0;
    double realwidth = 0;
    double realheight = 0;
    // Unknown children of the `csobject` element, each as its XML text.
    QStringList xmladd;
    QString itemname;

    // The plain draw into the object's own box on d.foreground.
    void draw(cDisplay& d, double fx, double fy) { drawObject(d, fx, fy); }
    // The plain draw as a template preview in the editors.
    void drawPreview(cDisplay& d, double fx, double fy) { drawObjectPreview(d, fx, fy); }
    // The show draw: one step of the object into a template box (a placeholder of the layout
    // template); step is the item's rare number, params say which rare is the object's first.
    // True when something was drawn.
    bool draw(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
              const cShowDrawParams* params) {
        return drawShow(d, fx, fy, box, step, params);
    }
    // The show draw as used for previews.
    bool drawPreview(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                     const cShowDrawParams* params) {
        return drawShowPreview(d, fx, fy, box, step, params);
    }

    // The stored, signed size and its assigning forms.
    double height() const { return realheight; }
    double width() const { return realwidth; }
    void height(double value) { setHeight(value); }
    void width(double value) { setWidth(value); }

    // The normalised box.
    double absx() const;
    double absy() const;
    double absh() const;
    double absw() const;

    // The layout canvas's hit test, in per cent: the corner number 1..4 (1 = (x, y),
    // 2 = (x + w, y), 3 = (x + w, y + h), 4 = (x, y + h); the first match wins), -1 inside the
    // normalised box widened by half the tolerance, 0 elsewhere. All bounds strict.
    virtual qint32 getDragModus(double px, double py, double tolerance);
    // Whether (px, py) lies in the open square of side 2 * tolerance around (cx, cy).
    virtual bool istClickInEcke(double px, double py, double cx, double cy, double tolerance);

    // The name shown in item lists, step lists, printouts and title boxes.
    virtual QString gibName();
    // A new object of the same class with the same content (unknown XML is not copied).
    virtual cSObjectPtr copy();
    // Copies the base fields (realheight, realwidth, x, y, itemname) into dest; not xmladd.
    void cpObject(cSObject& dest) const;
    // How many foils (steps) the object adds to its show item.
    virtual qint32 gibAnzahlFolien();
    // The block of this class; `file` is the show or template file being written.
    virtual QString save(const QString& file);
    // Reads a `csobject` element (name compared without regard to case), consuming its
    // children; anything else leaves the object unchanged.
    virtual void open(QDomElement node, const QString& file);
    // Called when the item begins to be shown; objects store their timing entries here.
    virtual void beginDisplay(cDisplay& d);
    // A song file changed on disk (song rares reload).
    virtual void updateChangedRare(const QString& fileName);
    // The show text-size settings changed.
    virtual void updatedStyle();
    // Appends the object's step names to the item's step list; the base appends its name.
    virtual void appendSchrittListe(QStringList& list);
    // Whether the object shows at this step after `secondsShown` seconds of the item.
    virtual bool isCurrentlyVisible(qint32 step, qint32 secondsShown, qint32 lastStep);

protected:
    virtual void drawObject(cDisplay& d, double fx, double fy);
    virtual void drawObjectPreview(cDisplay& d, double fx, double fy);
    virtual bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                          const cShowDrawParams* params);
    virtual bool drawShowPreview(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                                 const cShowDrawParams* params);
    virtual void setHeight(double value);
    virtual void setWidth(double value);
};
