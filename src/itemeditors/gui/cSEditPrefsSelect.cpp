// What the item settings pane shows for a selection: which sections a slide object or a show
// item opens, and the pages of the per-object section.

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>

#include "itemeditors/EditPrefsLayout.h"
#include "itemeditors/gui/EditPrefsHost.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/ccTextStyle.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/SongOptionsPane.h"
#include "show/gui/cvBackSelect.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"
#include "slides/csFileItem.h"
#include "widgets/cvToolbarTop.h"

namespace {

// The page of the per-object section and its height for an object's class; page 0 for a
// class without one.
std::pair<int, int> erweitertPage(cSObject* o) {
    // The first cast that succeeds decides, so a class derived from another one listed here must
    // be tested before its base. The page numbers are indexes into plErweitert, where 8 belongs to
    // the countdown page opened by setShowItemValues. A class added here also needs a branch in
    // fillObjectPage, or its page shows what the last object left there.
    if (dynamic_cast<cSCopyright*>(o))
        return {1, 34};
    if (dynamic_cast<cSBook*>(o))
        return {2, 178};
    if (dynamic_cast<cSDrawLine*>(o))
        return {3, 30};
    if (dynamic_cast<csDrawRect*>(o))
        return {4, 85};
    if (dynamic_cast<csDrawOval*>(o))
        return {5, 53};
    if (dynamic_cast<cSText*>(o))
        return {6, 82};
    if (dynamic_cast<cSPicture*>(o))
        return {7, 66};
    return {0, 0};
}

} // namespace

// Stores the selection and fills its sections with parsing set, so the control signals are not
// taken for edits. item has to be assigned first, because sizeOrPosChanged and fillObjectPage read
// it and not the argument. The inner block ends the guard before aktuaSize runs, and the guard
// restores the earlier value of parsing instead of forcing false.
void cSEditPrefs::selectitem(const std::shared_ptr<cSObject>& object) {
    {
        const QScopedValueRollback<bool> filling(parsing, true);
        item = object;
        auto* erweitert = control<QStackedWidget>(QStringLiteral("plErweitert"));
        if (!object) {
            // With no object remembered, a position field that loses focus later finds nothing to
            // commit to.
            positionObject_.reset();
            for (const char* name :
                 {"stPosition", "plPosition", "stFont", "plfont", "stErweitert", "plErweitert"})
                control<QWidget>(QString::fromUtf8(name))->setVisible(false);
        } else {
            control<QWidget>(QStringLiteral("stPosition"))->setVisible(true);
            sizeOrPosChanged(object);
            const bool text = dynamic_cast<cSOneStyleText*>(object.get()) != nullptr;
            control<QWidget>(QStringLiteral("stFont"))->setVisible(text);
            if (text)
                control<ccTextStyle>(QStringLiteral("plfont"))->SelectItem(object);
            const auto [page, pageHeight] = erweitertPage(object.get());
            control<QWidget>(QStringLiteral("stErweitert"))->setVisible(page > 0);
            if (page > 0) {
                erweitert->setCurrentIndex(page);
                erweitert->resize(erweitert->width(), pageHeight);
                fillObjectPage();
            }
        }
    }
    aktuaSize();
}

// The argument is just tested for null; the numbers come from item. The object they were read from
// is remembered in positionObject_, which is where commitPosition writes, so fields and target are
// set together here.
void cSEditPrefs::sizeOrPosChanged(const std::shared_ptr<cSObject>& object) {
    if (!object || !item)
        return;
    positionObject_ = item;
    control<QLineEdit>(QStringLiteral("efPosX"))
        ->setText(EditPrefsLayout::formatPattern(item->x, EditPrefsLayout::positionPattern));
    control<QLineEdit>(QStringLiteral("efPosY"))
        ->setText(EditPrefsLayout::formatPattern(item->y, EditPrefsLayout::positionPattern));
    control<QLineEdit>(QStringLiteral("efPosWidth"))
        ->setText(EditPrefsLayout::formatPattern(item->width(), EditPrefsLayout::positionPattern));
    control<QLineEdit>(QStringLiteral("efPosHeight"))
        ->setText(EditPrefsLayout::formatPattern(item->height(), EditPrefsLayout::positionPattern));
}

