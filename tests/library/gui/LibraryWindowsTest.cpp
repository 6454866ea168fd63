/*
 * Tests the wizard that converts old songs, the dialog for another language and the category
 * manager with its sheet for new names. The windows come from instance() and are deleted some time
 * after closing, so the tests hold them in a QPointer and wait for it to become null before they
 * rely on a fresh one. Results reach the rest of the program through App() and through calls that
 * the fake main window or fake editor records.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/StartupActions.h"
#include "app/activation.h"
#include "app/gui/AppWiring.h"
#include "app/gui/winAction.h"
#include "library/OldSongFixtures.h"
#include "library/cRareNode.h"
#include "library/gui/FakeEditorWindow.h"
#include "library/gui/winAddKategorie.h"
#include "library/gui/winBuchConvert.h"
#include "library/gui/winKategorie.h"
#include "library/gui/winSpracheAndere.h"
#include "support/FakeDialogs.h"

namespace {

TEST(BuchConvertWindow, WeiterConvertsEachSongAndClosesAfterTheLast) {
    TempLibrary lib;
    // The damaged file stands in the middle, so that skipping it shows in the title, which goes
    // from 1/3 straight to 3/3.
    const auto entries = addOldSongs(lib, {"v3.rare", "truncated.rare", "v2.rare"});
    FakeLibraryWindow mainWindow;
    winBuchConvert::beginAndShow(abcftnList::fromList(entries));
    QPointer<winBuchConvert> w = winBuchConvert::instance();
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "Bucheintrag konvertieren 1/3");
    EXPECT_EQ(w->stTitel->text(), "Großer Gott\nB");
    // The old title "A Nr. 12 / B" is split: "A" is suggested as the book and "12" as the number,
    // while "B" appears below the song's title.
    EXPECT_EQ(w->stTitelOld->text(), "A Nr. 12 / B");
    EXPECT_EQ(w->efBuch->text(), "A");
    EXPECT_EQ(w->efNr->text(), "12");

    // "Vorschlagen" puts the suggestion back over what the user typed.
    w->efBuch->setText("Anders");
    w->pbVorschlag->click();
    EXPECT_EQ(w->efBuch->text(), "A");
    w->efBuch->setText("Chorbuch");
    // Return in the number field acts like "Weiter": it takes the fields as they stand, converts
    // the song and moves on.
    QTest::keyClick(w->efNr, Qt::Key_Return);

    // The damaged file in between is skipped.
    EXPECT_EQ(w->windowTitle(), "Bucheintrag konvertieren 3/3");
    EXPECT_EQ(w->efBuch->text(), "Gotteslob");
    // This is the last song, so the same step converts it and closes the window.
    w->PushButton1->click();
    EXPECT_SOON(w.isNull());
    EXPECT_EQ(mainWindow.calls.last(), "aktuaFoils");
    // The typed name is stored, not the suggestion "A" that it replaced.
    EXPECT_EQ(App().gibFolie("v3.rare")->buchhinweis()[0].name, "Chorbuch");
    EXPECT_EQ(App().gibFolie("v3.rare")->fileversion(), 4);
    EXPECT_EQ(App().gibFolie("v2.rare")->fileversion(), 4);
}

TEST(BuchConvertWindow, SpaeterStopsAndLeavesTheRestAndANewUseStartsEmpty) {
    TempLibrary lib;
    const auto entries = addOldSongs(lib, {"v1.rare", "v2.rare"});
    FakeLibraryWindow mainWindow;
    winBuchConvert::beginAndShow(abcftnList::fromList(entries));
    QPointer<winBuchConvert> w = winBuchConvert::instance();
    // This button ends the run without converting the song on show, so "v1.rare" keeps version 1.
    // The main window is refreshed all the same.
    w->PushButton2->click();
    EXPECT_SOON(w.isNull());
    EXPECT_EQ(mainWindow.calls, QStringList{"aktuaFoils"});
    EXPECT_EQ(App().gibFolie("v1.rare")->fileversion(), 1);

    // Only damaged songs: the run ends before the window would show.
    const auto damaged = addOldSongs(lib, {"truncated.rare"});
    winBuchConvert::beginAndShow(abcftnList::fromList(damaged));
    // The first window is already gone, as the wait above made sure, so this is the one of the new
    // run. It removes itself although nobody ever saw it.
    w = winBuchConvert::instance();
    EXPECT_FALSE(w->isVisible());
    EXPECT_SOON(w.isNull());
}

TEST(BuchConvertWindow, StartupActionOpensTheWizardAndASecondRunMergesIn) {
    TempLibrary lib;
    const auto first = addOldSongs(lib, {"v1.rare"});
    const auto second = addOldSongs(lib, {"v2.rare"});
    AppWiring wiring;
    UserDialogs::Scope dialogs{FakeDialogs::instance()};
    StartupActions actions;
    actions.liste = first;
    actions.append({"Alte Dateien konvertieren", "2", "4"});
    // doAction() takes the index of the entry appended above, while runAction() further down is
    // given an action code.
    actions.doAction(0);
    QPointer<winBuchConvert> w = winBuchConvert::instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Bucheintrag konvertieren 1/1");

    actions.liste = second;
    actions.runAction("4");
    // The second list joins the run that is already open, in the same window. The total is 2 at
    // once, but the title still says 1/1 until the next step redraws it as 2/2.
    EXPECT_EQ(w->run().counttotal, 2);
    EXPECT_EQ(w->windowTitle(), "Bucheintrag konvertieren 1/1");
    w->PushButton1->click();
    EXPECT_EQ(w->windowTitle(), "Bucheintrag konvertieren 2/2");
    EXPECT_EQ(w->stTitel->text(), "Müde bin ich");
    w->PushButton2->click();
    EXPECT_SOON(w.isNull());
    // The first song was converted by going on. The second was on show when the run was stopped
    // and keeps its version 2.
    EXPECT_EQ(App().gibFolie("v1.rare")->fileversion(), 4);
    EXPECT_EQ(App().gibFolie("v2.rare")->fileversion(), 2);
}

TEST(SpracheAndereDialog, OkAddsANewLanguageAndCancelRestoresTheSongsOne) {
    FakeEditorWindow editor;
    editor.show();
    QPointer<winSpracheAndere> d = winSpracheAndere::instance(&editor);
    // The answer goes to fwin, so it has to be set after instance() and before a button or Return
    // is used.
    d->fwin = &editor;
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(d->pbOK->isEnabled());
    QTest::keyClicks(d->EditField1, "S");
    EXPECT_TRUE(d->pbOK->isEnabled());
    QTest::keyClick(d->EditField1, Qt::Key_Backspace);
    EXPECT_FALSE(d->pbOK->isEnabled());
    // With an empty field Return must do no more than the disabled OK button: the editor gets no
    // call.
    QTest::keyClick(d->EditField1, Qt::Key_Return);
    EXPECT_TRUE(editor.calls.isEmpty());

    QTest::keyClicks(d->EditField1, "Suaheli");
    QTest::keyClick(d->EditField1, Qt::Key_Return);
    EXPECT_EQ(editor.calls, QStringList{"spracheaktua:Suaheli"});
    // The language is registered as soon as OK is given, unlike a new book name, which waits for
    // the song to be saved.
    EXPECT_EQ(App().sprachen.value("Suaheli"), 4714);
    EXPECT_SOON(d.isNull());

    editor.calls.clear();
    // The fake returns this from rareSprache(). Cancel passes it on to the editor, so that the
    // popup shows the song's own language again.
    editor.sprache = "Latein";
    d = winSpracheAndere::instance(&editor);
    d->fwin = &editor;
    EXPECT_TRUE(d->EditField1->text().isEmpty());
    QTest::keyClicks(d->EditField1, "Deutsch");
    d->pbCancel->click();
    EXPECT_EQ(editor.calls, QStringList{"spracheaktua:Latein"});
    // The eight include "Suaheli" from the first half. Cancel has added nothing.
    EXPECT_EQ(App().sprachen.count(), 8);
}

TEST(KategorieWindows, ListDeleteAddAndRefreshTheEditorsOnClose) {
    App().kategorien.insert("schnell", 2);
    App().kategorien.insert("Advent", 1);
    App().kategorien.insert("alt", 0);
    FakeEditorWindow editor;
    editor.show();

    QPointer<winKategorie> m = winKategorie::instance();
    EXPECT_EQ(winKategorie::instance(), m.data());
    ASSERT_EQ(m->lbKat->count(), 3);
    EXPECT_EQ(m->lbKat->item(1)->text(), "Advent");
    // "alt" has the value 0, and such a category is listed in italics.
    EXPECT_TRUE(m->lbKat->item(2)->font().italic());
    EXPECT_FALSE(m->pbDel->isEnabled());

    m->lbKat->setCurrentRow(0);
    EXPECT_TRUE(m->pbDel->isEnabled());
    // The answer is queued before the click, because the click asks straight away. Here 1 confirms
    // the deletion and 0 refuses it.
    FakeDialogs::instance().answerNext(1);
    m->pbDel->click();
    // Deleting sets the value to 0 and keeps the entry, so the row stays in place, turns italic
    // and remains selected.
    EXPECT_EQ(App().kategorien.value("schnell"), 0);
    EXPECT_TRUE(m->lbKat->item(0)->font().italic());
    EXPECT_TRUE(m->lbKat->item(0)->isSelected());
    FakeDialogs::instance().answerNext(0);
    m->lbKat->setCurrentRow(1);
    m->pbDel->click();
    EXPECT_EQ(App().kategorien.value("Advent"), 1);

    // "Neu": the sheet over the manager, "Hinzufügen" only with text.
    m->pbNeu->click();
    // "Neu" has already opened the sheet. instance() hands back that same one.
    QPointer<winAddKategorie> a = winAddKategorie::instance(m);
    EXPECT_EQ(a->parentWidget(), m.data());
    EXPECT_EQ(a->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(a->pbadd->isEnabled());
    // Return without text adds nothing and leaves the sheet open.
    QTest::keyClick(a->EditField1, Qt::Key_Return);
    EXPECT_TRUE(a->isVisible());
    QTest::keyClicks(a->EditField1, "Schnell");
    QTest::keyClick(a->EditField1, Qt::Key_Return);
    EXPECT_SOON(a.isNull());
    // "Schnell" differs from the deleted "schnell" in case alone and brings that entry back: its
    // value is 2 again and its row is no longer italic.
    EXPECT_EQ(App().kategorien.value("schnell"), 2);
    EXPECT_FALSE(m->lbKat->item(0)->font().italic());
    // Adding refreshes the list without a selection, so deleting is disabled until a row is picked
    // again.
    EXPECT_TRUE(m->lbKat->selectedItems().isEmpty());
    EXPECT_FALSE(m->pbDel->isEnabled());

    // Cancel adds nothing; a new opening starts empty.
    m->pbNeu->click();
    a = winAddKategorie::instance(m);
    QTest::keyClicks(a->EditField1, "Neu");
    a->pbCancel->click();
    EXPECT_SOON(a.isNull());
    EXPECT_FALSE(App().kategorien.hasKey("Neu"));
    a = winAddKategorie::instance(m);
    EXPECT_TRUE(a->EditField1->text().isEmpty());
    a->pbCancel->click();

    m->PushButton1->click();
    // The single call shows that the editor heard nothing of the deletion and the addition until
    // the manager was closed.
    EXPECT_EQ(editor.calls, QStringList{"lbKategorienAktua(false)"});
    EXPECT_SOON(m.isNull());
}

} // namespace
