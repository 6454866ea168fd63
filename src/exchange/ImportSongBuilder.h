#pragma once
// Builds a song from a read import file and the typed lines of the wizard's typing list.
//
// Each typed line (text as read, type code, "slide#line" of its source) gives a title ("1"), a
// song-book entry ("2", split into book and number), copyright text ("3", one line each); every
// line typed other than strophe text (empty or "0") takes its text out of the strophes wherever
// it stands. The switched-on lines of each switched-on slide, cleaned of both ends, make one
// strophe per slide, or all one strophe when a page is not a strophe; equal strophes (letter
// case ignored) are merged into the display order, and the strophe shown most often, at least
// twice, is the refrain "Ref" while the others are numbered from "1".

#include <QList>
#include <QString>

#include "song/cFolie.h"

class myImportParser;

struct ImportTypedLine {
    QString text;   // as read, untrimmed
    QString code;   // the line type code
    QString source; // slide index "#" line index
};

namespace ImportSongBuilder {

// The song of `pbType_Action`; `seiteGleichStrophe` is the check box "Jede Seite in PowerPoint
// entspricht einer Strophe". A source that names no line excludes nothing.
cFoliePtr build(const myImportParser& item, const QList<ImportTypedLine>& lines,
                bool seiteGleichStrophe);

} // namespace ImportSongBuilder
