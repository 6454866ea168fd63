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

class cSVorlContent : public cSvVariable {
public:
    // Unknown children of the `csvorlcontent` element.
    QStringList xmladd;

    QString getText(cDisplay* d) override;
    bool canAutoSize() override;
    cSObjectPtr copy() override;
    void cpVorlContent(cSVorlContent& target) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;
};
