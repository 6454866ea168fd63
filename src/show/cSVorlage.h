#pragma once
// A layout template: slide objects over a background, a default font name and what an empty
// rare shows. It is a show's template (every item without a layout of its own is drawn over
// it, its placeholders filled from the item's content), the own layout of one show item, and
// the container the layout canvas edits.
//
// The template owns its objects and its background; copy() copies both deeply.
//
// XML: the `csvorlage` block, inside the show file's `vorlage` element and inside the block
// of an item with a layout of its own:
//   <csvorlage>
//   <csbackground> ... </csbackground>          (always)
//   <defaultfont>VmVyZGFuYQ==</defaultfont>     (Base64 of the UTF-8 name, one line)
//   <stdleerefolie>0</stdleerefolie>
//   <objects>
//   <cstitle> ... </cstitle>                    (each object's own block, in list order)
//   ...kept unknown object elements, one per line...
//   </objects>
//   ...kept unknown children of csvorlage, one per line...
//   </csvorlage>
// Kept elements are written after the recognised ones whatever their place in the file read.

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "show/cSEditableContainer.h"

class csBackground;
class cSObject;
class cSVorlage;
using cSVorlagePtr = std::shared_ptr<cSVorlage>;

class cSVorlage : public cSEditableContainer {
public:
    // Gives the template its background (black, no picture).
    cSVorlage();

    // Drawing order: index 0 first.
    QList<std::shared_ptr<cSObject>> objects;
    QString DefaultFont;
    std::shared_ptr<csBackground> back;
    // Unknown children of `csvorlage`, each as its XML text.
    QStringList xmladd;
    // Unknown children of `objects`, each as its XML text.
    QStringList xmlAddObjects;
    // What an empty rare shows when this is a show's template: 0 as the preferences say,
    // 1 the template without content, 2 a black rare, 3 the logo rare.
    qint32 StdLeereFolie = 0;

    // cSEditableContainer. theObject and insertObject throw OutOfBoundsException for an index
    // outside the list; removeObject ignores one.
    void drawPreview(cDisplay& d, double fx, double fy, cSVorlage* showTemplate, qint32 step,
                     bool drawObjects) override;
    qint32 ubdObject() override;
    std::shared_ptr<cSObject> theObject(qint32 index) override;
    void theObject(qint32 index, std::shared_ptr<cSObject> object) override;
    void appendObject(std::shared_ptr<cSObject> object) override;
    void removeObject(qint32 index) override;
    void insertObject(qint32 index, std::shared_ptr<cSObject> object) override;
    // A template has no timed behaviour: both do nothing.
    void beginDisplay(cDisplay& d, cSVorlage* showTemplate) override;
    void cleanup(cDisplay& d) override;

    void ObjectResized(cSObject* object);

    // Appends the four placeholders of a new template: title, song book, copyright, content.
    void neu();
    // Rebuilds the template as built-in layout 1 (content), 2 (copyright and content),
    // 3 (copyright, title, content) or 4 (copyright, title, song book, content); other kinds
    // give 2. Background, empty-rare mode and kept XML stay.
    void openCLStandardVorlage(qint32 kind, const QString& font);
    // One area of built-in layout 4 in the font, as a new object: the copyright line, the
    // title band, the song-book box or the content box.
    enum class StandardArea { Copyright, Title, Book, Content };
    static std::shared_ptr<cSObject> standardArea(StandardArea area, const QString& font);

    // A deep copy without the kept XML.
    cSVorlagePtr copy() const;

    // The block; `file` is the show file being written, handed to the nested writers.
    QString save(const QString& file) const;
    // Parses the text and reads its root element. Text that is not XML throws XmlException
    // with the parser's message; the template keeps what it held.
    void open(const QString& text, const QString& file);
    // Reads a `csvorlage` element (name compared without regard to case; another name does
    // nothing), consuming its children. Nothing is cleared first.
    void open(QDomElement node, const QString& file);
};
