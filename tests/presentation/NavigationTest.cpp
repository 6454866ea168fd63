// Moving through a running presentation: the position after each kind of step, the screen
// modes and the freeze on the output picture, the next-strophe override, the key commands
// and the automatic advance on a clock the test moves.

#include <QPainter>
#include <gtest/gtest.h>

#include "platform/TickClock.h"
#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "shell/AppState.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSText.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "slides/csDrawRect.h"

namespace {

// The pixel coordinates checked in these tests are worked out for this size, so changing it means
// recomputing them.
const QRect screenBounds(0, 0, 400, 300);

// An item of `contents` text foils (plus its empty last step) on a background of its own.
cShowItemPtr textItem(int contents, QColor colour) {
    auto item = std::make_shared<cShowItem>();
    for (int i = 0; i < contents; ++i) {
        auto text = std::make_shared<cSText>();
        text->text(QStringLiteral("Folie %1").arg(i + 1));
        item->objects.append(text);
    }
    // Each item gets its own background object and colour, which lets a test tell from one pixel
    // near the corner which item is on the output.
    item->background = std::make_shared<csBackground>();
    item->background->c = colour;
    return item;
}

class Running : public ::testing::Test, protected FakePresentationHosts {
protected:
    Running() {
        screens.list = {{QStringLiteral("main"), screenBounds}};
        show->vorl->back->c = QColor(0, 0, 90);
        prefs::dialogShowBeenden = false;
        // Every presentation in the process asks this one static hook, including those that single
        // cases build beside the fixture's own. It captures the fixture, so the destructor has to
        // put a neutral one back.
        cPresentation::keyboardModifiers = [this] { return modifiers; };
    }
    ~Running() override {
        cPresentation::keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    }

    // Items of 3, 2 and 3 steps (2, 1 and 2 content foils), then started at item 0.
    void startThreeItems(bool autocontinue, bool beginwithblack) {
        // Both flags have to be set before begin(), because the start position already depends on
        // them: with beginwithblack the show starts at -1 instead of item 0.
        show->autocontinue = autocontinue;
        show->beginwithblack = beginwithblack;
        show->items_append(textItem(2, QColor(200, 0, 0)));
        show->items_append(textItem(1, QColor(0, 200, 0)));
        show->items_append(textItem(2, QColor(0, 0, 200)));
        begin();
    }
    // The order is fixed: start() creates the output window, startSequence() has to leave grph
    // set, and only then can its tick source be replaced. A failed ASSERT returns from this helper
    // only, and the calling test goes on.
    void begin() {
        pres->start(0, 0);
        ASSERT_NE(windows.output(), nullptr);
        pres->startSequence();
        ASSERT_NE(pres->grph, nullptr);
        // The first item began on the real clock: the test's clock goes on from there.
        clock.ticks = TickClock::ticks();
        pres->grph->setTickSource(clock.source());
    }
    // Reads the picture of the last publish, not the one the presentation is drawing. The default
    // point lies close to the corner, where the text items show their background.
    QColor shown(int x = 2, int y = 2) { return windows.output()->shown.pixelColor(x, y); }
    // Item index and step. The step is -1 whenever the item index lies outside the show, before
    // the first item as well as past the last.
    std::pair<int, int> position() const { return {pres->mSinr, pres->rareNr()}; }

    Qt::KeyboardModifiers modifiers;
    FakeTickClock clock;
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
};

// The Shift variants are moves of their own because the modifier changes the target: Shift-forward
// jumps within the item, while ShiftTab goes back to an earlier item.
enum class Move {
    RareForward,
    RareBack,
    NextItem,
    PreviousItem,
    ShiftTab,
    ShiftForward,
    ShiftBack
};

// The modifiers argument must be the variable that the keyboard hook reads, otherwise the Shift
// moves act as plain ones. It is cleared at the end so that the next move starts without Shift.
void perform(cPresentation& p, Move move, Qt::KeyboardModifiers& modifiers) {
    switch (move) {
    case Move::RareForward:
        p.MoveRare(false);
        break;
    case Move::RareBack:
        p.MoveRare(true);
        break;
    case Move::NextItem:
        p.MoveSI(false);
        break;
    case Move::PreviousItem:
        p.MoveSI(true);
        break;
    case Move::ShiftTab:
        modifiers = Qt::ShiftModifier;
        // Character 9 is the tab. This is the one move that goes through the key handling; the
        // others call the step methods directly.
        p.KeyDown(QString(QChar(9)));
        break;
    case Move::ShiftForward:
        modifiers = Qt::ShiftModifier;
        p.MoveRare(false);
        break;
    case Move::ShiftBack:
        modifiers = Qt::ShiftModifier;
        p.MoveRare(true);
        break;
    }
    modifiers = Qt::NoModifier;
}

} // namespace

