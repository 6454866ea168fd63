#pragma once
// The base of the template placeholders (title, copyright, song-book and content boxes): the
// boxes of a layout template that a show item fills with the content of the rare it shows.
// An object of a template is a placeholder exactly when it is a cSvVariable. Only its
// subclasses are ever made.
//
// XML: the `csvvariable` block, nesting the text style block:
//   <csvvariable>
//   <csonestyletext> ... </csonestyletext>
//   ...kept unknown children, one per line...
//   </csvvariable>

#include "slides/cSOneStyleText.h"

class cSvVariable : public cSOneStyleText {
public:
    // Unknown children of the `csvvariable` element.
    QStringList xmladd;

    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;
    // Copies the text style, geometry and name into dst; no kept XML.
    void cpVariable(cSvVariable& dst) const;
};
