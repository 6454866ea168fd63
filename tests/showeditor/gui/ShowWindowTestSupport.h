#pragma once
// What the show window tests share: a start without remembered window positions, with the show
// tips already seen and no dialog answered yet, and an end that closes every show window
// without its questions.

#include "prefs/prefs.h"
#include "showeditor/gui/winSVorb.h"
#include "support/FakeDialogs.h"

namespace ShowWindowTestSupport {

inline void prepare() {
    FakeDialogs::instance().clear();
    prefs::fensterpositionenMerken = false;
    prefs::InfosShowShown = true;
}

inline void closeAll() {
    for (winSVorb* s : winSVorb::all()) {
        s->init = false;
        s->close();
    }
}

} // namespace ShowWindowTestSupport
