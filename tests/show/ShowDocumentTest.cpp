/*
 * Exercises a show as a document: its item list, the way of change notices, the hand-over of style
 * and song changes, and the name taken from its path. An item that announces a change reaches the
 * show holding it, and the show passes itself on to its own observers. Songs are swapped inside
 * the items, either by the library's announcement or by updateChangedRare. Items are shared and
 * may outlive the show, so removal and destruction must undo the registration.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "ShowFakes.h"
#include "library/SongChanges.h"
#include "platform/Exceptions.h"
#include "show/cShow.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "support/TestSupport.h"

namespace {

// Keeps the notifier of every call, repeats included, so a test can count the notices and see that
// the sender is the show and not the item.
struct Observer : csObjectAktuaNotification {
    QList<csAktuaNotifier*> told;
    void objectUpdated(csAktuaNotifier* changed) override { told << changed; }
};

TEST(Show, NewShowHasATemplateAndNoItems) {
    cShow show;
    ASSERT_TRUE(show.vorl);
    ASSERT_TRUE(show.vorl->back);
    EXPECT_EQ(show.vorl->ubdObject(), -1);
    EXPECT_EQ(show.items_ubound(), -1);
    EXPECT_EQ(show.preferedMonitor, -1);
    EXPECT_FALSE(show.logofolie);
    EXPECT_FALSE(show.issaved);
    EXPECT_EQ(show.gibTitel(), QString());
    EXPECT_EQ(show.filename(), QString());
}

TEST(Show, ItemListKeepsItsUpperBoundAndIgnoresBadRemovals) {
    cShow show;
    auto a = std::make_shared<cShowItem>();
    auto b = std::make_shared<cShowItem>();
    auto c = std::make_shared<cShowItem>();
    show.items_append(a);
    show.items_append(b);
    show.items_insert(0, c);
    // Index 3 is one past the upper bound of c, a, b and therefore appends. The same item may
    // stand in the list twice.
    show.items_insert(3, a);
    EXPECT_EQ(show.items_ubound(), 3);
    EXPECT_EQ(show.int_items, (QList<cShowItemPtr>{c, a, b, a}));
    // -1 and 4 lie just outside 0 to 3: a removal there does nothing, while items() and
    // items_insert() throw for a bad index.
    show.items_remove(-1);
    show.items_remove(show.items_ubound() + 1);
    EXPECT_EQ(show.items_ubound(), 3);
    show.items_remove(0);
    EXPECT_EQ(show.items(0), a);
    EXPECT_EQ(show.items_ubound(), 2);
    EXPECT_THROW(show.items(3), OutOfBoundsException);
    EXPECT_THROW(show.items_insert(5, c), OutOfBoundsException);
    EXPECT_EQ(show.items_ubound(), 2);
}

TEST(Show, ItemChangesReachTheShowsObserversUntilTheItemIsRemoved) {
    cShow show;
    Observer window;
    show.AktuaNotificationAdd(&window);
    show.AktuaNotificationAdd(&window);
    auto item = std::make_shared<cShowItem>();
    show.items_append(item);
    item->aktuaChange();
    EXPECT_EQ(window.told, (QList<csAktuaNotifier*>{&show, &show})); // registered twice
    window.told.clear();
    // One call ends both registrations, since nothing arrives afterwards.
    show.aktuaNotificationRemove(&window);
    item->aktuaChange();
    EXPECT_TRUE(window.told.isEmpty());

    show.AktuaNotificationAdd(&window);
    // The local pointer keeps the item alive, so a registration left behind would still reach the
    // window.
    show.items_remove(0);
    item->aktuaChange();
    EXPECT_TRUE(window.told.isEmpty());
}

TEST(Show, StyleAndSongChangesAreHandedToEveryItem) {
    auto log = std::make_shared<CallLog>();
    cShow show;
    for (const char* tag : {"a", "b"}) {
        auto item = std::make_shared<cShowItem>();
        item->objects = {std::make_shared<RecordingContent>(tag, 1, log)};
        show.items_append(item);
    }
    Observer window;
    show.AktuaNotificationAdd(&window);
    show.updatedStyle();
    EXPECT_EQ(log->calls, (QStringList{"a style", "b style"}));
    EXPECT_EQ(window.told.size(), 2); // each item told the show
}

// A song read again from its newer file by anybody (the song list's information pane, an
// export) and a saved song reach every show through the library's announcement, before
// whoever shows them hears of it: a listener connected before the show existed finds the
// show holding the new song.
TEST(Show, TakesAReloadedOrSavedSongFromTheLibrarysAnnouncementItself) {
    SongLibrary library;
    auto song = makeSong({"Lobe den Herren"}, {{"1", "a"}, {"2", "b"}}, {0, 1});
    library.add(QStringLiteral("Lobe.rare"), song);
    QList<qsizetype> seen;
    auto rare = std::make_shared<cSLiedFolie>();
    // Qt runs the direct connections of a signal in the order they were made, so this listener
    // comes ahead of any the show connects to songChanged later. It finds the new song only if the
    // show took it by an earlier step.
    const QMetaObject::Connection early =
        QObject::connect(&SongChanges::instance(), &SongChanges::songChanged, [&](const QString&) {
            seen.append(rare->folien.first()->strophen.size());
        });
    cShow show;
    ASSERT_FALSE(rare->appendFolie(QStringLiteral("Lobe.rare")));
    auto item = std::make_shared<cShowItem>();
    item->objects = {rare};
    show.items_append(item);

    song->strophen.removeLast();
    library.rewrite(QStringLiteral("Lobe.rare"), song);
    const cFoliePtr reloaded = App().gibFolie(QStringLiteral("Lobe.rare"))->rare();
    ASSERT_TRUE(reloaded);
    SongChanges::announcePending();
    EXPECT_EQ(rare->folien.first(), reloaded);
    EXPECT_EQ(seen, QList<qsizetype>{1});

    auto saved = makeSong({"Lobe den Herren"}, {{"1", "a"}, {"2", "b"}, {"3", "c"}}, {0, 1, 2});
    saved->file = library.lib.path(QStringLiteral("Lobe.rare"));
    // The file still holds the shorter song, so the three strophes seen below come from the object
    // passed here.
    SongChanges::saved(QStringLiteral("Lobe.rare"), saved);
    EXPECT_EQ(rare->folien.first(), saved);
    EXPECT_EQ(seen, (QList<qsizetype>{1, 3}));
    // The lambda refers to local variables, and the notifier is shared beyond this test.
    QObject::disconnect(early);
}

TEST(Show, AChangedSongFileReloadsInTheSongRaresOnly) {
    SongLibrary library;
    auto song = makeSong({"Lobe den Herren"}, {{"1", "a"}, {"2", "b"}}, {0, 1});
    library.add(QStringLiteral("Lobe.rare"), song);
    auto rare = std::make_shared<cSLiedFolie>();
    ASSERT_FALSE(rare->appendFolie(QStringLiteral("Lobe.rare")));
    const cFoliePtr before = rare->folien.first();
    ASSERT_TRUE(before);
    auto log = std::make_shared<CallLog>();
    cShow show;
    auto item = std::make_shared<cShowItem>();
    item->objects = {std::make_shared<RecordingContent>("bild", 1, log), rare};
    show.items_append(item);
    EXPECT_TRUE(item->hasRare("Lobe.rare"));

    song->strophen.removeLast();
    library.rewrite(QStringLiteral("Lobe.rare"), song);
    show.updateChangedRare(QStringLiteral("Lobe.rare"));
    ASSERT_TRUE(rare->folien.first());
    // A new song object replaces the old one; the old one is not altered in place.
    EXPECT_NE(rare->folien.first(), before);
    EXPECT_EQ(rare->folien.first()->strophen.size(), 1);
    EXPECT_TRUE(log->calls.isEmpty()); // other objects are not told
}

TEST(Show, ItemThatOutlivesItsShowCallsNothing) {
    auto item = std::make_shared<cShowItem>();
    Observer window;
    {
        auto show = std::make_shared<cShow>();
        show->AktuaNotificationAdd(&window);
        show->items_append(item);
    }
    item->aktuaChange();
    EXPECT_TRUE(window.told.isEmpty());
    // The show has to take itself off its items when it is destroyed, or aktuaChange would call
    // into freed memory.
    EXPECT_EQ(item->aktuaObserverCount(), 0);
}

TEST(Show, TitleIsTheNameOfAnExistingFile) {
    cShow show;
    show.file = QDir(TestSupport::homeDir()).filePath("Gottesdienst.chsw");
    TestSupport::writeFile(show.file, "<x/>");
    EXPECT_EQ(show.gibTitel(), "Gottesdienst.chsw");
    EXPECT_EQ(show.filename(), "Gottesdienst.chsw");
    QFile::remove(show.file);
    // The title needs the file to exist, while filename() goes by the path alone until close()
    // clears it.
    EXPECT_EQ(show.gibTitel(), QString());
    EXPECT_EQ(show.filename(), "Gottesdienst.chsw");
    show.close();
    EXPECT_EQ(show.filename(), QString());
}

} // namespace
