/*
 * Maps step numbers onto the content objects, draws the one holding a step into the layout's
 * placeholders, and keeps the timing entry that moves the item on by itself. Counting, drawing and
 * the empty check rest on the objects' own step counts, added up in list order. beginDisplay
 * stores the first advance entry, DisplayStep and timedAnimationForeward store later ones, and
 * timerStop or cleanup removes the pending one; autoSwitchLastID links these calls. The item's own
 * layout comes before the template passed in.
 */
#include "show/cShowItem.h"

#include <QDomDocument>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "platform/Exceptions.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "show/xmlClassCreator.h"
#include "slides/MoviePlayerID.h"
#include "slides/TextBlockValues.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSObject.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSvVariable.h"
#include "slides/csBackground.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"

cShowItem::cShowItem() {
    // The preferences are given the bare this, so the registration has to last no longer than the
    // object; the stored ID is what the destructor gives back.
    ShowChangedHandlerID = prefs::registerShowStyleChangedHandler(this);
}

cShowItem::~cShowItem() {
    prefs::unregisterShowStyleChangedHandler(ShowChangedHandlerID);
}

// ---- steps, names, kinds ----

qint32 cShowItem::gibAnzahlFolien() {
    // Objects with 3 and 2 steps give 5, or 6 with the empty last step. The 1 set here holds for
    // an item without objects, and the final max keeps the result at 1 or more even if the objects
    // report 0 steps.
    qint32 count = 1;
    if (!objects.isEmpty()) {
        count = 0;
        for (const auto& object : objects)
            count += object->gibAnzahlFolien();
    }
    if (!dontShowEmptyAtLast)
        count += 1;
    return std::max(count, 1);
}

QString cShowItem::gibName() {
    if (!name.isEmpty())
        return name;
    if (!objects.isEmpty())
        return objects.first()->gibName();
    return {};
}

qint32 cShowItem::getType() {
    if (objects.isEmpty())
        return NoKind;
    cSObject* first = objects.first().get();
    if (dynamic_cast<cSLiedFolie*>(first))
        return SongKind;
    // A picture folder is also a picture, so it is asked first.
    if (dynamic_cast<csPictFolder*>(first))
        return PictureFolderKind;
    if (dynamic_cast<cSPicture*>(first))
        return PictureKind;
    if (dynamic_cast<cSText*>(first))
        return TextKind;
    if (dynamic_cast<cSMovieFolie*>(first))
        return MovieKind;
    if (dynamic_cast<csFileItem*>(first))
        return FileKind;
    if (dynamic_cast<cSCountdown*>(first))
        return CountdownKind;
    // An object of some other class ends here too, so NoKind does not prove that the list is
    // empty.
    return NoKind;
}

QStringList cShowItem::gibSchrittListe() {
    QStringList list;
    for (const auto& object : objects)
        object->appendSchrittListe(list);
    // The name stands in when no object adds an entry, so the result has at least one line,
    // possibly an empty one.
    if (list.isEmpty())
        list.append(gibName());
    return list;
}

bool cShowItem::hasRare(const QString& fileName) {
    bool found = false;
    // The call stands left of ||, so each song is asked even after a hit; swapped round, the short
    // circuit would skip the remaining songs.
    for (const auto& object : objects)
        if (auto* song = dynamic_cast<cSLiedFolie*>(object.get()))
            found = song->hasRare(fileName) || found;
    return found;
}

void cShowItem::updateChangedRare(const QString& fileName) {
    // The loop runs over a copy of the list, which keeps the iteration and the objects valid
    // should an update change the item's own list.
    for (const auto& object : QList<cSObjectPtr>(objects))
        if (auto* song = dynamic_cast<cSLiedFolie*>(object.get()))
            song->updateChangedRare(fileName);
}

void cShowItem::updatedStyle() {
    for (const auto& object : objects)
        object->updatedStyle();
    aktuaChange();
}

