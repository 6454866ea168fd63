// What the song-options pane shows of a song item's order, and the switch of a song item to a
// linked song of the library that the pane, the key "F" and the linked-song dialog share.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "presentation/SongOptionsRules.h"
#include "show/cShowItem.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSVorlContent.h"
#include "support/FakeDisplayHosts.h"

namespace {

QStringList entries(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Keeps the notifiers themselves instead of a count, so a test can check both that one message
// came and which object sent it.
class RecordingObserver final : public csObjectAktuaNotification {
public:
    void objectUpdated(csAktuaNotifier* changed) override { told << changed; }
    QList<csAktuaNotifier*> told;
};

// Draws the rare's first step into a small content box, which keeps a fitted layout.
void drawOnce(cSLiedFolie& rare) {
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image, so the painter ends first; QPainter needs its paint device to live
    // until then.
    QPainter painter(&image);
    FakeTickClock clock;
    cDisplay display;
    display.foreground = &painter;
    display.background = &painter;
    display.setTickSource(clock.source());
    display.StartNewItem();
    cSVorlContent box;
    box.font = QStringLiteral("DejaVu Sans");
    box.realwidth = 90;
    box.realheight = 70;
    box.size = 40;
    cShowDrawParams params;
    rare.draw(display, 3.2, 2.4, &box, 0, &params);
}

} // namespace

TEST(SongOptionsOrderLabel, OwnOrderAsTheFirstSongsKeys) {
    const cFoliePtr song = makeSong({QStringLiteral("Lied")},
                                    {{"1", "eins"}, {"Ref", "Kehrvers"}, {"2", "zwei"}}, {0, 1, 2});
    // An entry is an index into the first song's strophes: "1" gives the key "Ref". Index 5 has no
    // strophe and leaves an empty place between the commas, an empty entry reads as 0, and without
    // a song the label is the index plus one, so "0", "2" becomes "1, 3".
    struct Case {
        bool withSong;
        QStringList order;
        const char* label;
    } cases[] = {
        {true, entries({"0", "1", "2", "1"}), "1, Ref, 2, Ref"},
        {true, entries({"0", "5", "1"}), "1, , Ref"},
        {true, entries({"", "1"}), "1, Ref"},
        {false, entries({"0", "2"}), "1, 3"},
        {true, {}, ""},
    };
    for (const Case& c : cases) {
        cSLiedFolie rare;
        if (c.withSong)
            rare.appendFolie(song);
        rare.userf = true;
        rare.rf->item = c.order;
        EXPECT_EQ(SongOptionsRules::orderLabel(rare), QString::fromUtf8(c.label))
            << c.order.join(u'|').toStdString();
        // The song's own order is shown whatever the own order holds.
        rare.userf = false;
        EXPECT_EQ(SongOptionsRules::orderLabel(rare), QStringLiteral("Standard"));
    }
}

// The rare holds the library's song A in first place, a song that is not in the library behind it,
// and an own order. A switch can so be seen to replace the first place and to leave the second
// song and the order as they were.
class SongSwitch : public ::testing::Test {
protected:
    SongSwitch() {
        library.add(QStringLiteral("A.rare"), makeSong({QStringLiteral("Alpha")},
                                                       {{"1", "a eins"}, {"2", "a zwei"}}, {0, 1}));
        library.add(QStringLiteral("B.rare"),
                    makeSong({QStringLiteral("Beta")}, {{"1", "b eins"}}, {0}));
        other = makeSong({QStringLiteral("Zweites")}, {{"1", "z"}}, {0});
        a = App().folien.value(QStringLiteral("A.rare"))->rare();
        rare->appendFolie(a);
        rare->appendFolie(other);
        rare->userf = true;
        rare->rf->item = entries({"1", "0"});
        item->objects.append(rare);
        item->AktuaNotificationAdd(&observer);
    }

    SongLibrary library;
    cFoliePtr a; // the library's song object of "A.rare"
    cFoliePtr other;
    cSLiedFoliePtr rare = std::make_shared<cSLiedFolie>();
    cShowItemPtr item = std::make_shared<cShowItem>();
    RecordingObserver observer;
};

TEST_F(SongSwitch, TheLibrarysSongTakesTheFirstPlaceAndTheItemTellsItsObservers) {
    // The drawing has to come first: without it fitCount would be 0 from the start, and the check
    // for 0 after the switch would prove nothing.
    drawOnce(*rare);
    ASSERT_GT(rare->fitCount(), 0);
    const cFoliePtr b = App().folien.value(QStringLiteral("B.rare"))->rare();

    // The name is found without regard to case: "b.RARE" leads to the library's "B.rare".
    EXPECT_TRUE(SongOptionsRules::switchSong(*item, *rare, QStringLiteral("b.RARE")));

    ASSERT_EQ(rare->folien.size(), 2);
    EXPECT_EQ(rare->folien[0].get(), b.get()); // the library's object, not a copy
    EXPECT_EQ(rare->folien[1].get(), other.get());
    EXPECT_TRUE(rare->userf);
    EXPECT_EQ(rare->rf->item, entries({"1", "0"}));
    EXPECT_EQ(rare->fitCount(), 0); // the next drawing lays out the new song
    EXPECT_EQ(observer.told, QList<csAktuaNotifier*>{item.get()});
}

TEST_F(SongSwitch, NothingHappensWithoutALibrarySongOrWithoutASongInTheRare) {
    App().folien.insert(QStringLiteral("Weg.rare"),
                        std::make_shared<cRareNode>(QStringLiteral("Weg.rare")));
    App().folien.insert(QStringLiteral("Leer.rare"), nullptr);
    // In turn: a name the library does not hold, an empty name, a node made from nothing but its
    // name, a null node, and a path whose last part is a known name but which is itself no key of
    // the library.
    const char* names[] = {"Fehlt.rare", "", "Weg.rare", "Leer.rare", "../Folien/B.rare"};
    for (const char* name : names) {
        EXPECT_FALSE(SongOptionsRules::switchSong(*item, *rare, QString::fromUtf8(name))) << name;
        EXPECT_EQ(rare->folien[0].get(), a.get()) << name;
    }
    // Without a song there is no first place to exchange, so even a valid name is refused, and the
    // new song is not appended instead.
    rare->folien.clear();
    EXPECT_FALSE(SongOptionsRules::switchSong(*item, *rare, QStringLiteral("B.rare")));
    EXPECT_TRUE(rare->folien.isEmpty());
    // Checked once at the end, this covers the five refused names and the call on the empty rare:
    // a refusal sends no message to the item's observers.
    EXPECT_TRUE(observer.told.isEmpty());
}