TEST_F(Running, StartShowsTheFirstItemOrTheBlackRareBeforeIt) {
    startThreeItems(false, true);
    // With beginwithblack the show waits before item 0, and both the item and the step are -1.
    EXPECT_EQ(position(), std::make_pair(-1, -1));
    pres->MoveRare(true); // any rare step before the first item begins it
    EXPECT_EQ(position(), std::make_pair(0, 0));
    EXPECT_EQ(shown(), QColor(200, 0, 0));
}

// Runs each move from a known position in a new show and compares the item and step it ends on.
// The moves differ at the borders: a rare step leaves its item only with autocontinue, while an
// item step ignores that flag and looks at beginwithblack when it goes back from item 0.
TEST_F(Running, PositionAfterEachKindOfStep) {
    // Items 0..2 have 3, 2 and 3 steps; item 3 (= U + 1) is past the end, -1 before the start.
    struct Case {
        const char* what;
        bool autocontinue, beginwithblack;
        int item, rare; // where the step starts
        Move move;
        // A toRare of -1 goes with a toItem outside 0..2, where there is no step to stand on.
        int toItem, toRare;
    };
    // Item 0 has content at steps 0 and 1 and its empty step at 2. So a forward step from (0, 2)
    // stays there, or reaches (1, 0) when continuing, and a backward step from (1, 0) when
    // continuing lands on (0, 2), the empty step. Shift-forward from (0, 0) stops at (0, 1), the
    // last step with content.
    const Case cases[] = {
        {"before the first: rare forward", false, false, -1, -1, Move::RareForward, 0, 0},
        {"before the first: rare back", false, true, -1, -1, Move::RareBack, 0, 0},
        {"before the first: next item", false, false, -1, -1, Move::NextItem, 0, 0},
        {"before the first: previous item", false, false, -1, -1, Move::PreviousItem, 0, 0},
        {"before the first: previous item, black start", false, true, -1, -1, Move::PreviousItem,
         -1, -1},
        {"rare forward inside", false, false, 0, 1, Move::RareForward, 0, 2},
        {"rare forward at the last step", false, false, 0, 2, Move::RareForward, 0, 2},
        {"rare forward at the last step, continuing", true, false, 0, 2, Move::RareForward, 1, 0},
        {"rare forward at the very last step, continuing", true, false, 2, 2, Move::RareForward, 3,
         -1},
        {"rare back inside", false, false, 2, 2, Move::RareBack, 2, 1},
        {"rare back at step 0", false, false, 1, 0, Move::RareBack, 1, 0},
        {"rare back at step 0, continuing", true, false, 1, 0, Move::RareBack, 0, 2},
        {"rare back at item 0 step 0, continuing", true, false, 0, 0, Move::RareBack, 0, 0},
        {"next item", false, false, 1, 1, Move::NextItem, 2, 0},
        {"next item from the last", false, false, 2, 0, Move::NextItem, 3, -1},
        {"previous item", false, false, 2, 1, Move::PreviousItem, 1, 0},
        {"previous item from item 0", false, false, 0, 1, Move::PreviousItem, 0, 0},
        {"previous item from item 0, black start", false, true, 0, 1, Move::PreviousItem, -1, -1},
        {"past the end: rare forward", true, false, 3, -1, Move::RareForward, 3, -1},
        {"past the end: next item", false, false, 3, -1, Move::NextItem, 3, -1},
        {"past the end: rare back", false, false, 3, -1, Move::RareBack, 3, -1},
        {"past the end: rare back, continuing", true, false, 3, -1, Move::RareBack, 2, 2},
        {"past the end: previous item", false, false, 3, -1, Move::PreviousItem, 2, 0},
        {"Shift-Tab on item 0", false, false, 0, 1, Move::ShiftTab, 0, 0},
        {"Shift-Tab on item 0, black start", false, true, 0, 1, Move::ShiftTab, -1, -1},
        {"Shift-Tab before the first", false, false, -1, -1, Move::ShiftTab, 0, 0},
        {"Shift-Tab on item 2", false, false, 2, 2, Move::ShiftTab, 1, 0},
        {"Shift-forward jumps to the last content step", false, false, 0, 0, Move::ShiftForward, 0,
         1},
        {"Shift-back goes to step 0", false, false, 2, 2, Move::ShiftBack, 2, 0},
        {"Shift-forward past the end is a plain step", true, false, 3, -1, Move::ShiftForward, 3,
         -1},
        {"Shift-forward before the first is a plain step", false, true, -1, -1, Move::ShiftForward,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own windows, installed over the fixture's until the end of the loop
        // body, so no output window is shared between cases.
        FakePresentationWindows w;
        PresentationWindows::Scope scope(w);
        auto s = std::make_shared<cShow>();
        s->autocontinue = c.autocontinue;
        s->beginwithblack = c.beginwithblack;
        s->items_append(textItem(2, Qt::red));
        s->items_append(textItem(1, Qt::green));
        s->items_append(textItem(2, Qt::blue));
        auto p = std::make_shared<cPresentation>(s);
        p->start(0, 0);
        p->startSequence();
        // start() has placed the show at item 0 or before it, so this jump brings it to the case's
        // own starting point.
        p->goToSi(c.item, c.rare, false);
        // Checks the starting point before the move, so a wrong jump is not mistaken for a wrong
        // step. Outside items 0 to 2 the step is expected as -1: item 3 must give (3, -1).
        ASSERT_EQ(std::make_pair(p->mSinr, p->rareNr()),
                  std::make_pair(c.item, c.item >= 0 && c.item <= 2 ? std::max(c.rare, 0) : -1));
        // The fixture's modifiers serve here as well, since its static hook also answers for the
        // presentation built in this case.
        perform(*p, c.move, modifiers);
        EXPECT_EQ(std::make_pair(p->mSinr, p->rareNr()), std::make_pair(c.toItem, c.toRare));
        // Only the current item is observed by the presentation (the show observes them all).
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(s->items(i)->aktuaObserverCount(), i == p->mSinr ? 2 : 1) << "item " << i;
    }
}

// Without items the index past the end is 0, just as it is 3 for a show of three. That explains
// the unusual pair (0, -1): item 0 does not exist, and no kind of step may leave this position.
TEST_F(Running, EmptyShowStaysPastTheEnd) {
    begin();
    EXPECT_EQ(position(), std::make_pair(0, -1));
    for (Move m : {Move::RareForward, Move::RareBack, Move::NextItem, Move::PreviousItem}) {
        perform(*pres, m, modifiers);
        EXPECT_EQ(position(), std::make_pair(0, -1));
    }
    EXPECT_EQ(shown(), QColor(0, 0, 90)); // the template without content
}

TEST_F(Running, BlackTwiceReturnsToTheFoilAndFreezeHoldsThePicture) {
    // autocontinue is on so that the three forward steps further down can leave item 0.
    startThreeItems(true, false);
    EXPECT_EQ(shown(), QColor(200, 0, 0));
    pres->KeyDown(QStringLiteral("b"));
    EXPECT_EQ(shown(), QColor(Qt::black));
    // Changes from black straight to white without passing through the foil. The same key again,
    // here in upper case, ends the mode.
    pres->KeyDown(QStringLiteral("w"));
    EXPECT_EQ(shown(), QColor(Qt::white));
    pres->KeyDown(QStringLiteral("W"));
    EXPECT_EQ(shown(), QColor(200, 0, 0));
    // The dot and "B" work on the same mode: the first turns it on and the second off. If the dot
    // did nothing, "B" would leave the screen black.
    pres->KeyDown(QStringLiteral("."));
    pres->KeyDown(QStringLiteral("B"));
    EXPECT_EQ(shown(), QColor(200, 0, 0));

    // Mode 4 is the freeze. The position goes on from (0, 0) over (0, 1) and (0, 2) to (1, 0),
    // while the output keeps the red picture of item 0.
    pres->drawModeActionHandler(4);
    for (int i = 0; i < 3; ++i)
        pres->MoveRare(false);
    EXPECT_EQ(position(), std::make_pair(1, 0));
    EXPECT_EQ(shown(), QColor(200, 0, 0));
    pres->drawModeActionHandler(1); // switched while frozen: shows when the freeze ends
    EXPECT_EQ(shown(), QColor(200, 0, 0));
    // Takes mode 1 back while still frozen, so that ending the freeze shows the plain foil of item
    // 1, which is green.
    pres->drawModeActionHandler(1);
    pres->drawModeActionHandler(4);
    EXPECT_EQ(shown(), QColor(0, 200, 0));
}

TEST_F(Running, LogoModeWithoutLogoRareShowsTheTemplatesBackgroundAndFixedObjects) {
    // The values are percentages of the screen: at 400 by 300 the frame covers x 200 to 300 and y
    // 150 to 225, so the point (250, 190) checked below lies inside it.
    auto frame = std::make_shared<csDrawRect>();
    frame->x = 50;
    frame->y = 50;
    frame->width(25);
    frame->height(25);
    frame->fill = true;
    frame->colorFill = QColor(250, 250, 0);
    show->vorl->objects.append(frame);
    startThreeItems(false, false);
    EXPECT_EQ(shown(), QColor(200, 0, 0));
    // This key is a small L and the one further down is a capital i. The second replaces the logo
    // mode directly, without the logo mode being ended first.
    pres->KeyDown(QStringLiteral("l"));
    EXPECT_EQ(shown(), QColor(0, 0, 90));
    EXPECT_EQ(shown(250, 190), QColor(250, 250, 0));
    pres->KeyDown(QStringLiteral("I")); // hide content: the item's own background stays
    EXPECT_EQ(shown(), QColor(200, 0, 0));
    EXPECT_EQ(shown(250, 190), QColor(250, 250, 0));
}

// The template's kind comes first, and the preference counts only where the template leaves the
// choice open: kind 2 is black with preference 0 and 2 alike, while kind 0 is black with
// preference 1 and red with 0.
TEST_F(Running, EmptyRareKindOfTheTemplateWinsOverThePreference) {
    struct Case {
        int template_, preference;
        QColor expected;
    };
    const Case cases[] = {
        {2, 0, QColor(Qt::black)}, // "Schwarze Folie" whatever the preference
        {2, 2, QColor(Qt::black)}, {0, 1, QColor(Qt::black)}, // the preference decides
        {0, 0, QColor(200, 0, 0)},                            // the item's layout without content
        {1, 1, QColor(200, 0, 0)},                            // "Vorlage, aber ohne Inhalt"
        {3, 1, QColor(200, 0, 0)}, // "Logofolie" without a logo rare: as kind 0
    };
    for (const Case& c : cases) {
        FakePresentationWindows w;
        PresentationWindows::Scope scope(w);
        auto s = std::make_shared<cShow>();
        s->vorl->StdLeereFolie = c.template_;
        // The preference is global and not part of the show, so each case sets it before its
        // presentation starts.
        prefs::Show_LeereFolie = c.preference;
        s->items_append(textItem(1, QColor(200, 0, 0)));
        auto p = std::make_shared<cPresentation>(s);
        p->start(0, 0);
        p->startSequence();
        // The item has one foil, so step 0 is its content and step 1 the empty one.
        p->MoveRare(false); // the empty step after the last foil
        EXPECT_EQ(p->rareNr(), 1);
        EXPECT_EQ(w.output()->shown.pixelColor(2, 2), c.expected)
            << "template " << c.template_ << " preference " << c.preference;
    }
}

// The return value tells the caller whether the key was used. Unknown keys, and an empty string
// too, must give false and leave the position alone.
TEST_F(Running, KeysWithoutACommandAreNotTaken) {
    startThreeItems(false, false);
    for (const QString& key : {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("\r"),
                               QString(QChar(127)), QString()})
        EXPECT_FALSE(pres->KeyDown(key)) << key.toStdString();
    EXPECT_EQ(position(), std::make_pair(0, 0));
    EXPECT_TRUE(pres->KeyDown(QString(QChar(27))));
    // Escape only arms the close timer. The fake never fires it, so the presentation is still
    // running for the next check.
    EXPECT_TRUE(windows.output()->tiCloseArmed);
    EXPECT_FALSE(pres->KeyDown(QStringLiteral("s"))); // no song item
    EXPECT_EQ(windows.stropheOrders, 0);
}

TEST_F(Running, InsertRowFollowsTheControlWindowOrThePosition) {
    // Must be set before the start, because the fake gives out no control window otherwise and
    // control() below would be null.
    windows.withControl = true;
    screens.list.append({QStringLiteral("beamer"), QRect(400, 0, 400, 300)});
    startThreeItems(false, true);
    EXPECT_TRUE(pres->KeyDown(QStringLiteral("e"))); // before the first item
    windows.control()->selectedRow = 1;
    EXPECT_TRUE(pres->KeyDown(QStringLiteral("~InsertRare")));
    // With no row selected the position has to decide: item 2 leads to row 3.
    windows.control()->selectedRow = -1;
    pres->goToSi(2, -1, false);
    EXPECT_TRUE(pres->KeyDown(QStringLiteral("E")));
    // A new song goes behind the current row: the selected row 1 gives 2, and item 2 gives 3.
    // Before the first item the row is 1.
    EXPECT_EQ(windows.insertRows, QList<int>({1, 2, 3}));
}

TEST_F(Running, ShiftSpaceTogglesTheMovieOnlyOnAMovieItem) {
    startThreeItems(false, false);
    // Stays set for the whole test. With Shift the space bar moves by an item, to (1, 0), where a
    // single step would have reached (0, 1).
    modifiers = Qt::ShiftModifier;
    EXPECT_TRUE(pres->KeyDown(QStringLiteral(" ")));
    EXPECT_EQ(position(), std::make_pair(1, 0)); // no movie item: the next item
}

TEST_F(Running, VShowsTheNextStropheAndTheItemKeepsIt) {
    const cFoliePtr song = makeSong({QStringLiteral("Lied")},
                                    {{QStringLiteral("1"), QStringLiteral("Erste Strophe")},
                                     {QStringLiteral("2"), QStringLiteral("Zweite Strophe")}},
                                    {0, 1});
    show->vorl->openCLStandardVorlage(1, QStringLiteral("Verdana"));
    // The template's objects are of mixed types, so the content object is found by a cast. If
    // there were several, the last would be used.
    cSVorlContent* content = nullptr;
    for (const auto& o : show->vorl->objects)
        if (auto* c = dynamic_cast<cSVorlContent*>(o.get()))
            content = c;
    ASSERT_NE(content, nullptr);
    // Turns the template's own preview off and gives it a colour nothing else here uses, so that
    // green on the output can only come from the override by the key.
    content->VorschauAktiv = false;
    content->VorschauFarbe = QColor(0, 255, 0);
    auto songItem = std::make_shared<cShowItem>();
    songItem->objects.append(std::make_shared<cSLiedFolie>(song));
    show->items_append(songItem);
    show->items_append(textItem(1, Qt::gray));
    begin();
    // Searches the whole picture, because the place of the preview depends on the template. Only
    // the exact colour counts, so at least one pixel must be fully covered; blended edges of the
    // letters do not match.
    auto greenShown = [this] {
        const QImage& img = windows.output()->shown;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(0, 255, 0))
                    return true;
        return false;
    };
    EXPECT_FALSE(greenShown());
    EXPECT_TRUE(pres->KeyDown(QStringLiteral("v")));
    EXPECT_EQ(songItem->vorschauanzeige, 1);
    EXPECT_TRUE(greenShown());
    // Leaves the song and returns without pressing the key again. The preview is still there
    // because the override is kept in the item and not in the presentation's current state.
    pres->MoveSI(false);
    pres->MoveSI(true);
    EXPECT_TRUE(greenShown());
    pres->KeyDown(QStringLiteral("V"));
    EXPECT_EQ(songItem->vorschauanzeige, 0);
    EXPECT_FALSE(greenShown());
}

