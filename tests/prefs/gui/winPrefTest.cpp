/*
 * Drives the preferences window as a user would and compares its widgets with the global settings
 * in prefs. The fixture resets those settings, deletes the settings file, opens the window through
 * show() and catches the two callbacks that would reach outside it. A test presets settings before
 * show(), because the window fills its widgets from them on opening, then clicks, moves sliders or
 * emits signals and reads the settings back. Closing writes the file, so checks on its contents
 * follow close().
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "prefs/csShowStyleChangedReceiver.h"
#include "prefs/gui/winPref.h"
#include "prefs/prefs.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

class WinPrefTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs::resetToInitial();
        prefs::setDefaults();
        QFile::remove(prefs::getPrefsFile(true));
    }
    void TearDown() override {
        // Closing writes the settings file, so the removal has to come last, or the file would
        // pass to the next test. The pointer is null if the window is already deleted.
        if (winPref* w = open)
            w->close();
        winPref::buildStage = 3;
        QFile::remove(prefs::getPrefsFile(true));
    }
    // As the menu item does it: open, then arm.
    winPref* show() {
        appPrefs();
        // appPrefs() has created and armed the window, and instance() now hands back that same
        // one. Without appPrefs() it would yield an unarmed window that stores nothing.
        open = winPref::instance();
        // Counts the request instead of ending the test program. The callback captures the
        // fixture, so the window must not call it after the test ends.
        open->quitProgram = [this] { ++quits; };
        open->switchRemotes = [this](bool on) { remotes.append(on); };
        return open;
    }
    QPointer<winPref> open;
    int quits = 0;
    QList<bool> remotes;
};

struct Counter : csShowStyleChangedReceiver {
    int told = 0;
    void updatedStyle() override { ++told; }
};

TEST_F(WinPrefTest, OpeningAndClosingChangesNothingAndWritesTheFile) {
    prefs::Show_LeereFolie = 2;
    prefs::mainInsertByDoubleClick = true;
    prefs::dontWarnOnNewRareFeatureErrors = true;
    prefs::setVorlage_Show_MaxVerkleinerung(0);
    winPref* w = show();
    EXPECT_EQ(w->windowTitle(), "Voreinstellungen");
    EXPECT_EQ(w->TabPanel1->currentIndex(), 0);
    EXPECT_EQ(w->pmShowLeer->currentText(), "Logofolie");
    EXPECT_TRUE(w->chkMainInsertByDoubleClick->isChecked());
    // The box says the opposite of the setting: a suppressed warning shows as unchecked.
    EXPECT_FALSE(w->chkRareWarnNewTags1->isChecked());
    EXPECT_EQ(w->stPresVerkleinerWert->text(), "0 %");
    EXPECT_EQ(w->stPresSchrittweiteWert->text(), "3 pt");
    EXPECT_TRUE(w->stBib->text().startsWith("Die Bibliothek befindet sich im Ordner \""));
    EXPECT_TRUE(w->chkUseAppleRemote->isVisibleTo(w));
    w->close();
    EXPECT_TRUE(QFile::exists(prefs::getPrefsFile(true)));
    EXPECT_EQ(prefs::Show_LeereFolie, 2);
    EXPECT_TRUE(prefs::mainInsertByDoubleClick);
    EXPECT_TRUE(prefs::dontWarnOnNewRareFeatureErrors);
    EXPECT_EQ(prefs::Vorlage_Show_MaxVerkleinerung(), 0);
    EXPECT_TRUE(remotes.isEmpty());
    // The next menu item makes a new window.
    EXPECT_SOON(open.isNull());
}

TEST_F(WinPrefTest, UserChangesReachTheSettingsAtOnce) {
    winPref* w = show();
    w->chkRareWarnNewTags1->click();
    EXPECT_TRUE(prefs::dontWarnOnNewRareFeatureErrors);
    w->chkRareWarnNewTags1->click();
    EXPECT_FALSE(prefs::dontWarnOnNewRareFeatureErrors);
    w->chkDialogShowBeenden->click();
    EXPECT_FALSE(prefs::dialogShowBeenden);
    w->chkVorlagenShow->click();
    EXPECT_TRUE(prefs::Vorlage_Show_Use);
    const std::tuple<QComboBox*, int, qint32*> rows[] = {
        {w->pmShowLeer, 1, &prefs::Show_LeereFolie},
        {w->pmShowSteuerungsVorschauTyp, 1, &prefs::Show_Steuerung_Vorschautyp}};
    for (const auto& [box, row, setting] : rows) {
        box->setCurrentIndex(row);
        // setCurrentIndex() alone does not emit activated(), which QComboBox reserves for a choice
        // by the user, so the test emits it.
        emit box->activated(row);
        EXPECT_EQ(*setting, row) << box->objectName().toStdString();
    }
    EXPECT_EQ(w->pmShowLeer->currentText(), "Schwarze Folie");
}

TEST_F(WinPrefTest, NothingIsWrittenBeforeTheWindowIsArmed) {
    winPref* w = winPref::instance();
    open = w;
    ASSERT_FALSE(w->isinit);
    w->chkDialogShowBeenden->click();
    w->slPresVergroesser->setValue(60);
    EXPECT_TRUE(prefs::dialogShowBeenden);
    // 20 is the default from SetUp(): the slider moved, but the setting did not.
    EXPECT_EQ(prefs::Vorlage_Show_MaxVergroesserung(), 20);
    EXPECT_EQ(w->stPresVergroesserWert->text(), "60 %"); // the label follows regardless
}

TEST_F(WinPrefTest, ScreenPopupStoresTheRowMinusOne) {
    winPref* w = show();
    const int rows = w->pmShowScreen->count();
    ASSERT_GE(rows, 2);
    EXPECT_EQ(w->pmShowScreen->itemText(0), "Nachfragen");
    EXPECT_TRUE(w->pmShowScreen->itemText(1).startsWith("Bildschirm 1: "));
    EXPECT_EQ(w->pmShowScreen->currentIndex(), 0);
    // Row 0 stands for -1 (ask) and a later row n for screen n - 1, so row 1 stores 0.
    emit w->pmShowScreen->activated(1);
    EXPECT_EQ(prefs::showStdScreen, 0);
    emit w->pmShowScreen->activated(0);
    EXPECT_EQ(prefs::showStdScreen, -1);
    w->close();
    // A screen that is not connected: "Nachfragen" shows and the setting stays.
    prefs::showStdScreen = rows + 3;
    // With 2 rows the setting is 5 and would need row 6. Falling back to row 0 must not write -1,
    // or a screen unplugged for a while would lose its choice.
    w = show();
    EXPECT_EQ(w->pmShowScreen->currentIndex(), 0);
    EXPECT_EQ(prefs::showStdScreen, rows + 3);
}

TEST_F(WinPrefTest, SlidersSetThroughTheNotifyingSetters) {
    Counter observer;
    const qint32 id = prefs::registerShowStyleChangedHandler(&observer);
    winPref* w = show();
    EXPECT_EQ(w->slPresSchrittweite->minimum(), 1);
    EXPECT_EQ(w->slPresSchrittweite->maximum(), 20);
    EXPECT_EQ(w->slPresVergroesser->maximum(), 75);
    EXPECT_EQ(w->slPresVerkleiner->minimum(), 0);
    // Without tracking, a drag reports its value only on release, so observers are told once per
    // drag; setValue() still reports at once.
    EXPECT_FALSE(w->slPresVergroesser->hasTracking());
    observer.told = 0;
    w->slPresVergroesser->setValue(42);
    EXPECT_EQ(prefs::Vorlage_Show_MaxVergroesserung(), 42);
    EXPECT_EQ(observer.told, 1);
    EXPECT_EQ(w->stPresVergroesserWert->text(), "42 %");
    w->slPresSchrittweite->setValue(7);
    EXPECT_EQ(prefs::Vorlage_Show_FontStep(), 7);
    EXPECT_EQ(w->stPresSchrittweiteWert->text(), "7 pt");
    prefs::unregisterShowStyleChangedHandler(id);
}

TEST_F(WinPrefTest, DoubleClickOptionsEnableTheChoiceAndKeepIt) {
    prefs::mainInsertbyDoubleClickCreateShow = true;
    winPref* w = show();
    EXPECT_FALSE(w->chkMainInsertByDoubleClick->isChecked());
    // The stored choice shows even while the radio buttons are disabled.
    EXPECT_TRUE(w->rbMainInsertByDoubleClick1->isChecked());
    EXPECT_FALSE(w->rbMainInsertByDoubleClick1->isEnabled());
    EXPECT_FALSE(w->stMainInsertByDoubleClick->isEnabled());
    w->chkMainInsertByDoubleClick->click();
    EXPECT_TRUE(prefs::mainInsertByDoubleClick);
    EXPECT_TRUE(w->rbMainInsertByDoubleClick0->isEnabled());
    w->rbMainInsertByDoubleClick0->click();
    EXPECT_FALSE(prefs::mainInsertbyDoubleClickCreateShow);
    w->chkMainInsertByDoubleClick->click();
    EXPECT_FALSE(w->rbMainInsertByDoubleClick0->isEnabled());
    EXPECT_FALSE(prefs::mainInsertbyDoubleClickCreateShow);
}

TEST_F(WinPrefTest, AppleRemoteSwitchesTheRunningRemotes) {
    winPref* w = show();
    w->chkUseAppleRemote->click();
    w->chkUseAppleRemote->click();
    EXPECT_TRUE(prefs::AppleRemoteUse);
    // The setting starts as true, so the first click reports false and the second true.
    EXPECT_EQ(remotes, (QList<bool>{false, true}));
}

TEST_F(WinPrefTest, AnotherLibraryFolderQuitsOnlyWhenConfirmed) {
    prefs::libraryrootfolder = TestSupport::homeDir();
    winPref* w = show();
    // Answers are button numbers: 1 declines, 0 is the button captioned "OK && Beenden", where &&
    // is Qt's escape for one ampersand.
    FakeDialogs::instance().answerNext(1);
    w->pbBibNewSelect->click();
    EXPECT_FALSE(prefs::LibraryRootDontSave);
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].caption0, "OK && Beenden");
    FakeDialogs::instance().answerNext(0);
    w->pbBibNewSelect->click();
    EXPECT_TRUE(prefs::LibraryRootDontSave);
    EXPECT_EQ(quits, 1);
    w->close();
    // LibraryRootDontSave is set by now, so closing writes the file without the library element.
    EXPECT_FALSE(TestSupport::readFile(prefs::getPrefsFile(true)).contains("<library>"));
}

TEST_F(WinPrefTest, ResetAndTheBuildStageGroup) {
    prefs::show_pos_left = 40;
    winPref* w = show();
    EXPECT_FALSE(w->chkForceDualScreen->isVisibleTo(w));
    EXPECT_FALSE(w->stPraesFenster->isVisibleTo(w));
    w->PushButton1->click();
    EXPECT_EQ(prefs::show_pos_left, 0);
    EXPECT_EQ(FakeDialogs::instance().messages.size(), 1);
    w->close();
    // Changed between two windows: at stage 3 the group is hidden, at stage 2 it shows.
    winPref::buildStage = 2;
    w = show();
    w->TabPanel1->setCurrentIndex(1);
    EXPECT_TRUE(w->chkForceDualScreen->isVisibleTo(w->TabPanel1->widget(1)));
    EXPECT_TRUE(w->winSepPraesFenst->isVisibleTo(w->TabPanel1->widget(1)));
    w->chkForceDualScreen->click();
    EXPECT_TRUE(prefs::forcedualview);
}

} // namespace
