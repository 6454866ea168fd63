#pragma once
// The content box of a layout template: the area into which a song rare lays out its
// strophes and texts, countdowns, pictures, movies and file names draw; its style is the
// strophe style, and `dontUseAutoSize` decides whether a song gets one fitted size. Drawn on
// its own it shows the word "Inhalt".
//
// XML:
//   <csvorlcontent>
//   <csvvariable> ... </csvvariable>
//   ...kept unknown children, one per line...
//   </csvorlcontent>

#include "slides/cSvVariable.h"
#include "song/ContentBox.h"

class cSVorlContent : public cSvVariable, public ContentBox {
public:
    // Unknown children of the `csvorlcontent` element.
    QStringList xmladd;

    // ContentBox: the song layout reads the width and measures in the box's plain style.
    using cSObject::width;
    double width() const override { return cSObject::width(); }
    void setPlainDrawSettings(QPainter& g) const override {
        cSOneStyleText::setPlainDrawSettings(g);
    }

    QString getText(cDisplay* d) override;
    bool canAutoSize() override;
    cSObjectPtr copy() override;
    void cpVorlContent(cSVorlContent& target) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;
};
