/*
 * Checks what a show item answers and does apart from drawing, from step counts and kinds to
 * copying and change notices. The item keeps two separate sets of objects: its contents, which
 * determine steps, name and kind, and the objects of its optional own layout, which the container
 * methods work on. Recording fakes with a tag and a step count serve where numbers and order
 * matter, real slide classes where the kind does.
 */
#include <gtest/gtest.h>

#include "ShowFakes.h"
#include "prefs/prefs.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/csBackground.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"

namespace {

cSObjectPtr content(const QString& tag, qint32 steps, const CallLogPtr& log) {
    return std::make_shared<RecordingContent>(tag, steps, log);
}

// Observer that writes its tag to a list shared with the test and then runs an optional callback.
// The list is held by reference and has to outlive the observer.
struct ItemObserver : csObjectAktuaNotification {
    ItemObserver(QString tag, QStringList& log) : tag(std::move(tag)), log(log) {}
    QString tag;
    QStringList& log;
    std::function<void(csAktuaNotifier*)> onUpdate;
    void objectUpdated(csAktuaNotifier* changed) override {
        log << tag;
        if (onUpdate)
            onUpdate(changed);
    }
};

// An item without contents still counts one step of its own plus the empty last one, which gives
// 2. The step list has a single entry, an empty name, and leaves the last step out.
TEST(ShowItem, NewItemAnswersForAnEmptyItem) {
    cShowItem item;
    EXPECT_EQ(item.gibAnzahlFolien(), 2);
    EXPECT_EQ(item.getType(), -1);
    EXPECT_EQ(item.gibName(), QString());
    EXPECT_EQ(item.gibSchrittListe(), QStringList{QString()});
    EXPECT_EQ(item.autoSwitchTime, 5000);
    EXPECT_FALSE(item.autoSwitchActivated);
    EXPECT_EQ(item.autoSwitchEnd, 0);
    EXPECT_EQ(item.vorschauanzeige, 0);
    item.dontShowEmptyAtLast = true;
    EXPECT_EQ(item.gibAnzahlFolien(), 1);
}

// The count is the sum of the contents' steps, raised to at least 1, plus 1 unless
// dontShowEmptyAtLast is set. Here 3 + 0 + 1 gives 4, and 5 with the empty step.
TEST(ShowItem, StepsAreTheContentStepsAndTheEmptyLastStep) {
    auto log = std::make_shared<CallLog>();
    cShowItem item;
    item.objects = {content("lied", 3, log), content("leer", 0, log), content("bild", 1, log)};
    EXPECT_EQ(item.gibAnzahlFolien(), 5);
    item.dontShowEmptyAtLast = true;
    EXPECT_EQ(item.gibAnzahlFolien(), 4);
    // Objects of no steps at all still leave one step.
    item.objects = {content("leer", 0, log)};
    EXPECT_EQ(item.gibAnzahlFolien(), 1);
    EXPECT_EQ(item.gibSchrittListe(), QStringList{"leer"}); // the item's name stands in
    item.objects = {content("lied", 2, log), content("bild", 1, log)};
    EXPECT_EQ(item.gibSchrittListe(), (QStringList{"lied 0", "lied 1", "bild 0"}));
}

TEST(ShowItem, NameIsTheUsersOrTheFirstContentObjects) {
    auto log = std::make_shared<CallLog>();
    cShowItem item;
    item.objects = {content("erstes", 1, log), content("zweites", 1, log)};
    EXPECT_EQ(item.gibName(), "erstes");
    item.name = QStringLiteral("Eigener Name");
    EXPECT_EQ(item.gibName(), "Eigener Name");
}

// A different kind in second place shows that the first object alone decides. An object of none of
// the known kinds gives -1, the same answer as an item without contents.
TEST(ShowItem, KindComesFromTheFirstContentObjectOnly) {
    auto log = std::make_shared<CallLog>();
    cShowItem item;
    item.objects = {std::make_shared<cSText>(), std::make_shared<cSCountdown>()};
    EXPECT_EQ(item.getType(), cShowItem::TextKind);
    item.objects = {std::make_shared<cSCountdown>(), std::make_shared<cSText>()};
    EXPECT_EQ(item.getType(), cShowItem::CountdownKind);
    item.objects = {std::make_shared<cSLiedFolie>(), std::make_shared<cSText>()};
    EXPECT_EQ(item.getType(), cShowItem::SongKind);
    item.objects = {std::make_shared<csPictFolder>(), std::make_shared<cSText>()};
    EXPECT_EQ(item.getType(), cShowItem::PictureFolderKind);
    item.objects = {std::make_shared<cSPicture>(), std::make_shared<csPictFolder>()};
    EXPECT_EQ(item.getType(), cShowItem::PictureKind);
    item.objects = {std::make_shared<cSMovieFolie>()};
    EXPECT_EQ(item.getType(), cShowItem::MovieKind);
    item.objects = {std::make_shared<csFileItem>()};
    EXPECT_EQ(item.getType(), cShowItem::FileKind);
    item.objects = {content("x", 1, log)};
    EXPECT_EQ(item.getType(), -1);
}

TEST(ShowItem, SongFilesAreAskedOfEverySongRare) {
    auto log = std::make_shared<CallLog>();
    auto first = std::make_shared<cSLiedFolie>(makeSong({"Eins"}, {{"1", "a"}}, {0}));
    auto second = std::make_shared<cSLiedFolie>(makeSong({"Zwei"}, {{"1", "b"}}, {0}));
    first->folien[0]->file = QStringLiteral("/bib/Folien/eins.rare");
    second->folien[0]->file = QStringLiteral("/bib/Folien/zwei.rare");
    cShowItem item;
    // Something other than a song sits between the two songs, so the search has to pass over it
    // and go on. The match is on the bare file name, although the songs hold full paths.
    item.objects = {first, content("bild", 1, log), second};
    EXPECT_TRUE(item.hasRare("eins.rare"));
    EXPECT_TRUE(item.hasRare("zwei.rare"));
    EXPECT_FALSE(item.hasRare("drei.rare"));
    item.objects = {content("bild", 1, log)};
    EXPECT_FALSE(item.hasRare("eins.rare"));
}

TEST(ShowItem, ContainerIsTheOwnLayoutNeverTheContent) {
    auto log = std::make_shared<CallLog>();
    cShowItem item;
    item.objects = {content("lied", 3, log)};
    auto title = std::make_shared<cSTitle>();
    // Without a layout there is nowhere to put objects, so these three calls change nothing. In
    // particular, removeObject(0) must not fall through to the content.
    item.appendObject(title);
    item.insertObject(0, title);
    item.removeObject(0);
    EXPECT_EQ(item.ubdObject(), -1);
    EXPECT_EQ(item.theObject(0), nullptr);
    EXPECT_EQ(item.objects.size(), 1);

    item.Layout = std::make_shared<cSVorlage>();
    item.appendObject(title);
    EXPECT_EQ(item.ubdObject(), 0);
    EXPECT_EQ(item.theObject(0), title);
    auto other = std::make_shared<cSTitle>();
    item.insertObject(0, other);
    EXPECT_EQ(item.Layout->objects, (QList<cSObjectPtr>{other, title}));
    // The two-argument form replaces the object at the index instead of inserting, so the count
    // stays at 2 and title drops out of the layout.
    item.theObject(1, other);
    EXPECT_EQ(item.Layout->objects, (QList<cSObjectPtr>{other, other}));
    // An index past the end is ignored. ubdObject gives the highest index, so 1 still means two
    // objects.
    item.removeObject(5);
    EXPECT_EQ(item.ubdObject(), 1);
    item.removeObject(0);
    EXPECT_EQ(item.ubdObject(), 0);
    EXPECT_EQ(item.objects.size(), 1);
}

// The advance settings and vorschauanzeige return to a new item's values, so an autoSwitchTime of
// 10000 becomes 5000, while the texts, the extra XML, dontShowEmptyAtLast and initTimer are
// carried over. Layout, background and contents are cloned, so changing them in the copy leaves
// the original as it was.
TEST(ShowItem, CopyIsDeepAndStartsTheAdvanceAfresh) {
    auto log = std::make_shared<CallLog>();
    cShowItem item;
    item.autoSwitchActivated = true;
    item.autoSwitchTime = 10000;
    item.autoSwitchEnd = 2;
    item.autoSwitchLastID = 7;
    item.vorschauanzeige = 1;
    item.dontShowEmptyAtLast = true;
    item.initTimer = true;
    item.hinweis = QStringLiteral("Hinweis");
    item.name = QStringLiteral("Name");
    item.xmladd = {"<neu/>"};
    item.xmladdobjects = {"<neuobj/>"};
    item.Layout = std::make_shared<cSVorlage>();
    item.Layout->appendObject(std::make_shared<cSTitle>());
    item.background = std::make_shared<csBackground>();
    item.background->c = QColor(10, 20, 30);
    item.objects = {content("lied", 3, log)};
    QStringList told;
    ItemObserver observer("o", told);
    item.AktuaNotificationAdd(&observer);

    const cShowItemPtr copy = item.copy();
    EXPECT_FALSE(copy->autoSwitchActivated);
    EXPECT_EQ(copy->autoSwitchTime, 5000);
    EXPECT_EQ(copy->autoSwitchEnd, 0);
    EXPECT_EQ(copy->autoSwitchLastID, 0);
    EXPECT_EQ(copy->vorschauanzeige, 0);
    EXPECT_TRUE(copy->dontShowEmptyAtLast);
    EXPECT_TRUE(copy->initTimer);
    EXPECT_EQ(copy->hinweis, "Hinweis");
    EXPECT_EQ(copy->name, "Name");
    EXPECT_EQ(copy->xmladd, item.xmladd);
    EXPECT_EQ(copy->xmladdobjects, item.xmladdobjects);
    EXPECT_NE(copy->ShowChangedHandlerID, item.ShowChangedHandlerID);

    ASSERT_TRUE(copy->Layout && copy->background);
    EXPECT_NE(copy->Layout, item.Layout);
    EXPECT_NE(copy->Layout->objects[0], item.Layout->objects[0]);
    EXPECT_NE(copy->background, item.background);
    EXPECT_EQ(copy->background->c, QColor(10, 20, 30));
    ASSERT_EQ(copy->objects.size(), 1);
    EXPECT_NE(copy->objects[0], item.objects[0]);
    copy->objects[0]->x = 50;
    copy->Layout->objects[0]->y = 50;
    copy->background->c = Qt::white;
    EXPECT_EQ(item.objects[0]->x, 0);
    EXPECT_EQ(item.Layout->objects[0]->y, 0);
    EXPECT_EQ(item.background->c, QColor(10, 20, 30));

    copy->aktuaChange();
    EXPECT_TRUE(told.isEmpty()); // observers stay with the original
}

TEST(ShowItem, ObserversAreToldBackwardsTwiceWhenAddedTwiceAndMayLeaveMeanwhile) {
    cShowItem item;
    QStringList told;
    ItemObserver first("first", told);
    ItemObserver second("second", told);
    ItemObserver third("third", told);
    item.AktuaNotificationAdd(&first);
    item.AktuaNotificationAdd(&second);
    item.AktuaNotificationAdd(&second);
    item.AktuaNotificationAdd(&third);
    // third removes itself while the item is still going through its observers. It is the last
    // entry and is told first, so its removal does not shift the entries still to be told.
    third.onUpdate = [&](csAktuaNotifier* changed) {
        EXPECT_EQ(changed, &item);
        item.aktuaNotificationRemove(&third);
    };
    item.aktuaChange();
    EXPECT_EQ(told, (QStringList{"third", "second", "second", "first"}));
    told.clear();
    // One removal takes out both entries of second, so a double registration need not be undone
    // twice.
    item.aktuaNotificationRemove(&second);
    item.aktuaChange();
    EXPECT_EQ(told, QStringList{"first"});
}

TEST(ShowItem, StyleChangeReachesContentThenObservers) {
    auto log = std::make_shared<CallLog>();
    QStringList told;
    ItemObserver observer("observer", told);
    // Holding it here means it could still log after the item is gone, so the silence at the end
    // cannot come from the object having been destroyed too.
    const cSObjectPtr a = content("a", 1, log); // outlives the item
    {
        cShowItem item;
        item.objects = {a, content("b", 1, log)};
        item.AktuaNotificationAdd(&observer);
        // Writes to the log the contents use, so that one list shows the order of contents and
        // observer.
        observer.onUpdate = [&](csAktuaNotifier*) { log->calls << "observer"; };
        prefs::notifyStyleChanged();
        EXPECT_EQ(log->calls, (QStringList{"a style", "b style", "observer"}));
    }
    // The destroyed item gave its registration back.
    log->calls.clear();
    prefs::notifyStyleChanged();
    EXPECT_TRUE(log->calls.isEmpty());
}

} // namespace