cShowItemPtr cShowItem::copy() const {
    // The constructor registers the copy under an ID of its own. ShowChangedHandlerID must
    // therefore not be copied, or both destructors would give back the same registration.
    auto dest = std::make_shared<cShowItem>();
    if (background)
        dest->background = background->copy();
    dest->dontShowEmptyAtLast = dontShowEmptyAtLast;
    dest->hinweis = hinweis;
    dest->initTimer = initTimer;
    if (Layout)
        dest->Layout = Layout->copy();
    dest->name = name;
    for (const auto& object : objects)
        dest->objects.append(object->copy());
    dest->xmladd = xmladd;
    dest->xmladdobjects = xmladdobjects;
    return dest;
}

// ---- object container: the own layout's objects ----

void cShowItem::drawPreview(cDisplay& d, double fx, double fy, cSVorlage* showTemplate, qint32 step,
                            bool drawObjects) {
    draw(d, fx, fy, showTemplate, step, drawObjects, true);
}

qint32 cShowItem::ubdObject() {
    // -1 is the upper bound of an empty list: a loop from 0 up to and including it, as in draw,
    // does not run.
    return Layout ? Layout->ubdObject() : -1;
}

cSObjectPtr cShowItem::theObject(qint32 index) {
    return Layout ? Layout->theObject(index) : cSObjectPtr();
}

void cShowItem::theObject(qint32 index, cSObjectPtr object) {
    if (Layout)
        Layout->theObject(index, std::move(object));
}

void cShowItem::appendObject(cSObjectPtr object) {
    if (Layout)
        Layout->appendObject(std::move(object));
}

void cShowItem::removeObject(qint32 index) {
    if (Layout)
        Layout->removeObject(index);
}

void cShowItem::insertObject(qint32 index, cSObjectPtr object) {
    if (Layout)
        Layout->insertObject(index, std::move(object));
}

// ---- drawing ----

qsizetype cShowItem::locateStep(qint32 step, qint32& stp) {
    stp = 0;
    initTimer = false;
    // With objects of 3 and 2 steps, step 4 passes the first (stp becomes 3) and is found in the
    // second, as 4 < 5. Step 5 gives -1. A negative step would match the first object, so callers
    // sort it out beforehand.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const qint32 count = objects[i]->gibAnzahlFolien();
        if (step < stp + count)
            return i;
        stp += count;
    }
    return -1;
}

void cShowItem::draw(cDisplay& d, double fx, double fy, cSVorlage* showTemplate, qint32 step,
                     bool drawObjects, bool preview) {
    cShowDrawParams params;
    cSVorlage* layout = Layout ? Layout.get() : showTemplate;
    if (!layout)
        return;
    // The show template's background wins over the own layout's: only the item's own
    // background comes before it.
    csBackground* back = background.get();
    if (!back && showTemplate)
        back = showTemplate->back.get();
    if (!back && Layout)
        back = Layout->back.get();
    if (back)
        back->draw(d, fx, fy);
    params.drawPreview = vorschauanzeige;
    if (!drawObjects)
        return;
    const qint32 last = layout->ubdObject();
    for (qint32 i = 0; i <= last; ++i) {
        const cSObjectPtr box = layout->theObject(i);
        if (!box)
            continue;
        // Anything but a cSvVariable is a fixed part of the layout and is drawn at every step,
        // even a negative one; only the placeholders depend on the step.
        if (!dynamic_cast<cSvVariable*>(box.get())) {
            box->draw(d, fx, fy);
            continue;
        }
        if (step < 0)
            continue;
        const qsizetype holder = locateStep(step, params.stp);
        if (holder < 0) {
            // The step's players and redraws end; the item's automatic advance stays, for it
            // belongs to the showing, not to the step (an item without objects has only this
            // step).
            stopPlayback(d);
            continue;
        }
        // Held by value: a content object may change the list while it draws.
        const cSObjectPtr content = objects[holder];
        // The step handed on is still the item-wide number; params.stp tells the content where its
        // own steps begin. Step 4 with stp 3 is thus the object's second step.
        if (preview)
            content->drawPreview(d, fx, fy, box.get(), step, &params);
        else
            content->draw(d, fx, fy, box.get(), step, &params);
    }
}

bool cShowItem::drawIsEmpty(qint32 step, cSVorlage* showTemplate) {
    if (!Layout && !showTemplate)
        return false;
    // Without objects, step 0 counts as not empty and any other step as empty.
    if (objects.isEmpty())
        return step != 0;
    if (step < 0)
        return true;
    qint32 stp = 0;
    return locateStep(step, stp) < 0;
}