// Drives the advance by hand: every firing needs an armed timer and a clock moved past its period.
// The item is left neither at its end, where it begins again, nor by the step back, which stops
// the timer.
TEST_F(Running, AutomaticAdvanceStartsTheItemAgainAndStopsAfterAStepBack) {
    auto item = textItem(2, Qt::red); // 3 steps
    item->autoSwitchActivated = true;
    item->autoSwitchTime = 2000;
    item->autoSwitchEnd = 1;
    show->items_append(item);
    show->items_append(textItem(1, Qt::green));
    begin();
    FakeOutput* out = windows.output();
    // Converts the period from milliseconds to ticks of 1/60 second: 2000 gives 120, and one more
    // tick makes sure the time has passed, since the division rounds down. The ASSERT returns from
    // the lambda only, and the test goes on after it.
    auto fire = [&] {
        ASSERT_TRUE(out->copyright.active);
        clock.advanceTicks(out->copyright.period * 60 / 1000 + 1);
        pres->grph->TimerFired(out->copyright.ref);
    };
    EXPECT_EQ(position(), std::make_pair(0, 0));
    fire();
    EXPECT_EQ(position(), std::make_pair(0, 1));
    // From step 1 the advance goes straight back to step 0, so the empty step 2 is not shown in
    // between.
    fire();
    EXPECT_EQ(position(), std::make_pair(0, 0)); // end action 1: the item again
    fire();
    EXPECT_EQ(position(), std::make_pair(0, 1));
    pres->MoveRare(true);
    EXPECT_EQ(position(), std::make_pair(0, 0));
    // The step back by hand must switch the timer off, not merely restart it.
    EXPECT_FALSE(out->copyright.active);
}