// The pane leaves the old item's notifications before si is replaced, as the old item could not be
// reached through si afterwards. The type sections are hidden first and setShowItemValues opens
// the one that fits, so none stays open from the previous item. Null just clears the pane.
void cSEditPrefs::selectShowItem(const std::shared_ptr<cShowItem>& showItem) {
    if (si)
        si->aktuaNotificationRemove(this);
    si = showItem;
    for (const char* name :
         {"stLiedFolie", "stShowItem", "stPictures", "stTextFolie", "stMovies", "stDateiverkn"})
        control<QWidget>(QString::fromUtf8(name))->setVisible(false);
    if (si) {
        control<QWidget>(QStringLiteral("stShowItem"))->setVisible(true);
        setShowItemValues();
        si->AktuaNotificationAdd(this);
    }
    aktuaSize();
    aktuaScrollbar();
}

// Refills the pane for the same item. The parameter is then a reference to si itself, which the
// self-assignment leaves intact, and removing before adding keeps a single registration.
void cSEditPrefs::aktuaShowItem() {
    selectShowItem(si);
}

void cSEditPrefs::editShowItem(const std::shared_ptr<cShowItem>& showItem) {
    si = showItem;
    control<QWidget>(QStringLiteral("stBack"))->setVisible(true);
    // The item's own background comes first and may be null; the background of the show's template
    // is handed over beside it when there is a show with a template.
    control<cvBackSelect>(QStringLiteral("cvBackSel2"))
        ->load(si ? si->background : nullptr, sd && sd->vorl ? sd->vorl->back : nullptr);
    aktuaSize();
}

// Needs si to be set, which selectShowItem checks. The class of the item's first object alone
// chooses the section; an item without objects gets just the general one.
void cSEditPrefs::setShowItemValues() {
    const QScopedValueRollback<bool> filling(parsing, true);
    fillShowItemSection();
    if (!si->objects.isEmpty()) {
        cSObject* first = si->objects.first().get();
        if (dynamic_cast<cSLiedFolie*>(first)) {
            control<QWidget>(QStringLiteral("stLiedFolie"))->setVisible(true);
            auto* song = control<SongOptionsPane>(QStringLiteral("ccLiedOpt"));
            song->wparent = wparent;
            // Row -1 stands for no selected row when the pane has no host.
            song->SelectItem(si, host() ? host()->selectedItemRow() : -1);
        } else if (dynamic_cast<cSPicture*>(first)) {
            control<QWidget>(QStringLiteral("stPictures"))->setVisible(true);
            aktuaPictures();
        } else if (dynamic_cast<cSText*>(first)) {
            control<QWidget>(QStringLiteral("stTextFolie"))->setVisible(true);
            aktuaTextFolie();
        } else if (dynamic_cast<cSMovieFolie*>(first)) {
            control<QWidget>(QStringLiteral("stMovies"))->setVisible(true);
            aktuaMovies();
        } else if (dynamic_cast<csFileItem*>(first)) {
            control<QWidget>(QStringLiteral("stDateiverkn"))->setVisible(true);
            aktuaDateiverkn();
        } else if (dynamic_cast<cSCountdown*>(first)) {
            // A countdown borrows the per-object section, which selectitem also controls.
            // Selecting an object later changes the page, and selecting none hides the section, so
            // the order of the two calls decides what is seen.
            control<QWidget>(QStringLiteral("stErweitert"))->setVisible(true);
            auto* erweitert = control<QStackedWidget>(QStringLiteral("plErweitert"));
            erweitert->setCurrentIndex(8);
            erweitert->resize(erweitert->width(), 120);
            aktuaCountdown();
        }
    }
}
