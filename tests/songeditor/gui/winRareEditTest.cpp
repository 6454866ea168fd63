/*
 * Tests the song editor as a whole window on songs stored as files in a temporary library. A
 * typical test writes a song, opens it by file name through Constant::FolieEdit and the registered
 * editor host, works the controls and compares lists, fields, title and modified mark. Languages,
 * categories, the book filter and the preferences are global state that the editor reads, so SetUp
 * fills in what the tests count on. Windows and dialogs may appear or vanish only once events are
 * processed, so such checks use EXPECT_SOON instead of looking once.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/SongChooser.h"
#include "library/SongDrag.h"
#include "library/gui/winKategorie.h"
#include "library/gui/winSpracheAndere.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "show/gui/cSIEditCanvas.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/SongEditorWindows.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

const QString oldVersionNote = QStringLiteral(
    "Dieses Lied wurde mit einer alten Version von Chorallumiant erstellt. Nach dem Sichern wird "
    "sie mit der alten Version nicht mehr zu öffnen sein.");

// Hidden editors are left out, so a closed window no longer counts even if its object still
// exists. Qt gives top-level widgets in no fixed order, so taking the first is meaningful only
// while a single editor is open.
QList<winRareEdit*> editors() {
    QList<winRareEdit*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<winRareEdit*>(w); e && e->isVisible())
            found.append(e);
    return found;
}

// Qt keeps the "[*]" placeholder for the modified mark in windowTitle(), whether or not the mark
// is shown.
QString shownTitle(const QWidget* w) {
    return QString(w->windowTitle()).remove(QStringLiteral("[*]"));
}

QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

// Gives the names in row order, so a comparison checks the sorting of the list as well.
QStringList ticked(const QTreeWidget* list) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            out.append(list->topLevelItem(row)->text(0));
    return out;
}

// Takes the place of the song chooser and shows nothing: it notes who opened and closed it, and a
// test then plays the user's choice by calling the stored target. The pointers are not owned and
// can be used only while the editor exists.
class RecordingChooser final : public SongChooser {
public:
    void openForLink(SongLinkTarget& editor) override {
        target = &editor;
        // Copied at this moment because the editor puts the previous filter back later on.
        booksWhileOpen = App().auswahlbuecher;
    }
    void closeForLink(SongLinkTarget& editor) override { closedFor = &editor; }
    SongLinkTarget* target = nullptr;
    SongLinkTarget* closedFor = nullptr;
    QStringList booksWhileOpen;
};

class SongEditor : public ::testing::Test {
protected:
    void SetUp() override {
        // The first-use information would come up over the editor and take the focus.
        prefs::InfosFolieneditShown = true;
        App().sprachen.insert("Deutsch", 0);
        App().sprachen.insert("Englisch", 1);
        App().sprachen.insert("Latein", 3);
        // "Lob" is deliberately absent here: a song that carries it must still get it listed and
        // ticked.
        App().kategorien.insert("Advent", 2);
        writeSong("linked.rare", {"T1", "T2"}, [](cFolie& s) { s.sprache = "Deutsch"; });
    }
    // The editors are collected before the first one is deleted, and the guarded pointers turn
    // null should one go together with another. Hidden editors are included, unlike in editors().
    void TearDown() override {
        QList<QPointer<winRareEdit>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<winRareEdit*>(w))
                open.append(e);
        for (const QPointer<winRareEdit>& e : open)
            delete e.data();
    }

    // The id is set before fill runs, so a test could replace it, while the file path is set
    // afterwards and always follows name. savetofile returns false on success. A failed ASSERT
    // leaves just this helper, not the calling test.
    void writeSong(const QString& name, const QStringList& titles,
                   const std::function<void(cFolie&)>& fill = {}) {
        cFolie song;
        song.titel = titles;
        song.setid();
        if (fill)
            fill(song);
        song.file = lib.path(name);
        ASSERT_FALSE(song.savetofile());
    }

    // The library is read again first, so that songs written by the test are known. The result is
    // null if no editor appears in time, which is why callers check it with ASSERT_NE before using
    // it.
    winRareEdit* open(const QString& name) {
        Library::readFoils();
        Constant::FolieEdit(name);
        EXPECT_SOON(!editors().isEmpty());
        return editors().value(0);
    }

    // Members are destroyed in reverse order, so the scope ends before the host it refers to.
    // TearDown runs before that, and the editors go while host and library still exist.
    TempLibrary lib;
    SongEditorWindows host;
    SongEditorHost::Scope hostScope{host};
};

// A double click on a library song reaches Constant::FolieEdit: the editor shows every
// property of the song, is not marked modified, and a second open raises the same window.
TEST_F(SongEditor, OpeningALibrarySongFillsItsControlsAndRaisesTheSameWindowAgain) {
    writeSong("Psalm 100.rare", {"Großer Gott", "Holy God"}, [](cFolie& s) {
        s.sprache = "englisch";
        s.verknFolien = {"linked.rare", "missing.rare"};
        s.Copyright = "Text: A\nMelodie: B";
        s.kategorien = {"Lob"};
        s.notiz = "Leise";
        s.Tonart = "G";
        s.ccli_ID = "12345";
        s.versionsinfo = "neu";
    });
    winRareEdit* w = open("Psalm 100.rare");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownTitle(w), "Psalm 100.rare");
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_TRUE(w->saved());
    EXPECT_EQ(column(w->lbTitel, 0), (QStringList{"Großer Gott", "Holy God"}));
    EXPECT_EQ(column(w->lbBuch, 0), QStringList{"** Kein Buch **"});
    // A link that is found shows the titles joined by "/" and then its language. One that is not
    // found keeps its row under the file name, so the reference is not lost.
    EXPECT_EQ(column(w->lbVerkn, 0), (QStringList{"T1/T2; Deutsch", "missing.rare"}));
    EXPECT_EQ(column(w->lbVerkn, 1), (QStringList{"linked.rare", "missing.rare"}));
    // Links read from the file have an empty third column; links added in the editor get "1"
    // there.
    EXPECT_EQ(column(w->lbVerkn, 2), (QStringList{"", ""}));
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die verknüpfte Datei wurde nicht gefunden!"});
    EXPECT_EQ(w->efCopyright->toPlainText(), "Text: A\nMelodie: B");
    // The list joins the known categories with those of the song: "Advent" comes from SetUp, "Lob"
    // from the song alone.
    EXPECT_EQ(column(w->lbKategorien, 0), (QStringList{"Advent", "Lob"}));
    EXPECT_EQ(ticked(w->lbKategorien), QStringList{"Lob"});
    // The song stores "englisch" in lower case, and the popup still finds the known "Englisch".
    EXPECT_EQ(w->pmSprache->currentText(), "Englisch");
    EXPECT_EQ(w->pmSprache->itemText(w->pmSprache->count() - 1), "Andere...");
    EXPECT_EQ(w->efNotiz->toPlainText(), "Leise");
    EXPECT_EQ(w->efTonart->toPlainText(), "G");
    EXPECT_EQ(w->efCCLI->toPlainText(), "12345");
    EXPECT_EQ(w->efVersion->toPlainText(), "neu");
    EXPECT_EQ(w->size(), w->sizeHint());
    EXPECT_EQ(w->centralWidget()->size(), QSize(600, 496));

    Constant::FolieEdit("Psalm 100.rare");
    // Comparing the pointers shows that the same window was used and that no second one came up
    // beside it.
    EXPECT_EQ(editors(), QList<winRareEdit*>{w});

    // Closing it lets the next open make a new editor.
    w->close();
    EXPECT_SOON(editors().isEmpty());
    // The old pointer is not used after the close, since the window may have been deleted by then.
    EXPECT_NE(open("Psalm 100.rare"), nullptr);
}

// The remembered place and the place it is given back to are the same rectangle. Under a window
// manager (scripts/desktop-session runs this with openbox) the frame adds a title bar and a
// border around the client area; an editor moved by its frame reopens with frame and client
// area exactly where they were, not one frame's extents further up and left.
TEST_F(SongEditor, ReopensExactlyWhereItWasClosed) {
    prefs::fensterpositionenMerken = true;
    writeSong("Abendlied.rare", {"Der Mond ist aufgegangen"});
    winRareEdit* first = open("Abendlied.rare");
    ASSERT_NE(first, nullptr);
    // The frame is not settled before the window is on the screen, so positions read earlier could
    // be wrong.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    // Without a window manager there is no title bar, the two tops are equal, and this wait could
    // not succeed. It is therefore done only on a real desktop session.
    if (qEnvironmentVariableIsSet("CHOR_DESKTOP")) {
        EXPECT_SOON(first->frameGeometry().top() < first->geometry().top());
    }
    // The frame's corner, as dragging the title bar puts it.
    first->move(120, 60);
    // For a top-level window pos() is the corner of the frame, while geometry() is the area inside
    // it.
    EXPECT_SOON(first->pos() == QPoint(120, 60));
    // Both rectangles are kept as copies because the window is closed before they are compared.
    const QRect frame = first->frameGeometry();
    const QRect client = first->geometry();
    first->close();
    EXPECT_SOON(editors().isEmpty());

    winRareEdit* again = open("Abendlied.rare");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    EXPECT_SOON(again->frameGeometry() == frame);
    // Repeats the condition waited for above, this time so that a failure prints both rectangles.
    EXPECT_EQ(again->frameGeometry(), frame);
    EXPECT_EQ(again->geometry(), client);
}

TEST_F(SongEditor, AnOldBinarySongShowsTheNoteAndOpensModified) {
    QFile::copy(TestSupport::fixturePath("songold/v3.rare"), lib.path("alt.rare"));
    // QFile::copy takes over the permissions of the source, so a read-only fixture would give a
    // read-only song.
    QFile(lib.path("alt.rare")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    winRareEdit* w = open("alt.rare");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FakeDialogs::instance().notes, QStringList{oldVersionNote});
    // Nothing has been changed by hand here; opening the old format is enough to count as unsaved.
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_FALSE(w->saved());
}

TEST_F(SongEditor, AFileThatCannotBeReadOpensNoEditor) {
    // The unreadable file is there while the library is read. The name opened below has no file at
    // all.
    TestSupport::writeFile(lib.path("kaputt.rare"), "nichts");
    Library::readFoils();
    host.openSongEditor("fehlt.rare");
    // Lets pending events run, so that an editor opened with a delay would be seen by the check
    // below.
    QTest::qWait(0);
    EXPECT_TRUE(editors().isEmpty());
    // A failed open must leave no entry behind under that name.
    EXPECT_FALSE(Constant::fensterRareEdit().hasKey("fehlt.rare"));
}

// "Andere..." opens the language dialog; its "Abbrechen" shows the stored language again, not
// the row chosen before. Rebuilding the popup never opens the dialog by itself.
TEST_F(SongEditor, AndereThenAbbrechenShowsTheStoredLanguage) {
    writeSong("lied.rare", {"Lied"}, [](cFolie& s) { s.sprache = "Deutsch"; });
    winRareEdit* w = open("lied.rare");
    ASSERT_NE(w, nullptr);
    w->pmSprache->setCurrentIndex(1);
    EXPECT_EQ(w->pmSprache->currentText(), "Englisch");
    EXPECT_TRUE(w->isWindowModified());
    // The last row is "Andere...". Choosing it by program opens the dialog too, and the dialog is
    // a child of the editor, where findChild looks for it.
    w->pmSprache->setCurrentIndex(w->pmSprache->count() - 1);
    QPointer<winSpracheAndere> dialog = w->findChild<winSpracheAndere*>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->fwin, static_cast<SongEditorLibraryHooks*>(w));
    dialog->pbCancel->click();
    EXPECT_SOON(dialog.isNull());
    // "Englisch" had been chosen but the song still holds "Deutsch", and cancelling goes back to
    // the song.
    EXPECT_EQ(w->pmSprache->currentText(), "Deutsch");
    // Filling the popup again changes its current row, which must not be taken for a choice of
    // "Andere...".
    EXPECT_EQ(w->findChild<winSpracheAndere*>(), nullptr);

    // OK with a new language adds it and selects it.
    w->pmSprache->setCurrentIndex(w->pmSprache->count() - 1);
    dialog = w->findChild<winSpracheAndere*>();
    ASSERT_FALSE(dialog.isNull());
    dialog->EditField1->setText("Schwedisch");
    dialog->pbOK->click();
    EXPECT_SOON(dialog.isNull());
    EXPECT_EQ(w->pmSprache->currentText(), "Schwedisch");
    EXPECT_EQ(w->pmSprache->itemText(w->pmSprache->count() - 1), "Andere...");
}

TEST_F(SongEditor, AnUntickedCategoryStaysUntickedWhenTheManagerAddsOne) {
    writeSong("lied.rare", {"Lied"}, [](cFolie& s) { s.kategorien = {"Lob", "Advent"}; });
    winRareEdit* w = open("lied.rare");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ticked(w->lbKategorien), (QStringList{"Advent", "Lob"}));
    // The rows are sorted, so row 1 is "Lob" although the song names it first.
    w->lbKategorien->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(w->isWindowModified());

    App().kategorien.insert("Neu", 2);
    // Adds a category behind the editor's back and marks the categories as changed. Closing the
    // manager with reject() is then what brings the new row into the open editor.
    App().kategorieaktua = true;
    winKategorie* manager = winKategorie::instance();
    manager->show();
    manager->reject();
    EXPECT_EQ(column(w->lbKategorien, 0), (QStringList{"Advent", "Lob", "Neu"}));
    // The saved file still has "Lob", so the rebuilt list must take its ticks from the editor's
    // current state and not from the file.
    EXPECT_EQ(ticked(w->lbKategorien), QStringList{"Advent"});
}

// A song dragged out of the main window's list and dropped on the link list.
TEST_F(SongEditor, ADroppedSongBecomesALinkRowWithTheNewLinkMark) {
    writeSong("lied.rare", {"Lied"});
    winRareEdit* w = open("lied.rare");
    ASSERT_NE(w, nullptr);
    // The link list is on the second page and has to be visible before events are sent to it.
    w->plFolie->setCurrentIndex(1);
    ASSERT_TRUE(w->lbVerkn->isVisible());

    QMimeData data;
    SongDrag::write(data, "linked.rare");
    const QPoint at = w->lbVerkn->viewport()->rect().center();
    // The drag is played by hand with the two events Qt would send. They go to the viewport,
    // because a scroll area receives its mouse and drag input there.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->lbVerkn->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->lbVerkn->viewport(), &drop);

    // A dropped link shows the titles without the language, whereas the same link read from a file
    // shows "T1/T2; Deutsch".
    EXPECT_EQ(column(w->lbVerkn, 0), QStringList{"T1/T2"});
    EXPECT_EQ(column(w->lbVerkn, 1), QStringList{"linked.rare"});
    EXPECT_EQ(column(w->lbVerkn, 2), QStringList{"1"});
    EXPECT_TRUE(w->isWindowModified());

    // Other data is not taken.
    QMimeData text;
    // The text equals the name of a real song, so the refusal depends on the kind of data and not
    // on its content.
    text.setText("linked.rare");
    QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->lbVerkn->viewport(), &other);
    EXPECT_FALSE(other.isAccepted());

    // An unknown song is linked all the same, under its file name, with a notice.
    FakeDialogs::instance().clear();
    QMimeData unknown;
    SongDrag::write(unknown, "Psalm 100");
    w->lbVerkn_DropObject(unknown);
    EXPECT_EQ(column(w->lbVerkn, 0), (QStringList{"T1/T2", "Psalm 100"}));
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die verknüpfte Datei wurde nicht gefunden."});

    // Removing: Delete on the selected row, then the remove button.
    w->lbVerkn->setCurrentItem(w->lbVerkn->topLevelItem(1));
    EXPECT_TRUE(w->bbVerknRem->isEnabled());
    QTest::keyClick(w->lbVerkn, Qt::Key_Delete);
    EXPECT_EQ(column(w->lbVerkn, 1), QStringList{"linked.rare"});
    w->lbVerkn->setCurrentItem(w->lbVerkn->topLevelItem(0));
    w->bbVerknRem_action();
    EXPECT_EQ(w->lbVerkn->topLevelItemCount(), 0);
}

// The file name comes back as dragged: trailing digits are part of it.
TEST_F(SongEditor, GetDropObjKeepsTrailingZeros) {
    // The window is never shown and has no song, as getDropObj needs neither.
    winRareEdit w;
    for (const QString& name :
         {QStringLiteral("Psalm 100"), QStringLiteral("lied.rare"), QStringLiteral("")}) {
        QMimeData data;
        SongDrag::write(data, name);
        EXPECT_EQ(w.getDropObj(data), name);
        // Besides returning the name, getDropObj leaves it in this field, which stays invisible to
        // the user.
        EXPECT_EQ(w.helpfield->text(), name);
    }
    EXPECT_FALSE(w.helpfield->isVisible());
}

TEST_F(SongEditor, PageKeysSwitchTabsFromFieldsAndLists) {
    // With a strophe: the "Strophen" page of a song without any starts the first one.
    writeSong("lied.rare", {"Lied"}, [](cFolie& s) {
        s.Copyright = "C";
        auto strophe = std::make_shared<cStrophe>();
        strophe->text = "Strophe";
        s.strophen.append(strophe);
    });
    winRareEdit* w = open("lied.rare");
    ASSERT_NE(w, nullptr);
    // Paging wraps round the three pages: up from page 0 leads to 2, and down from 2 leads back to
    // 0.
    QTest::keyClick(w->efCopyright, Qt::Key_PageUp);
    EXPECT_EQ(w->plFolie->currentIndex(), 2);
    QTest::keyClick(w->efStrophe, Qt::Key_PageDown);
    EXPECT_EQ(w->plFolie->currentIndex(), 0);
    QTest::keyClick(w->efCopyright, Qt::Key_PageDown);
    EXPECT_EQ(w->plFolie->currentIndex(), 1);
    QTest::keyClick(w->efNotiz, Qt::Key_PageDown);
    EXPECT_EQ(w->plFolie->currentIndex(), 2);
    QTest::keyClick(w->lbStr, Qt::Key_PageDown);
    EXPECT_EQ(w->plFolie->currentIndex(), 0);
    // The lists would normally use these keys for scrolling, so this shows that the editor takes
    // them first.
    QTest::keyClick(w->lbKategorien, Qt::Key_PageDown);
    EXPECT_EQ(w->plFolie->currentIndex(), 1);
    EXPECT_EQ(w->efCopyright->toPlainText(), "C");
    // Turning pages loads and leaves fields, and none of that may count as an edit.
    EXPECT_TRUE(w->saved());
}

// Only the controls of the shown page are visible; the ones that need a selection start
// disabled.
TEST_F(SongEditor, PagesShowTheirOwnControls) {
    writeSong("lied.rare", {"Lied"}, [](cFolie& s) {
        auto strophe = std::make_shared<cStrophe>();
        strophe->text = "Strophe eins";
        strophe->key = "1";
        strophe->sortnr = 1;
        s.strophen.append(strophe);
    });
    winRareEdit* w = open("lied.rare");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->lbTitel->isVisible());
    EXPECT_FALSE(w->lbVerkn->isVisible());
    EXPECT_FALSE(w->cvShow->isVisible());
    // The controls are of different classes, so the casts give the list one common pointer type.
    // The tooltip in the message tells which control failed.
    for (QWidget* c : {static_cast<QWidget*>(w->bbRfAdd), static_cast<QWidget*>(w->bbRfRem),
                       static_cast<QWidget*>(w->bbStrRem), static_cast<QWidget*>(w->bbTitelRem),
                       static_cast<QWidget*>(w->bbBuchRemove), static_cast<QWidget*>(w->bbVerknRem),
                       static_cast<QWidget*>(w->efKey), static_cast<QWidget*>(w->efStrophe)})
        EXPECT_FALSE(c->isEnabled()) << c->toolTip().toStdString();
    w->plFolie->setCurrentIndex(2);
    EXPECT_TRUE(w->cvShow->isVisible());
    EXPECT_FALSE(w->lbTitel->isVisible());
    EXPECT_EQ(column(w->lbStr, 2), QStringList{"Strophe eins"});
    // Showing the page selects the first strophe, which enables adding it to the order.
    EXPECT_TRUE(w->bbRfAdd->isEnabled());
}

// "Neues Lied" through the host: an empty song in "Deutsch", unsaved.
TEST_F(SongEditor, NewSongStartsEmptyInGermanAndUnsaved) {
    App().kategorien.insert("Lob", 2);
    // The host is called directly, and the editor must be visible on return; there is no waiting
    // here.
    host.newSongEditor();
    ASSERT_EQ(editors().size(), 1);
    winRareEdit* w = editors().first();
    EXPECT_EQ(shownTitle(w), "Neues Lied");
    EXPECT_EQ(w->pmSprache->currentText(), "Deutsch");
    EXPECT_TRUE(w->isWindowModified());
    // The id is there before the first save, while the registered name checked below stays empty
    // as there is no file yet.
    EXPECT_FALSE(w->rare->id.isEmpty());
    EXPECT_EQ(column(w->lbKategorien, 0), (QStringList{"Advent", "Lob"}));
    EXPECT_TRUE(ticked(w->lbKategorien).isEmpty());
    EXPECT_EQ(w->lbTitel->topLevelItemCount(), 0);
    EXPECT_TRUE(w->registeredName().isEmpty());
}

// The chooser opens with the song's books as the filter and gives the old filter back.
TEST_F(SongEditor, LinkingThroughTheChooserSavesAndRestoresTheBookFilter) {
    writeSong("lied.rare", {"Lied"}, [](cFolie& s) {
        s.buchhinweis = {{"EG", "1", {}}, {"GL", "2", {}}};
    });
    winRareEdit* w = open("lied.rare");
    ASSERT_NE(w, nullptr);
    // Differs from the books of the song, so both the replacing and the restoring of the filter
    // can be seen.
    App().auswahlbuecher = {"Vorher"};
    RecordingChooser chooser;
    // The chooser is in use as long as this object lives. It is declared after the chooser and so
    // ends before it; the editor is closed inside this block, while it can still report to the
    // chooser.
    SongChooser::Scope scope(chooser);
    w->bbVerknAdd_action();
    EXPECT_EQ(chooser.booksWhileOpen, (QStringList{"EG", "GL"}));
    ASSERT_EQ(chooser.target, static_cast<SongLinkTarget*>(w));
    // Plays the user's choice. The title is taken as handed over, spaces included, and by the time
    // the call returns the old book filter is back.
    chooser.target->addChosenLink("T1 / T2", "linked.rare");
    EXPECT_EQ(App().auswahlbuecher, QStringList{"Vorher"});
    EXPECT_EQ(column(w->lbVerkn, 0), QStringList{"T1 / T2"});
    EXPECT_EQ(column(w->lbVerkn, 2), QStringList{"1"});
    EXPECT_TRUE(w->isWindowModified());

    // The new link has modified the song, so closing asks what to do with it and needs an answer
    // in the queue.
    FakeDialogs::instance().answerNext(2); // "Nicht sichern"
    EXPECT_TRUE(w->close());
    EXPECT_EQ(chooser.closedFor, static_cast<SongLinkTarget*>(w)) << "its chooser goes with it";
}

TEST_F(SongEditor, WithoutTheChooserTheBookFilterComesBackAtOnce) {
    writeSong("lied.rare", {"Lied"});
    winRareEdit* w = open("lied.rare");
    ASSERT_NE(w, nullptr);
    App().auswahlbuecher = {"Vorher"};
    // No chooser is registered in this test, so no later call could restore the filter; it has to
    // happen within this one.
    w->bbVerknAdd_action();
    EXPECT_EQ(App().auswahlbuecher, QStringList{"Vorher"});
    EXPECT_EQ(w->lbVerkn->topLevelItemCount(), 0);
}

TEST_F(SongEditor, CopyrightSignReplacesTheSelectionOrGoesToTheCaret) {
    winRareEdit w;
    w.newRare(nullptr);
    // A new song starts unsaved. It is marked saved first, so that the check below shows the
    // effect of the inserted sign.
    w.Saved(true);
    w.bbCPSignInsert_action();
    EXPECT_EQ(w.efCopyright->toPlainText(), "©");
    EXPECT_FALSE(w.saved());
    w.efCopyright->setPlainText("(c) 2020");
    QTextCursor c = w.efCopyright->textCursor();
    c.setPosition(0);
    // Moving with KeepAnchor selects from 0 to 3, the three characters "(c)". The sign replaces
    // them and the space stays, which gives "© 2020".
    c.setPosition(3, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect only once it is set back.
    w.efCopyright->setTextCursor(c);
    w.bbCPSignInsert_action();
    EXPECT_EQ(w.efCopyright->toPlainText(), "© 2020");
}

} // namespace
