#pragma once
// The background of a show item or a layout template: a colour, or a picture placed by a
// picture object. Drawn first, into the display's background layer. With a picture the colour
// is kept, copied and written but not painted: what the picture leaves uncovered keeps what
// the layer held.
//
// The background owns its picture object; the object shares its picture-library entry.
//
// XML:
//   <csbackground>
//   <backcolor>255,128,0</backcolor>      (always, also with a picture)
//   <pict>                                (only with a picture object)
//   <cspicture> ... </cspicture>
//   </pict>
//   ...kept unknown children, one per line...
//   </csbackground>

#include <QColor>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <memory>

class cDisplay;
class cSPicture;
class csBackground;
using csBackgroundPtr = std::shared_ptr<csBackground>;

class csBackground {
public:
    QColor c = QColor(0, 0, 0);
    std::shared_ptr<cSPicture> pic;
    // Unknown children of the `csbackground` element.
    QStringList xmladd;

    // Paints the background into d.background; fx and fy go to the picture object unchanged.
    void draw(cDisplay& d, double fx, double fy);
    // An independent copy: its own picture object sharing the same entry; no kept XML.
    csBackgroundPtr copy() const;
    QString save(const QString& documentFile) const;
    // Reads a `csbackground` element (consuming its children); fields without an element keep
    // their values. Another element is ignored.
    void open(QDomElement node, const QString& documentFile);
};
