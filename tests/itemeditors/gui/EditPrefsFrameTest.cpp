/*
 * Checks how the edit pane stacks its collapsible sections, scrolls them and deals with its
 * surroundings. The tests put a show or a template into the pane, pick an item or an object, and
 * then read control positions, contentheight and the scroll bar, so selection, layout and
 * scrolling are tested as one path. Others cover wheel input, the drawn popup choices, the
 * observer registration on the shown item, the controls' places and the layout editors the pane
 * opens. Each test calls init on a pane of known size before it selects anything. Positions and
 * heights are in pixels.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include "itemeditors/gui/LayoutEditorWindow.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "platform/Exceptions.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSText.h"
#include "slides/csDrawRect.h"
#include "support/FakeDialogs.h"
#include "widgets/cvToolbarTop.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// Gives each test a fresh show and pane. Members are destroyed in reverse order, so the show
// handle outlives the pane.
class EditPrefsFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The absolute numbers in the tests rest on this size: the page step of 474 is this height
        // less 20, and stacks of 245 or 452 fit into 494 without scrolling.
        pane.resize(262, 494);
        pane.show();
    }

    // y() is relative to the parent and so moves with scrolling. The helpers use the result of
    // control() unchecked, because it throws for an unknown name or a wrong type.
    int top(const char* name) { return pane.control<QWidget>(name)->y(); }
    // isHidden reads the widget's own state, so a section that is merely scrolled out of the pane
    // still counts as shown.
    bool shown(const char* name) { return !pane.control<QWidget>(name)->isHidden(); }
    cvToolbarTop* header(const char* name) { return pane.control<cvToolbarTop>(name); }

    cShowPtr show = std::make_shared<cShow>();
    cSEditPrefs pane;
};

// The positions follow from a sum. The stack starts at 2, a body sits 20 below its header, and a
// header alone takes 23. An open plShow adds 222, which gives 245; an open plShowItem adds 184, so
// stShow moves down by 23 + 184 = 207 to 209.
TEST_F(EditPrefsFrameTest, ShowModeStacksThePresentationSectionAndFollowsTheHeaders) {
    pane.init(show);
    EXPECT_EQ(pane.mode, 0);
    EXPECT_EQ(top("stShow"), 2);
    EXPECT_EQ(top("plShow"), 22);
    EXPECT_TRUE(shown("plShow"));
    EXPECT_FALSE(shown("stBack"));
    EXPECT_FALSE(shown("plBack"));
    EXPECT_EQ(pane.contentheight, 245);
    EXPECT_EQ(pane.scrBar()->maximum(), 0);
    EXPECT_EQ(pane.scrBar()->pageStep(), 474);

    // Setting the header's value must lay out the stack by itself: no other call to the pane comes
    // before the new height is read.
    header("stShow")->setValue(false);
    EXPECT_EQ(pane.contentheight, 23);
    EXPECT_FALSE(shown("plShow"));

    header("stShow")->setValue(true);
    auto item = std::make_shared<cShowItem>();
    pane.selectShowItem(item);
    EXPECT_EQ(top("stShowItem"), 2);
    EXPECT_EQ(top("plShowItem"), 22);
    EXPECT_EQ(top("stShow"), 209);
    EXPECT_EQ(top("plShow"), 229);
    EXPECT_EQ(pane.contentheight, 452);

    // A hidden header keeps its expanded state and its body stays hidden.
    header("stShowItem")->setValue(false);
    // Deselecting takes away the header's own 23 too, so the height returns to 245 and not to 268.
    pane.selectShowItem(nullptr);
    EXPECT_FALSE(shown("plShowItem"));
    EXPECT_EQ(pane.contentheight, 245);
    pane.selectShowItem(item);
    EXPECT_FALSE(shown("plShowItem"));
    EXPECT_FALSE(header("stShowItem")->value());
    EXPECT_EQ(top("stShow"), 25);
}

// The same init switches to mode 1 when it is given a template. The background section alone takes
// 23 for its header and 59 for its body, 82 in all.
TEST_F(EditPrefsFrameTest, TemplateModeShowsOnlyTheBackgroundSection) {
    pane.init(std::make_shared<cSVorlage>());
    EXPECT_EQ(pane.mode, 1);
    EXPECT_FALSE(shown("stShow"));
    EXPECT_FALSE(shown("plShow"));
    EXPECT_EQ(top("stBack"), 2);
    EXPECT_EQ(top("plBack"), 22);
    EXPECT_EQ(pane.control<cvToolbarTop>("stBack")->title(), QString("Präsentation"));
    EXPECT_EQ(pane.contentheight, 82);
}

// The section is as high as its current page, so a change of the selected object's type moves what
// lies below. From rectangle to line the page shrinks from 85 to 30, and the next header and the
// content height must both drop by the same 55.
TEST_F(EditPrefsFrameTest, ThePerObjectPageSetsTheSectionHeight) {
    pane.init(show);
    pane.selectShowItem(std::make_shared<cShowItem>());
    auto* page = pane.control<QStackedWidget>("plErweitert");

    pane.selectitem(std::make_shared<csDrawRect>());
    EXPECT_EQ(page->currentIndex(), 4);
    EXPECT_EQ(page->height(), 85);
    // Remembered instead of written as constants, so that only the difference between the two
    // pages counts and not the sections above.
    const int rectShowItem = top("stShowItem");
    const int rectHeight = pane.contentheight;

    pane.selectitem(std::make_shared<cSDrawLine>());
    EXPECT_EQ(page->currentIndex(), 3);
    EXPECT_EQ(page->height(), 30);
    EXPECT_EQ(top("stShowItem"), rectShowItem - 55);
    EXPECT_EQ(pane.contentheight, rectHeight - 55);
    EXPECT_TRUE(shown("stPosition"));
    EXPECT_FALSE(shown("stFont"));

    pane.selectitem(std::make_shared<cSText>());
    EXPECT_TRUE(shown("stFont"));
    EXPECT_EQ(page->currentIndex(), 6);

    pane.selectitem(nullptr);
    for (const char* name :
         {"stPosition", "plPosition", "stFont", "plfont", "stErweitert", "plErweitert"})
        EXPECT_FALSE(shown(name)) << name;

    // A countdown among the item's objects is enough to open this section: selectShowItem brings
    // up page 8 although no selectitem call follows the null one.
    auto countdown = std::make_shared<cShowItem>();
    countdown->objects = {std::make_shared<cSCountdown>()};
    pane.selectShowItem(countdown);
    EXPECT_TRUE(shown("stErweitert"));
    EXPECT_EQ(page->currentIndex(), 8);
    EXPECT_EQ(page->height(), 120);
}

// Scrolling shifts the controls by the bar's value but must leave contentheight alone. If the
// offset got into the height, scrolling would change the very range it moves in.
TEST_F(EditPrefsFrameTest, ScrollingMovesTheStackButNotItsHeight) {
    pane.init(show);
    auto item = std::make_shared<cShowItem>();
    item->objects = {std::make_shared<cSText>()};
    pane.selectShowItem(item);
    pane.selectitem(std::make_shared<cSText>());
    pane.resize(262, 300);
    const int height = pane.contentheight;
    const int maximum = pane.scrBar()->maximum();
    // The range is the part of the content that does not fit. Page step and bar length follow the
    // new pane height as 300 - 20 and 300 - 14.
    ASSERT_EQ(maximum, height - 300);
    EXPECT_EQ(pane.scrBar()->pageStep(), 280);
    EXPECT_EQ(pane.scrBar()->height(), 286);

    pane.scrBar()->setValue(100);
    EXPECT_EQ(top("stPosition"), 2 - 100);
    EXPECT_EQ(pane.contentheight, height);
    EXPECT_EQ(pane.scrBar()->maximum(), maximum);

    // Scrolled to the end, the last section ends at the pane's bottom.
    pane.scrBar()->setValue(maximum);
    // The extra 1 is a pixel that contentheight counts after the last body, as in 22 + 222 + 1 =
    // 245 for the show section alone.
    auto* last = pane.control<QWidget>("plShow");
    EXPECT_EQ(last->y() + last->height() + 1, pane.height());

    // Collapsing lowers the maximum by the body's height.
    pane.scrBar()->setValue(0);
    header("stFont")->setValue(false);
    EXPECT_EQ(pane.scrBar()->maximum(), maximum - 312);

    // A tall pane needs no scrolling.
    pane.resize(262, 2000);
    // The maximum stops at 0 instead of turning negative when the pane is taller than its content,
    // while the page step still follows the height.
    EXPECT_EQ(pane.scrBar()->maximum(), 0);
    EXPECT_EQ(pane.scrBar()->pageStep(), 1980);
}

// Covers three kinds of wheel input: whole notches, partial notches that are saved up, and pixel
// deltas that are used directly. A downward turn has a negative angle and raises the bar's value.
TEST_F(EditPrefsFrameTest, TheWheelScrollsAndStopsAtBothEnds) {
    pane.init(show);
    pane.selectShowItem(std::make_shared<cShowItem>());
    pane.selectitem(std::make_shared<cSText>());
    pane.resize(262, 300);
    const int maximum = pane.scrBar()->maximum();
    ASSERT_GT(maximum, 100);
    // One notch moves 20 pixels for each scroll line set in the system, so 3 lines give 60. A high
    // setting can exceed the range, hence the std::min in the checks below.
    const int notch = QApplication::wheelScrollLines() * 20;

    // Mouse turns leave the pixel delta empty and carry 120 per notch in the angle. sendEvent is
    // synchronous, so the bar can be read right after the call.
    auto wheel = [&](QPoint angle, QPoint pixels) {
        QWheelEvent e(QPointF(50, 50), pane.mapToGlobal(QPointF(50, 50)), pixels, angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pane, &e);
    };
    wheel({0, 120}, {});
    EXPECT_EQ(pane.scrBar()->value(), 0);
    wheel({0, -120}, {});
    EXPECT_EQ(pane.scrBar()->value(), std::min(notch, maximum));
    EXPECT_EQ(top("stPosition"), 2 - pane.scrBar()->value());
    // Half notches add up.
    pane.scrBar()->setValue(0);
    // The first -60 moves nothing but is remembered; the second completes -120 and scrolls a full
    // notch.
    wheel({0, -60}, {});
    EXPECT_EQ(pane.scrBar()->value(), 0);
    wheel({0, -60}, {});
    EXPECT_EQ(pane.scrBar()->value(), std::min(notch, maximum));
    // Touchpad pixels move as they come.
    pane.scrBar()->setValue(10);
    // With both deltas given the pixels decide: 10 + 7 = 17, and the angle of -30 adds nothing to
    // it.
    wheel({0, -30}, {0, -7});
    EXPECT_EQ(pane.scrBar()->value(), 17);
    for (int i = 0; i < 200; ++i)
        wheel({0, -120}, {});
    EXPECT_EQ(pane.scrBar()->value(), maximum);
}

// A wheel turn over a popup while the user scrolls the pane scrolls the pane and leaves every
// value as it is; only the popup that has the keyboard focus takes the wheel. The event goes
// the way the window system delivers it: to the widget under the pointer, spontaneous.
TEST_F(EditPrefsFrameTest, TheWheelOverAPopupScrollsThePaneUnlessThePopupHasTheFocus) {
    pane.init(show);
    pane.selectShowItem(std::make_shared<cShowItem>());
    pane.selectitem(std::make_shared<cSText>());
    pane.resize(262, 300);
    pane.activateWindow();
    // A widget has the focus only in an active window, so the last part of this test depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    ASSERT_GT(pane.scrBar()->maximum(), 0);

    auto wheelOver = [](QWidget* target, int angle) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // As QTest does it: sendEvent would clear the spontaneous flag again.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(target, &e);
    };
    QList<lxPopUpMenu*> popups;
    // From index 1 a popup with more than two choices can step either way, so a turn it wrongly
    // took would show. isVisibleTo keeps popups that are scrolled out of view and drops those in
    // hidden sections.
    for (lxPopUpMenu* p : pane.findChildren<lxPopUpMenu*>())
        if (p->isVisibleTo(&pane) && p->count() > 2)
            popups << p;
    ASSERT_GE(popups.size(), 3);
    for (lxPopUpMenu* popup : popups) {
        popup->setCurrentIndex(1);
        pane.scrBar()->setValue(0);
        // The three turns add up to one notch down. A popup that took them would go from 1 to 2, 1
        // and 2 again, and the pane would stay at 0.
        wheelOver(popup, -120);
        wheelOver(popup, 120);
        wheelOver(popup, -120);
        EXPECT_EQ(popup->currentIndex(), 1) << popup->objectName().toStdString();
        EXPECT_GT(pane.scrBar()->value(), 0) << popup->objectName().toStdString();
    }

    // Given the focus by the user (Tab), the popup takes the wheel.
    lxPopUpMenu* focused = popups.first();
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focused->hasFocus());
    pane.scrBar()->setValue(0);
    // The loop left this popup on index 1, so one notch brings it to 2. The pane must not scroll
    // along with it.
    wheelOver(focused, -120);
    EXPECT_EQ(focused->currentIndex(), 2);
    EXPECT_EQ(pane.scrBar()->value(), 0);
}

// Each choice of the pane's popups shows whole in the closed popup, and the check box in front
// of the seconds field keeps its colon: nothing is cut off with the fonts of this machine.
TEST_F(EditPrefsFrameTest, PopupChoicesAndTheAutoSwitchBoxShowWhole) {
    pane.init(show);
    pane.selectShowItem(std::make_shared<cShowItem>());
    const QList<lxPopUpMenu*> popups = pane.findChildren<lxPopUpMenu*>();
    ASSERT_GE(popups.size(), 10);
    for (lxPopUpMenu* popup : popups) {
        // The font menu lists whatever families the machine has installed.
        if (popup->isEditable() || popup->objectName() == QLatin1String("pmFont"))
            continue;
        // Without the blocker, stepping through the rows would emit the popup's change signals
        // each time.
        const QSignalBlocker quiet(popup);
        // The drawn popup, not its measure: the last columns of the field show no ink of the
        // choice, as with the shortest choice, which ends far from them.
        int shortest = 0;
        // Compares the number of characters, not the drawn width; on a tie the earlier row stays.
        for (int row = 1; row < popup->count(); ++row)
            if (popup->itemText(row).size() < popup->itemText(shortest).size())
                shortest = row;
        const QRect field = popup->choiceRect();
        // QRect::right() is the last column inside the rectangle, so a field with columns 0 to 99
        // gives 97, 98 and 99.
        const QRect lastColumns(field.right() - 2, field.top(), 3, field.height());
        popup->setCurrentIndex(shortest);
        const QImage reference = popup->grab().toImage().copy(lastColumns);
        for (int row = 0; row < popup->count(); ++row) {
            popup->setCurrentIndex(row);
            EXPECT_EQ(popup->grab().toImage().copy(lastColumns), reference)
                << popup->objectName().toStdString() << ": " << popup->currentText().toStdString();
        }
    }
    auto* autoSwitch = pane.control<QCheckBox>("chkSiAutoswitchActivate");
    EXPECT_EQ(autoSwitch->text(), QString("Automatisch weiterschalten sec:"));
    EXPECT_LE(autoSwitch->sizeHint().width(), autoSwitch->width());
}

// Selecting an item moves the pane's registration from the previous item to the new one. Selecting
// the same item again must not add a second registration, hence the count of 1.
TEST_F(EditPrefsFrameTest, OnlyTheShownItemIsWatched) {
    pane.init(show);
    auto shownItem = std::make_shared<cShowItem>();
    auto previous = std::make_shared<cShowItem>();
    pane.selectShowItem(previous);
    pane.selectShowItem(shownItem);
    pane.selectShowItem(shownItem);
    EXPECT_EQ(shownItem->aktuaObserverCount(), 1);
    EXPECT_EQ(previous->aktuaObserverCount(), 0);

    // A registration that outlived its item's showing ends at its first notification and
    // touches no control.
    previous->AktuaNotificationAdd(&pane);
    shownItem->name = "shown";
    bool reported = false;
    QObject::connect(&pane, &cSEditPrefs::valueChanged, [&] { reported = true; });
    previous->aktuaChange();
    EXPECT_EQ(previous->aktuaObserverCount(), 0);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(pane.parsing);

    pane.selectShowItem(nullptr);
    EXPECT_EQ(shownItem->aktuaObserverCount(), 0);
    for (const char* name :
         {"stLiedFolie", "stShowItem", "stPictures", "stTextFolie", "stMovies", "stDateiverkn"})
        EXPECT_FALSE(shown(name)) << name;
}

// The page is an index into the stacked body, so controls for different objects may share nearly
// the same place, like pmLineThickness on page 3 and pmOvalLineThickness on page 5.
TEST_F(EditPrefsFrameTest, ControlsAreMadeFromTheTableWithTheirPlaces) {
    struct Case {
        const char* name;
        const char* body;
        int page;
        QRect inBody; // x from the pane's left edge
    } cases[] = {
        {"chkShowMaus", "plShow", 0, {13, 3, 203, 20}},
        {"pmShowScreen", "plShow", 0, {89, 67, 156, 20}},
        {"cvBackSel2", "plBack", 0, {89, 3, 69, 52}},
        {"efPosHeight", "plPosition", 0, {132, 30, 50, 20}},
        {"pmLineThickness", "plErweitert", 3, {94, 6, 62, 20}},
        {"cvSelLineClr", "plErweitert", 3, {169, 7, 30, 17}},
        {"pmOvalLineThickness", "plErweitert", 5, {96, 6, 72, 20}},
        {"efCountdZeit", "plErweitert", 8, {89, 27, 146, 20}},
        {"bbMoviePause", "plMovies", 0, {54, 133, 43, 19}},
        {"efSiName", "plShowItem", 0, {88, 2, 146, 20}},
        {"rbSiAutoSwitchEnd(2)", "plShowItem", 1, {89, 70, 145, 20}},
    };
    for (const Case& c : cases) {
        QWidget* w = pane.control<QWidget>(c.name);
        auto* body = pane.control<QStackedWidget>(c.body);
        EXPECT_EQ(w->parentWidget(), body->widget(c.page)) << c.name;
        // A control's x counts from its page, so the body's offset is added before comparing; y is
        // compared within the body and so does not depend on the stack's layout.
        EXPECT_EQ(QRect(w->x() + body->x(), w->y(), w->width(), w->height()), c.inBody) << c.name;
    }
    EXPECT_EQ(pane.control<QLabel>("text(26)")->text(), QString("Zeit (in sec):"));
    EXPECT_FALSE(pane.control<QWidget>("stSiAnimationEnd")->isEnabled());
    EXPECT_TRUE(pane.control<QCheckBox>("chkRectFill")->isChecked());
    EXPECT_EQ(pane.control<QWidget>("pmRectRound")->toolTip(), QString("Schriftgröße auswählen"));
    // A lookup fails in two ways, by an unknown name or by a control that is not of the requested
    // type, and both throw instead of giving null.
    EXPECT_THROW(pane.control<QWidget>("noSuchControl"), NilObjectException);
    EXPECT_THROW(pane.control<QCheckBox>("efPosX"), NilObjectException);
}

// A layout editor that records what the pane asks of it.
class FakeFrameEditor final : public LayoutEditorWindow {
public:
    explicit FakeFrameEditor(bool staysOpen) : staysOpen(staysOpen) {}
    QWidget* window() override { return &w; }
    void setTitle(const QString& t) override { title = t; }
    void bringForward() override { ++shown; }
    void updatePrefs() override {}
    bool askToClose() override {
        ++asked;
        return !staysOpen;
    }
    QWidget w;
    bool staysOpen;
    QString title;
    int shown = 0;
    int asked = 0;
};

// Makes a new fake for each request and owns it. The pane gets raw pointers, which stay valid
// while made grows, because the vector moves the unique_ptrs and not the editors.
class FakeFrameEditors final : public LayoutEditors {
public:
    LayoutEditorWindow* edit(cSEditPrefs&, const cShowPtr&) override { return next(); }
    LayoutEditorWindow* itemEdit(cSEditPrefs&, const cShowPtr&, const cShowItemPtr&) override {
        return next();
    }
    FakeFrameEditor* next() {
        made.push_back(std::make_unique<FakeFrameEditor>(staysOpen));
        return made.back().get();
    }
    bool staysOpen = false;
    std::vector<std::unique_ptr<FakeFrameEditor>> made;
};

// In made, 0 and 2 are the template editors and 1 and 3 the item editors, in order of opening.
// wvorl() follows the template editor opened last.
TEST_F(EditPrefsFrameTest, LayoutEditorsAreKeptUntilTheyCloseAndAskedToCloseWithTheHost) {
    pane.init(show);
    FakeFrameEditors editors;
    // Declared after editors, so it is destroyed first and the factory outlasts it.
    LayoutEditors::Scope scope(editors);

    LayoutEditorWindow* onTemplate = pane.openLayoutEditor(nullptr, QString());
    LayoutEditorWindow* onItem =
        pane.openLayoutEditor(std::make_shared<cShowItem>(), "Folien-Darstellung bearbeiten");
    EXPECT_EQ(pane.wvorl(), onTemplate);
    EXPECT_EQ(editors.made[1]->title, QString("Folien-Darstellung bearbeiten"));
    EXPECT_EQ(editors.made[0]->shown, 1);

    // The item's editor closing leaves the template editor in place.
    pane.layoutEditorClosed(onItem);
    EXPECT_EQ(pane.wvorl(), onTemplate);
    LayoutEditorWindow* second = pane.openLayoutEditor(nullptr, QString());
    EXPECT_EQ(pane.wvorl(), second);
    // The end of a template editor that has already been replaced must not clear wvorl().
    pane.layoutEditorClosed(onTemplate);
    EXPECT_EQ(pane.wvorl(), second);

    // One that stays open refuses the host's close; all are asked.
    editors.made[2]->staysOpen = true;
    pane.openLayoutEditor(std::make_shared<cShowItem>(), QString());
    // One refusal makes CancelClose true but does not end the round: editor 2 says no and editor 3
    // is asked too. Editor 0 was reported closed before and is left out.
    EXPECT_TRUE(pane.CancelClose());
    EXPECT_EQ(editors.made[2]->asked, 1);
    EXPECT_EQ(editors.made[3]->asked, 1);
    EXPECT_EQ(editors.made[0]->asked, 0);

    // An editor whose window is gone is forgotten.
    editors.made[2].reset();
    pane.layoutEditorClosed(editors.made[3].get());
    EXPECT_EQ(pane.wvorl(), nullptr);
    EXPECT_TRUE(pane.openLayoutEditors().isEmpty());
    EXPECT_FALSE(pane.CancelClose());
}

// Without the wiring no layout editor is installed: nothing opens and nothing stays to close.
TEST_F(EditPrefsFrameTest, WithoutALayoutEditorNothingOpens) {
    pane.init(show);
    EXPECT_EQ(pane.openLayoutEditor(nullptr, QString()), nullptr);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_FALSE(pane.CancelClose());
}

} // namespace
