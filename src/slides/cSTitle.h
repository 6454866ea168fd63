#pragma once
// The title box of a layout template: a song rare writes the song's title into it (all
// titles joined by " / " with `alleTitel`, else the first), a text foil or a countdown its
// name. Drawn on its own it shows the word "Titel". Whatever size a title arrives with (the
// box's own, a fitted one, a text object's own style), its line is drawn no taller than the
// box: the size is lowered until one line height fits the box height.
//
// XML:
//   <cstitle>
//   <alletitel>0</alletitel>
//   <csvvariable> ... </csvvariable>
//   ...kept unknown children, one per line...
//   </cstitle>

#include "slides/cSvVariable.h"

class cSTitle : public cSvVariable {
public:
    bool alleTitel = false;
    // Unknown children of the `cstitle` element.
    QStringList xmladd;

    QString getText(cDisplay* d) override;
    bool canAutoSize() override;
    cSObjectPtr copy() override;
    void cpTitle(cSTitle& target) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;
};
