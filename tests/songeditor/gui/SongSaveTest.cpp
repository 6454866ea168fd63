/*
 * Saves songs from the editor into a temporary library and checks what reaches the disk, the
 * library's list, the register of open editors and other editors. The fixture replaces the name
 * dialog with one answered by the test, so sichern() runs to its end without a user; two tests put
 * the real dialog back to check its place and its title. Questions and messages go through
 * FakeDialogs, where answers have to be queued before the action that asks. The last part drives
 * the name dialog alone, for songs and for show templates.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/cRareNode.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "show/ShowPreparationWindow.h"
#include "show/cShow.h"
#include "song/SongSaveDialog.h"
#include "song/cFolie.h"
#include "song/cReihenfolgeFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/saveDialog.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"
#include "support/FakeShowWindows.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// The start of the message; the tests compare no further, since more text may follow it.
const QString notWritten = QStringLiteral("Die Datei konnte nicht geschrieben werden.");

// The name dialog as the song's save opens it, answered by the test instead of the user.
class ScriptedSaveDialog final : public SongSaveDialog {
public:
    // The proposed name is noted before a button is pressed, so a test can check it even when the
    // dialog is cancelled.
    void begin(cFolie& song) override {
        dialog = new saveDialog;
        dialog->begin(song);
        proposals.append(dialog->EditField1->text());
    }
    // Runs no event loop: the button is pressed at once and the dialog is deleted. begin() has to
    // come first, as it creates the dialog used here.
    void ShowModal() override {
        if (pressOK)
            dialog->pbOK_Action();
        else
            dialog->pbCancel_Action();
        delete dialog;
        dialog = nullptr;
    }
    // Cancelling is the default, so a test that wants a new song written has to set this.
    bool pressOK = false;
    saveDialog* dialog = nullptr;
    QStringList proposals;
};

QStringList fileNames(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class SongSave : public ::testing::Test {
protected:
    // The first-use information would come up over the editor and take the focus.
    void SetUp() override { prefs::InfosFolieneditShown = true; }
    // The pointers are guarded because a test may have closed its editor already, and a closed
    // editor may be deleted.
    void TearDown() override {
        for (const QPointer<winRareEdit>& e : editors)
            delete e.data();
    }

    // A new song typed into a fresh editor: one strophe, in the order.
    winRareEdit* newSong(const QString& title) {
        auto* w = new winRareEdit;
        editors.append(w);
        w->newRare(nullptr);
        // Without this the title question would come up over the editor; the title and the order
        // row are entered by hand here.
        w->newRareTim->stop();
        new QTreeWidgetItem(w->lbTitel, {title});
        w->appendStrophe(QStringLiteral("Strophe"), QString());
        // "0" is the number of the first strophe. A strophe missing from the order would make the
        // save ask about it.
        new QTreeWidgetItem(w->lbRf, {QStringLiteral("0")});
        w->show();
        return w;
    }

    winRareEdit* openSong(const QString& name) {
        // Reads the library in, so files the test has just written are listed before one is
        // opened.
        Library::readFoils();
        auto* w = new winRareEdit;
        editors.append(w);
        w->openRare(nullptr, name);
        w->show();
        return w;
    }

    TempLibrary lib;
    // The scope refers to this dialog and is therefore declared after it and destroyed before it.
    ScriptedSaveDialog names;
    SongSaveDialog::Scope namesScope{names};
    QList<QPointer<winRareEdit>> editors;
};

TEST_F(SongSave, ANewSongIsNamedFromItsTitleAndCancellingKeepsItUnsaved) {
    winRareEdit* w = newSong(QStringLiteral("Großer Gott, wir loben Dich!"));
    // sichern() returns true when the song was not saved and false when it was.
    // schliessenUndSichern() answers in the same sense, so an EXPECT_FALSE on either means
    // success.
    EXPECT_TRUE(w->sichern()) << "cancelled";
    // The proposal is the title made fit for a file name: "ß" becomes "ss", the comma and the
    // exclamation mark become "_", and spaces stay.
    EXPECT_EQ(names.proposals, QStringList{"Grosser Gott_ wir loben Dich_"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->saved());
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(w->rare->file.isEmpty());
    EXPECT_TRUE(fileNames(lib.songs()).isEmpty());
    // An editor is entered under its song's file name, so an unsaved song has no entry; find()
    // then returns null.
    EXPECT_EQ(Constant::fensterRareEdit().find("Grosser Gott_ wir loben Dich_.rare"), nullptr);

    names.pressOK = true;
    EXPECT_FALSE(w->sichern());
    const QString fileName = QStringLiteral("Grosser Gott_ wir loben Dich_.rare");
    EXPECT_EQ(fileNames(lib.songs()), QStringList{fileName});
    EXPECT_TRUE(w->saved());
    EXPECT_FALSE(w->isWindowModified());
    // windowTitle() returns the text with Qt's "[*]" in it, the place where the modified mark is
    // shown.
    EXPECT_EQ(w->windowTitle(), fileName + "[*]");
    ASSERT_NE(App().gibFolie(fileName), nullptr) << "the library lists the song";
    const QPointer<QObject>* entry = Constant::fensterRareEdit().find(fileName);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->data(), w);
}

// The name dialog opens over the editor whose song it names, whichever window is active.
TEST_F(SongSave, TheNameDialogOpensOverItsOwnEditor) {
    // Takes the place of the fixture's scripted dialog, which opens no window over the editor that
    // could be looked at.
    SongSaveDialogWindow real;
    SongSaveDialog::Scope realScope{real};
    winRareEdit* w = newSong(QStringLiteral("Lied"));
    winRareEdit* other = newSong(QStringLiteral("Anderes Lied"));
    w->move(20, 20);
    // The second editor stands clear of the first, with a gap of 40 pixels, so a dialog centred
    // over the wrong one has its centre outside `w`.
    other->move(w->frameGeometry().right() + 40, 20);
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));

    // The dialog is gone when the save returns: what it was is noted while it shows.
    bool shown = false;
    QWidget* parent = nullptr;
    QRect at;
    // Looks until the dialog is there: the save may run other event loops before it.
    QTimer look;
    // sichern() does not return while the dialog is open, so the dialog has to be examined and
    // cancelled from a timer that its event loop serves.
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, w, [&] {
        auto* dialog = qobject_cast<saveDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the cancel, so no later tick finds the dialog again while it is closing.
        look.stop();
        shown = true;
        parent = dialog->parentWidget();
        at = dialog->frameGeometry();
        dialog->pbCancel_Action();
    });
    look.start();
    EXPECT_TRUE(w->sichern()) << "cancelled";
    // Fatal, because parent and position hold nothing to compare if the dialog never appeared.
    ASSERT_TRUE(shown);
    EXPECT_EQ(parent, w);
    EXPECT_TRUE(w->frameGeometry().contains(at.center()))
        << "the dialog's centre " << at.center().x() << "," << at.center().y();
}

// Among many songs, as a synchronisation's take-over asks for names, the dialog says in its
// title which song it names; the next dialog, asked without, has the plain title again.
TEST_F(SongSave, TheNameDialogSaysWhichSongItAsksAbout) {
    SongSaveDialogWindow real;
    SongSaveDialog::Scope realScope{real};
    QStringList titles;
    const auto showFor = [&](const QString& subject) {
        cFolie song;
        song.titel = QStringList{QStringLiteral("Lied")};
        // Queued before ShowModal() blocks and run by the dialog's own event loop. Capturing by
        // reference works because ShowModal() returns before the lambda's surroundings end.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<saveDialog*>(QApplication::activeModalWidget())) {
                titles << dialog->windowTitle();
                dialog->pbCancel_Action();
            }
        });
        // The subject is set before begin() and counts for that one dialog: the second call sets
        // none and must not show the first one's.
        if (!subject.isEmpty())
            real.setSubject(subject);
        real.begin(song);
        real.ShowModal();
    };
    showFor(QStringLiteral("\"neu.rare\""));
    showFor(QString());
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles[0].endsWith(QStringLiteral(": \"neu.rare\""))) << titles[0].toStdString();
    EXPECT_FALSE(titles[1].contains(QStringLiteral("neu.rare"))) << titles[1].toStdString();
    EXPECT_EQ(titles[0], titles[1] + QStringLiteral(": \"neu.rare\""));
}

TEST_F(SongSave, OrderWarningsAnsweredAbbrechenWriteNothing) {
    winRareEdit* w = newSong(QStringLiteral("Lied"));
    names.pressOK = true;
    // appendStrophe adds the strophe to the song but not to the order, which is what the first
    // warning is about.
    w->appendStrophe(QStringLiteral("zwei"), QString());
    FakeDialogs::instance().answerNext(1);
    EXPECT_TRUE(w->sichern());
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().questions[0].question.startsWith(
        "Sie haben nicht alle Strophen zur Anzeigereihenfolge hinzugefügt."));
    EXPECT_TRUE(fileNames(lib.songs()).isEmpty());
    EXPECT_FALSE(w->saved());

    FakeDialogs::instance().clear();
    // With strophes but no order at all a different question is asked, and it replaces the one
    // about missing strophes.
    w->lbRf->clear();
    FakeDialogs::instance().answerNext(1);
    EXPECT_TRUE(w->sichern());
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().questions[0].question.startsWith(
        "Sie haben zwar Strophen eingegeben, aber keine Anzeigereihenfolge eingegeben."));
    EXPECT_EQ(FakeDialogs::instance().questions[0].explanation,
              "Um die Strophen in eine Reihenfolge zu bringen, wählen Sie \"Abbrechen\" und "
              "ziehen Sie sie mit der Maus auf die Liste \"Reihenfolge\"");

    // "OK" saves with the empty order; only the first question is asked.
    FakeDialogs::instance().clear();
    FakeDialogs::instance().answerNext(0);
    EXPECT_FALSE(w->sichern());
    EXPECT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(fileNames(lib.songs()), QStringList{"Lied.rare"});
}

// A song of a newer version names a language this one cannot show: saving it from the editor
// keeps that language; a language the user chooses replaces it.
TEST_F(SongSave, ALanguageThisVersionCannotShowIsKeptBySaving) {
    const QByteArray newer =
        TestSupport::readFile(TestSupport::fixturePath("song/newer-language.rare"));
    // Guards the fixture file: without this language in it, the checks below would prove nothing.
    ASSERT_TRUE(newer.contains("<sprache>7</sprache>"));
    TestSupport::writeFile(lib.path("neu.rare"), newer);
    winRareEdit* w = openSong(QStringLiteral("neu.rare"));
    // The typed note gives the save something to write; finding it in the file shows that the
    // language was kept in a newly written file and not in an untouched one.
    QTest::keyClicks(w->efNotiz, "x");
    EXPECT_FALSE(w->sichern());
    EXPECT_TRUE(w->saved());
    const QByteArray written = TestSupport::readFile(lib.path("neu.rare"));
    EXPECT_TRUE(written.contains("<sprache>7</sprache>")) << written.toStdString();
    EXPECT_TRUE(written.contains("<notiz>x</notiz>"));

    w->pmSprache->setCurrentIndex(1); // "Englisch", as the user picks it
    EXPECT_FALSE(w->sichern());
    EXPECT_TRUE(TestSupport::readFile(lib.path("neu.rare")).contains("<sprache>1</sprache>"));
}

TEST_F(SongSave, AModifiedEditorStaysOpenWhenItsSaveIsCancelled) {
    winRareEdit* w = newSong(QStringLiteral("Lied"));
    // The changes are to be saved, but the song has no file yet and the scripted name dialog
    // cancels, so the close is given up as well.
    FakeDialogs::instance().answerNext(0); // "OK" to saving the changes
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Wollen Sie die Änderungen an dem Lied \"Neues Lied\" sichern?");
    EXPECT_FALSE(w->saved());

    // Closing after a cancelled save is no close either.
    EXPECT_TRUE(w->schliessenUndSichern(false));
    EXPECT_TRUE(w->isVisible());

    FakeDialogs::instance().answerNext(1); // "Abbrechen"
    EXPECT_FALSE(w->close());
    // The one answer that closes without saving; the library must still be empty afterwards.
    FakeDialogs::instance().answerNext(2); // "Nicht sichern"
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(fileNames(lib.songs()).isEmpty());
}

TEST_F(SongSave, AFailedWriteLeavesTheEditorOpenAndModified) {
    winRareEdit* w = newSong(QStringLiteral("Lied"));
    names.pressOK = true;
    // The file size limit lets the write fail part way, as a full disk would.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the save can report.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // The soft limit alone is lowered to 16 bytes, less than a song file needs; the hard limit
    // stays, so the old value can be set again.
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool notSaved = w->schliessenUndSichern(false);
    // Put back before the first expectation, because the limit holds for the whole process and
    // would hit the test's own output files too.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(notSaved);
    ASSERT_FALSE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().messages.last().startsWith(notWritten))
        << FakeDialogs::instance().messages.last().toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->saved());
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(SongSave, TextDiscardedAfterASaveReachesNeitherTheLibraryNorAShow) {
    lib.writeSong("Lied.rare", QStringLiteral("Lied"));
    winRareEdit* w = openSong("Lied.rare");
    w->plFolie->setCurrentIndex(2);
    // Puts the strophe into the order so that the save asks no question.
    new QTreeWidgetItem(w->lbRf, {QStringLiteral("0")});
    EXPECT_FALSE(w->sichern());
    // Held for the rest of the test: both this object and the one the library returns later must
    // keep the saved text.
    const cFoliePtr inLibrary = App().gibFolie("Lied.rare")->rare();
    ASSERT_TRUE(inLibrary);
    // The library and the editor must not share one song object, otherwise typing in the editor
    // would change what a show takes from the library.
    EXPECT_NE(inLibrary, w->rare);

    QTest::keyClicks(w->efStrophe, "verworfen ");
    // Typed text goes straight into the editor's own song, before any saving; discarding therefore
    // depends on that song being separate.
    EXPECT_TRUE(w->rare->strophen[0]->text.startsWith("verworfen"));
    FakeDialogs::instance().answerNext(2); // "Nicht sichern"
    EXPECT_TRUE(w->close());
    EXPECT_EQ(App().gibFolie("Lied.rare")->rare()->strophen[0]->text, "Strophe");
    EXPECT_EQ(inLibrary->strophen[0]->text, "Strophe");
}

// Book entries keep the XML the program does not know, wherever their rows are moved.
TEST_F(SongSave, BookRowsCarryTheirUnknownXmlWhenMoved) {
    auto song = std::make_shared<cFolie>();
    song->titel = {"Lied"};
    song->setid();
    song->buchhinweis = {{"A", "1", "<a/>"}, {"B", "2", "<b/>"}};
    auto* w = new winRareEdit;
    editors.append(w);
    w->rare = song;
    w->openRare(nullptr);
    // The item itself is taken out and added again, so whatever it carries besides its texts moves
    // with it. The rows now stand as B, A.
    QTreeWidgetItem* first = w->lbBuch->takeTopLevelItem(0);
    w->lbBuch->addTopLevelItem(first);
    // A row made by hand carries no XML; it must come out empty and not inherit that of a
    // neighbour.
    new QTreeWidgetItem(w->lbBuch, {"C", "3"});
    w->uebernehmen();
    ASSERT_EQ(w->rare->buchhinweis.size(), 3);
    EXPECT_EQ(w->rare->buchhinweis[0].name, "B");
    EXPECT_EQ(w->rare->buchhinweis[0].xmladd, "<b/>");
    EXPECT_EQ(w->rare->buchhinweis[1].xmladd, "<a/>");
    EXPECT_EQ(w->rare->buchhinweis[2].xmladd, "");
}

TEST_F(SongSave, ABackLinkIsOfferedAndGoesToAnOpenEditorOfTheLinkedSong) {
    lib.writeSong("A.rare", QStringLiteral("A"));
    lib.writeSong("B.rare", QStringLiteral("B"));
    lib.writeSong("C.rare", QStringLiteral("C"));
    winRareEdit* a = openSong("A.rare");
    winRareEdit* c = openSong("C.rare");
    a->addChosenLink("B", "B.rare");
    // A now links to B, which no editor has open, and to C, which one has. The way back is written
    // to B's file at once but entered in C's editor.
    a->addChosenLink("C", "C.rare");
    new QTreeWidgetItem(a->lbRf, {QStringLiteral("0")});
    // One answer for each of the two back links; 0 agrees.
    FakeDialogs::instance().answerNext(0);
    FakeDialogs::instance().answerNext(0);
    EXPECT_FALSE(a->sichern());
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 2);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Sie haben eine Verknüpfung mit dem Lied \"B\" angelegt. Wollen Sie umgekehrt auch "
              "das Lied \"B\" mit diesem aktuellen Lied verknüpfen?");

    cFolie b;
    // Read afresh from disk to see what was really written. Like sichern(), open() returns false
    // on success.
    ASSERT_FALSE(b.open("B.rare", false));
    EXPECT_EQ(b.verknFolien, QStringList{"A.rare"});
    // C's editor holds what will be saved of C: the link waits there, unsaved.
    ASSERT_EQ(c->lbVerkn->topLevelItemCount(), 1);
    EXPECT_EQ(c->lbVerkn->topLevelItem(0)->text(1), "A.rare");
    EXPECT_FALSE(c->saved());
    cFolie cOnDisk;
    ASSERT_FALSE(cOnDisk.open("C.rare", false));
    EXPECT_TRUE(cOnDisk.verknFolien.isEmpty());

    // Linked back now: no question at the next save.
    FakeDialogs::instance().clear();
    // C needs an entry in its order too, or its save would ask about the missing order.
    c->lbRf->addTopLevelItem(new QTreeWidgetItem(QStringList{"0"}));
    EXPECT_FALSE(c->sichern());
    FakeDialogs::instance().clear();
    // B's file and now C's file both link back, so nothing is left to offer.
    EXPECT_FALSE(a->sichern());
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
}

TEST_F(SongSave, TheToolbarSavesAndAnswersTheImportRows) {
    winRareEdit* w = newSong(QStringLiteral("Lied"));
    EXPECT_SOON(w->ZRToolbar1->isVisible());
    ASSERT_EQ(w->ZRToolbar1->Count(), 2);
    EXPECT_EQ(w->ZRToolbar1->Item(0)->Caption(), "Speichern");
    ASSERT_TRUE(w->tbImport);

    // The button's action without a chosen menu row must do nothing, not even show a message.
    w->ZRToolbar1_Action(w->tbImport); // no row chosen yet
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    w->tbImport->MenuAction(QStringLiteral("PowerPoint-Datei"));
    w->ZRToolbar1_Action(w->tbImport);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Der Import von PowerPoint - Dateien wird leider nur unter Windows "
                          "unterstützt."});

    names.pressOK = true;
    // The first toolbar item is "Speichern"; its action ends in the same save as sichern(), name
    // dialog included.
    w->ZRToolbar1_Action(w->ZRToolbar1->Item(0).get());
    EXPECT_EQ(fileNames(lib.songs()), QStringList{"Lied.rare"});
    EXPECT_TRUE(w->saved());
}

// --- The name dialog itself

class NameDialog : public ::testing::Test {
protected:
    // Gives the dialog a song folder of its own, against which names and existing files are
    // checked.
    TempLibrary lib;
};

TEST_F(NameDialog, OkNamesTheSongAfterCleaningAndAsksBeforeReplacing) {
    cFolie song;
    song.titel = {"Lied"};
    saveDialog d;
    d.begin(song);
    // The title has filled the name field, and OK is enabled only while there is a name.
    EXPECT_TRUE(d.pbOK->isEnabled());
    d.EditField1->clear();
    EXPECT_FALSE(d.pbOK->isEnabled());
    // Called directly, past the disabled button: the action itself also has to refuse an empty
    // name.
    d.pbOK_Action();
    EXPECT_TRUE(song.file.isEmpty());

    QTest::keyClicks(d.EditField1, "a/b");
    EXPECT_EQ(d.EditField1->text(), "ab") << "a typed \"/\" is refused";
    // setText does not pass through the key check, so the "/" stays until OK replaces it with "_"
    // and adds the extension: "a/b" ends up as "a_b.rare".
    d.EditField1->setText("a/b"); // pasted
    d.pbOK_Action();
    EXPECT_EQ(d.EditField1->text(), "a_b");
    EXPECT_EQ(song.file, QDir(lib.songs()).filePath("a_b.rare"));
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // The name entered below, "Lied.rare", is cleaned to "Lied_rare" and then gets its extension,
    // which makes exactly this file name.
    TestSupport::writeFile(lib.path("Lied_rare.rare"), "x");
    cFolie second;
    saveDialog d2;
    d2.begin(second);
    d2.EditField1->setText("Lied.rare");
    // The numbers follow the buttons of the question at hand: here 0 is "Abbrechen", while in the
    // editor's save question it is "OK".
    FakeDialogs::instance().answerNext(0); // "Abbrechen"
    d2.pbOK_Action();
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Es existiert schon ein Lied mit dem Dateinamen \"Lied_rare.rare\". Soll dieses Lied "
              "überschrieben werden?");
    EXPECT_TRUE(second.file.isEmpty());
    // After the refusal the cleaned name stays in the field, so the second OK asks about the same
    // file.
    EXPECT_EQ(d2.EditField1->text(), "Lied_rare");
    FakeDialogs::instance().answerNext(1); // "Überschreiben"
    d2.pbOK_Action();
    EXPECT_EQ(second.file, lib.path("Lied_rare.rare"));
}

// The library holds one song per name whatever its letter case: a name taken in other case
// is the file asked about and written over, never a second file beside it.
TEST_F(NameDialog, ANameTakenInOtherLetterCaseIsTheFileAskedAbout) {
    TestSupport::writeFile(lib.path("Lied 2.rare"), "x");
    cFolie song;
    saveDialog d;
    d.begin(song);
    d.EditField1->setText("LIED 2");
    FakeDialogs::instance().answerNext(0); // "Abbrechen"
    d.pbOK_Action();
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Es existiert schon ein Lied mit dem Dateinamen \"Lied 2.rare\". Soll dieses Lied "
              "überschrieben werden?");
    EXPECT_TRUE(song.file.isEmpty());
    FakeDialogs::instance().answerNext(1); // "Überschreiben"
    d.pbOK_Action();
    // The song takes over the spelling of the existing file, "Lied 2", not the typed "LIED 2"; two
    // files differing only in case could otherwise arise on a case-sensitive file system.
    EXPECT_EQ(song.file, lib.path("Lied 2.rare"));
    EXPECT_EQ(QDir(lib.songs()).entryList(QDir::Files), QStringList{"Lied 2.rare"});
}

TEST_F(NameDialog, AMissingFolderIsReportedAndKeepsTheDialogOpen) {
    cFolie song;
    song.titel = {"Lied"};
    // A folder that was not created: the dialog must report it and leave the song without a file.
    App().foFolien = lib.songs() + "/weg";
    saveDialog d;
    d.begin(song);
    d.pbOK_Action();
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Das Zielverzeichnis existiert nicht."});
    EXPECT_TRUE(song.file.isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);
}

TEST_F(NameDialog, TemplateModeSavesTheShowAndBindsItToTheTemplate) {
    cShow show;
    FakeShowWindow window(QStringLiteral("Gottesdienst"));
    saveDialog d;
    // In template mode OK writes the file itself and sets the show's file to it, whereas for a
    // song it merely sets the path.
    d.beginShowVorlage(&window, &show);
    EXPECT_FALSE(d.pbOK->isEnabled());
    d.EditField1->setText("Vorlage.chsw");
    d.pbOK_Action();
    // As with songs, the dot in the entered name becomes "_" before the extension is added:
    // "Vorlage.chsw" gives "Vorlage_chsw.chsw".
    const QString file = QDir(App().foVorlagen).filePath("Vorlage_chsw.chsw");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(show.file, file);

    saveDialog alone;
    // With neither a window nor a show there is nothing to save: OK must answer with a message and
    // not reach for the null pointers.
    alone.beginShowVorlage(nullptr, nullptr);
    alone.EditField1->setText("X");
    alone.pbOK_Action();
    EXPECT_EQ(FakeDialogs::instance().messages.value(0),
              "Die Vorlage konnte nicht gesichert werden.");
}

} // namespace
