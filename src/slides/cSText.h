#pragma once
// The free text of a text rare: operator-typed text shown as one rare in the content box of
// the item's template (its name in the title box). Line ends are always single LF.
//
// XML:
//   <cstext>
//   <text>SGFsbG8gV2VsdA==</text>            (Base64 of the UTF-8 text, 76 chars a line)
//   <csonestyletext> ... </csonestyletext>
//   ...kept unknown children, one per line...
//   </cstext>

#include "slides/cSOneStyleText.h"

class cSText : public cSOneStyleText {
public:
    // Unknown children of the `cstext` element.
    QStringList xmladd;

    const QString& text() const { return mText; }
    // Stores the text with CR LF and lone CR turned into LF.
    void text(const QString& value);

    QString getText(cDisplay* d) override;
    // The name, or else the first 20 characters of the text with line ends shown as " // ".
    QString gibName() override;
    qint32 gibAnzahlFolien() override;
    cSObjectPtr copy() override;
    void cpText(cSText& dst) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

private:
    QString mText;
};
