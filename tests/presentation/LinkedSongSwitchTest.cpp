// The running presentation's switch of the current song item to a linked song: key "F"
// with and without Shift and the remote's held Menu button (changeVerknFolie(true, false)),
// against fake windows.

#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "shell/AppState.h"
#include "show/cSVorlage.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSText.h"

namespace {

// The order matters for reading failures: the first test prints the value as a number, so 0 is F,
// 1 is ShiftF and 2 is MenuHold.
enum class Call { F, ShiftF, MenuHold };

// A show of a song item (the library's "A.rare") and a text item, presented from item 0.
class LinkedSwitch : public FakePresentationHosts {
public:
    explicit LinkedSwitch(const QStringList& links) {
        screens.list = {{QStringLiteral("main"), QRect(0, 0, 400, 300)}};
        prefs::dialogShowBeenden = false;
        // The hook is static and captures this fixture, so it reads the modifiers at the moment
        // the presentation asks. The destructor has to replace it, or it would outlive the object
        // it points to.
        cPresentation::keyboardModifiers = [this] { return modifiers; };
        library.add(QStringLiteral("A.rare"),
                    makeSong({QStringLiteral("Alpha")},
                             {{"1", "Alpha eins"}, {"2", "Alpha zwei"}, {"3", "Alpha drei"}},
                             {0, 1, 2}));
        library.add(QStringLiteral("B.rare"),
                    makeSong({QStringLiteral("Beta")},
                             {{"1", "Beta mit ganz anderem Text"}, {"2", "Beta zwei"}}, {0, 1}));
        library.add(QStringLiteral("C.rare"),
                    makeSong({QStringLiteral("Gamma")}, {{"1", "c"}}, {0}));
        songA = App().folien.value(QStringLiteral("A.rare"))->rare();
        // The links belong to the song, not to the show item, which is why they are set on the
        // song the foil will hold.
        songA->verknFolien = links;
        rare->appendFolie(songA);
        auto item = std::make_shared<cShowItem>();
        item->objects.append(rare);
        show->items_append(item);
        auto textItem = std::make_shared<cShowItem>();
        auto text = std::make_shared<cSText>();
        text->text(QStringLiteral("Text"));
        textItem->objects.append(text);
        show->items_append(textItem);
        show->issaved = true;
        show->vorl->openCLStandardVorlage(1, QStringLiteral("DejaVu Sans"));
        pres->start(0, 0);
        pres->startSequence();
    }
    ~LinkedSwitch() {
        cPresentation::keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    }
    // Sets the modifiers on every call, so a Shift from an earlier call does not leak into a plain
    // F. MenuHold bypasses KeyDown and calls the switch itself. The result is the presentation's
    // own answer whether it took the command.
    bool call(Call c) {
        modifiers = c == Call::ShiftF ? Qt::ShiftModifier : Qt::NoModifier;
        if (c == Call::MenuHold)
            return pres->changeVerknFolie(true, false);
        return pres->KeyDown(QStringLiteral("F"));
    }
    // Reads the name through the song foil that the show's item also holds, so a switch made by
    // the presentation is visible here. Gives an empty string when the foil has no song.
    QString presented() const {
        const cFoliePtr song = rare->firstSong();
        return song ? song->gibName() : QString();
    }

    Qt::KeyboardModifiers modifiers;
    SongLibrary library;
    cFoliePtr songA;
    cSLiedFoliePtr rare = std::make_shared<cSLiedFolie>();
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
};

} // namespace

// Shift+F and the held Menu button share the direct switch but differ when it fails: with
// "Fehlt.rare" first, Shift+F opens one dialog and MenuHold opens none, and "Alpha" stays in both.
TEST(LinkedSongSwitch, DirectSwitchToTheFirstLinkOrTheDialog) {
    struct Case {
        QStringList links;
        Call call;
        const char* presented;
        int dialogs;
    } cases[] = {
        {{"B.rare", "C.rare"}, Call::ShiftF, "Beta", 0},
        {{"B.rare", "C.rare"}, Call::MenuHold, "Beta", 0},
        {{"B.rare"}, Call::F, "Alpha", 1},
        // Only the first link is tried.
        {{"Fehlt.rare", "B.rare"}, Call::ShiftF, "Alpha", 1},
        {{"Fehlt.rare", "B.rare"}, Call::MenuHold, "Alpha", 0},
        {{}, Call::ShiftF, "Alpha", 1},
        {{}, Call::MenuHold, "Alpha", 0},
        {{}, Call::F, "Alpha", 1},
    };
    for (const Case& c : cases) {
        LinkedSwitch s(c.links);
        // Leaves step 0 so that the later check of step 1 can tell a kept step from one reset by
        // the switch. Both Alpha and Beta have a second strophe to stand on.
        s.pres->MoveRare(false);
        ASSERT_EQ(s.pres->rareNr(), 1);
        const QImage before = s.windows.output()->shown;

        // True even where nothing is switched, as for MenuHold without links: on a song item the
        // command counts as taken.
        EXPECT_TRUE(s.call(c.call));

        const bool switched = QLatin1String(c.presented) != QLatin1String("Alpha");
        const std::string what =
            c.links.join(u',').toStdString() + " " + std::to_string(int(c.call));
        EXPECT_EQ(s.presented(), QString::fromUtf8(c.presented)) << what;
        EXPECT_EQ(s.windows.linkDialogs, c.dialogs) << what;
        EXPECT_EQ(s.pres->mSinr, 0) << what;
        EXPECT_EQ(s.pres->rareNr(), 1) << what;
        // Works in both directions: a switch must redraw the output, and a call that leaves Alpha
        // must leave the picture identical.
        EXPECT_EQ(s.windows.output()->shown != before, switched) << what;
        EXPECT_TRUE(s.show->issaved) << what;
    }
}

// The first call goes from A to B by A's link, the second from B to C by B's link. Had the second
// still used A's links, the result would stay "Beta".
TEST(LinkedSongSwitch, RepeatedShiftFFollowsTheChainOfTheSongItHolds) {
    LinkedSwitch s({QStringLiteral("B.rare")});
    App().folien.value(QStringLiteral("B.rare"))->rare()->verknFolien = {QStringLiteral("C.rare")};
    s.call(Call::ShiftF);
    s.call(Call::ShiftF);
    EXPECT_EQ(s.presented(), QStringLiteral("Gamma"));
    EXPECT_EQ(s.windows.linkDialogs, 0);
}

TEST(LinkedSongSwitch, NothingOutsideASongItem) {
    const qint32 positions[] = {-1, 1, 2}; // before the first, a text item, past the last
    for (qint32 position : positions)
        for (Call c : {Call::F, Call::ShiftF, Call::MenuHold}) {
            // A fresh fixture for each pair of position and call, so no result depends on a call
            // made before it.
            LinkedSwitch s({QStringLiteral("B.rare")});
            s.pres->updateSiNr(position);
            EXPECT_FALSE(s.call(c)) << position;
            EXPECT_EQ(s.presented(), QStringLiteral("Alpha")) << position;
            EXPECT_EQ(s.windows.linkDialogs, 0) << position;
        }
}