// ---- display and automatic advance ----

bool cShowItem::autoSwitchOn() const {
    return autoSwitchActivated && autoSwitchTime >= 1;
}

void cShowItem::beginDisplay(cDisplay& d, cSVorlage* showTemplate) {
    // Must come first: it empties the display's table and would otherwise drop the entries that
    // the objects store below.
    d.beginDisplay();
    for (const auto& object : QList<cSObjectPtr>(objects))
        object->beginDisplay(d);
    cSVorlage* layout = Layout ? Layout.get() : showTemplate;
    if (layout)
        for (const auto& object : QList<cSObjectPtr>(layout->objects))
            object->beginDisplay(d);
    if (autoSwitchOn()) {
        auto entry = std::make_shared<cTimingEntry>();
        // Entry times count from the start of the item's display, so the first advance is due
        // after exactly one interval. Unlike the later entries it is stored without looking at the
        // number of steps.
        entry->time = autoSwitchTime;
        entry->action = cTimingEntry::TimedStep;
        autoSwitchLastID = d.setTimerValue(entry);
    }
}

bool cShowItem::DisplayStep(qint32 step, qint32 delta, cDisplay* d, bool) {
    if (!d || step == -1)
        return false;
    if (delta < 0 && autoSwitchLastID > 0) {
        if (d->deleteTimerValue(autoSwitchLastID))
            autoSwitchLastID = 0;
    }
    if (delta > 0 && autoSwitchOn()) {
        if (autoSwitchLastID > 0)
            d->deleteTimerValue(autoSwitchLastID);
        // Stopping at the end needs no entry for the last step. With 6 steps, moving from 4 to 5
        // gives 4 + 1 + 1 = 6 and stores none; with autoSwitchEnd 1 or 2 it gives 5, and the entry
        // for leaving the item is stored.
        const qint32 endFlag = autoSwitchEnd == 0 ? 1 : 0;
        if (step + delta + endFlag < gibAnzahlFolien()) {
            auto entry = std::make_shared<cTimingEntry>();
            // A manual move restarts the interval from the present moment: at 12300 ms with 5000
            // the entry is due at 17300. The cap keeps the sum within 32 bits.
            entry->time =
                qint32(std::min<qint64>(d->itemDisplayMsecs64() + autoSwitchTime, INT32_MAX));
            entry->action = cTimingEntry::TimedStep;
            autoSwitchLastID = d->setTimerValue(entry);
        }
    }
    return false;
}

void cShowItem::timedAnimationForeward(const cTimingEntry& entry, qint32 step, cDisplay& d) {
    // The advance itself is one step, so 2 and 1 match delta 1 with and without the end flag in
    // DisplayStep.
    const qint32 extra = autoSwitchEnd < 1 ? 2 : 1;
    if (step + extra < gibAnzahlFolien() && autoSwitchOn()) {
        auto next = std::make_shared<cTimingEntry>();
        // Adds to the due time of the old entry, not to the clock, so late handling does not build
        // up: 5000, 10000, 15000. The sum is formed in 64 bits before it is capped.
        next->time = qint32(std::min<qint64>(qint64(entry.time) + autoSwitchTime, INT32_MAX));
        next->action = cTimingEntry::TimedStep;
        autoSwitchLastID = d.setTimerValue(next);
    }
}

void cShowItem::timerStop(cDisplay& d) {
    if (autoSwitchLastID > 0 && d.deleteTimerValue(autoSwitchLastID))
        autoSwitchLastID = 0;
}

void cShowItem::stopPlayback(cDisplay& d) {
    // Either window may be absent or have no movie player; the other one is still handled.
    for (cMoviePlayerHost* host : {d.win, d.winVorb})
        if (MoviePlayerID* player = host ? host->theMoviePlayer() : nullptr)
            player->cleanup();
    if (d.tiAutoupdate)
        d.tiAutoupdate->switchOff();
}

void cShowItem::cleanup(cDisplay& d) {
    stopPlayback(d);
    timerStop(d);
}
