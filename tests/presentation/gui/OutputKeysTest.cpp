// Keys typed into the real output window reach the presentation.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winShowSteuerung.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppMenuCommands.h"
#include "slides/cSText.h"
#include "support/TestSupport.h"

namespace {

// Sends key events straight to the windows of a running presentation and checks where the show
// moves, which menu command runs and which keys stay unhandled. Both tests install the real window
// factory through a Scope, start a show on screen 1 and wait for pres->grph before typing. They
// end with askClose(0) and wait for a QPointer to turn null, so the output is gone before the next
// test. The items built here hold two empty texts, which gives three steps, 0 to 2.
cShowItemPtr twoFoils() {
    auto item = std::make_shared<cShowItem>();
    for (int i = 0; i < 2; ++i)
        item->objects.append(std::make_shared<cSText>());
    return item;
}

} // namespace

TEST(OutputKeys, StepKeysMoveTabKeysChangeItemsOtherKeysAreLeft) {
    GuiPresentationWindows gui;
    PresentationWindows::Scope scope(gui);
    // With this set to true, askClose would open a modal question that nothing here answers.
    prefs::dialogShowBeenden = false;
    auto show = std::make_shared<cShow>();
    for (int i = 0; i < 4; ++i)
        show->items_append(twoFoils()); // 3 steps each
    auto pres = std::make_shared<cPresentation>(show);
    pres->start(0, 1);
    auto* w = dynamic_cast<winShow*>(pres->ws.get());
    ASSERT_NE(w, nullptr);
    EXPECT_SOON(pres->grph != nullptr);
    // Qt's own use of Tab is to move the focus between child widgets, so the focus is noted here
    // and compared after the Tab and Backtab keys.
    QWidget* focused = w->focusWidget();
    auto position = [&] { return std::make_pair(pres->mSinr, pres->rareNr()); };

    QTest::keyClick(w, Qt::Key_PageDown);
    EXPECT_EQ(position(), std::make_pair(0, 1));
    // From step 1 these go to 0, back to 1 and on to 2, the last step of item 0.
    QTest::keyClick(w, Qt::Key_Left);
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Space);
    EXPECT_EQ(position(), std::make_pair(0, 2));
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(position(), std::make_pair(1, 0));
    // Steps 1 and 2 of item 1 are still ahead, so reaching (2, 0) shows that Tab skips them.
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(position(), std::make_pair(2, 0));
    // The modifiers come from a replaceable function as well as from the event. Here both say
    // Shift; afterwards the function reports none.
    cPresentation::keyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
    QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    cPresentation::keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    EXPECT_EQ(position(), std::make_pair(1, 0));
    EXPECT_EQ(w->focusWidget(), focused);
    // Shift let go before the key is handled: the key event's own modifiers count.
    QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(position(), std::make_pair(0, 0));
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(position(), std::make_pair(1, 0));

    // Sent as an own event because the test has to read the accepted flag afterwards, which
    // QTest::keyClick does not hand back.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_1, Qt::Key_Return, Qt::Key_F5}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        QTest::keyToAscii(key) ? QString(QChar(QTest::keyToAscii(key)))
                                               : QString());
        QApplication::sendEvent(w, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
    }
    EXPECT_EQ(position(), std::make_pair(1, 0));

    // No control of the output window (canvas, movie player) takes the keys from it.
    for (QWidget* child : w->findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus)
            << child->metaObject()->className() << " " << child->objectName().toStdString();
    QPointer<winShow> guard = w;
    pres->askClose(0);
    EXPECT_SOON(guard.isNull());
}

// The menu's shortcuts reach the program from the output and from the control window, as from
// every window; the presentation keeps its own keys.
TEST(OutputKeys, MenuShortcutsWorkInTheOutputAndTheControlWindow) {
    GuiPresentationWindows gui;
    PresentationWindows::Scope scope(gui);
    prefs::dialogShowBeenden = false;
    int quits = 0;
    MenuCommandServices commands;
    commands.quit = [&] { ++quits; };
    commands.openWindows = [] { return QList<QWidget*>(); };
    commands.kindOf = &AppMenu::kindOf;
    AppMenu::instance().bindApplicationCommands(commands);
    auto show = std::make_shared<cShow>();
    for (int i = 0; i < 2; ++i)
        show->items_append(twoFoils());
    auto pres = std::make_shared<cPresentation>(show);
    pres->start(0, 1);
    auto* output = dynamic_cast<winShow*>(pres->ws.get());
    auto* control = dynamic_cast<winShowSteuerung*>(pres->wc.get());
    ASSERT_NE(output, nullptr);
    ASSERT_NE(control, nullptr);
    EXPECT_SOON(pres->grph != nullptr && control->isVisible());

    for (QWidget* window : {static_cast<QWidget*>(output), static_cast<QWidget*>(control)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        QApplication::setActiveWindow(window);
        EXPECT_SOON(window->isActiveWindow());
        // The counter runs on over both windows: 0 to 1 for the output, 1 to 2 for the control
        // window.
        const int before = quits;
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(quits, before + 1);
        const auto at = pres->mSinr;
        QTest::keyClick(window, Qt::Key_Tab);
        EXPECT_EQ(pres->mSinr, at + 1);
        QTest::keyClick(window, Qt::Key_B);
        EXPECT_EQ(pres->grph->drawMode, 1);
        QTest::keyClick(window, Qt::Key_B);
        EXPECT_EQ(pres->grph->drawMode, 0);
        // Steps back, so that the second window's Tab again has an item ahead in this show of two.
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    }
    // The menu is a singleton and its quit command refers to the local counter, so it is unbound
    // before the test returns.
    AppMenu::instance().unbindApplicationCommands();
    QPointer<winShow> guard = output;
    pres->askClose(0);
    EXPECT_SOON(guard.isNull());
}
