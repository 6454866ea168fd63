#pragma once
// The copyright box of a layout template: a song rare writes its song's copyright text into
// it, in the box's style at the box's own size, while the box's display time allows (see
// DisplayTime.h; a new box is never shown). Other content leaves it empty. Drawn on its own
// it shows the word "Copyright".
//
// XML:
//   <cscopyright>
//   <einblendezeit>5</einblendezeit>
//   <csvvariable> ... </csvvariable>
//   ...kept unknown children, one per line...
//   </cscopyright>

#include "slides/cSvVariable.h"

class cSCopyright : public cSvVariable {
public:
    qint32 einblendezeit = 0;
    // Unknown children of the `cscopyright` element.
    QStringList xmladd;

    QString getText(cDisplay* d) override;
    cSObjectPtr copy() override;
    void cpCopyright(cSCopyright& target) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;
    void beginDisplay(cDisplay& d) override;
    bool isCurrentlyVisible(qint32 step, qint32 shownSeconds, qint32 lastStep) override;
};

using cSCopyrightPtr = std::shared_ptr<cSCopyright>;
