// A song corrected in the song editor while a show holds it: the program as the wiring puts it
// together, on the offscreen platform with two screens, driven the way the operator does it.

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/gui/AppWiring.h"
#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "presentation/cPresentation.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winShowSteuerung.h"
#include "shell/ConstantWindows.h"
#include "show/ShowWindows.h"
#include "show/cShow.h"
#include "show/gui/cSIEditCanvas.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "song/SongSaveDialog.h"
#include "songeditor/gui/saveDialog.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"
#include "widgets/toolbar/ZRToolBarButton.h"

namespace {

// The name dialog of a song's first save, answered with a name as the user types it.
class NamingSaveDialog final : public SongSaveDialog {
public:
    explicit NamingSaveDialog(QString name) : name_(std::move(name)) {}
    void begin(cFolie& song) override {
        dialog_ = std::make_unique<saveDialog>();
        dialog_->begin(song);
    }
    void ShowModal() override {
        dialog_->EditField1->setText(name_);
        dialog_->pbOK_Action();
        dialog_.reset();
    }

private:
    QString name_;
    std::unique_ptr<saveDialog> dialog_;
};

// The names in the control window's item rows.
QStringList controlRows(const winShowSteuerung& control) {
    QStringList rows;
    for (int i = 0; i < control.lbSi->topLevelItemCount(); ++i)
        rows << control.lbSi->topLevelItem(i)->text(2);
    return rows;
}

winShow* outputWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* output = qobject_cast<winShow*>(w); output && output->pres)
            return output;
    return nullptr;
}

class SongEditReachesShow : public ::testing::Test {
protected:
    void SetUp() override {
        FakeDialogs::instance().clear();
        prefs::fensterpositionenMerken = false;
        prefs::InfosShowShown = true;
        prefs::InfosFolieneditShown = true;
        prefs::showHideVorbWinWhilePresenting = false;
        prefs::dialogShowBeenden = false;
        // A new show takes the built-in layout without asking for a template.
        prefs::Vorlage_Show_Use = true;
        prefs::Vorlage_Show_Type = 0;
        songs.add(QStringLiteral("lied.rare"),
                  makeSong({QStringLiteral("Lied")},
                           {{"1", "Alte erste Strophe"}, {"2", "Alte zweite Strophe"}}, {0, 1}));
        w = static_cast<winSVorb*>(ShowWindows::current().neu());
        ASSERT_TRUE(w);
        w->sd->preferedMonitor = 1;
        w->appendRare(App().gibFolie(QStringLiteral("lied.rare")));
        w->appendRare(App().gibFolie(QStringLiteral("lied.rare")));
    }
    void TearDown() override {
        if (pres && pres->ws) {
            QPointer<winShow> output = dynamic_cast<winShow*>(pres->ws.get());
            pres->askClose(0);
            EXPECT_SOON(output.isNull());
        }
        for (winSVorb* s : winSVorb::all()) {
            s->init = false;
            s->close();
        }
        // Noted first: deleting one editor may take other windows with it.
        QList<QPointer<QWidget>> editors;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<winRareEdit*>(top))
                editors << top;
        for (const QPointer<QWidget>& editor : editors)
            delete editor.data();
    }

    // The second strophe of the song that item `row` shows.
    QString secondStropheShown(int row) const {
        auto rare = std::dynamic_pointer_cast<cSLiedFolie>(w->sd->items(row)->objects.value(0));
        return rare && rare->firstSong() ? rare->firstSong()->strophen.value(1)->text : QString();
    }

    AppWiring wiring;
    UserDialogs::Scope dialogs{FakeDialogs::instance()};
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope inhibitorScope{inhibitor};
    SongLibrary songs;
    winSVorb* w = nullptr;
    cPresentationPtr pres;
};

} // namespace

TEST_F(SongEditReachesShow, TheSavedSongReachesThePreviewAndTheRunningPresentationAtTheirStep) {
    // The presentation runs on the projector, on the second strophe of the first item.
    ASSERT_TRUE(w->startShow(0));
    winShow* output = outputWindow();
    ASSERT_NE(output, nullptr);
    pres = output->pres;
    EXPECT_SOON(pres->grph != nullptr && !pres->currentPict.isNull());
    pres->MoveRare(false);
    EXPECT_SOON(pres->rareNr() == 1);
    QApplication::processEvents();
    const QImage outputBefore = pres->currentPict.copy();

    // The show window previews the second strophe of the same item.
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(0));
    w->editPrefs_setDisplaySchritt(1);
    const QImage previewBefore = w->cvPreview->grab().toImage();

    // "Folie bearbeiten", the second strophe corrected, the editor closed with "OK" to saving.
    w->Toolbar_Action(w->tbEdit.get());
    QPointer<QObject>* open = Constant::fensterRareEdit().find(QStringLiteral("lied.rare"));
    ASSERT_TRUE(open && *open);
    QPointer<winRareEdit> editor = qobject_cast<winRareEdit*>(open->data());
    ASSERT_TRUE(editor);
    editor->plFolie->setCurrentIndex(2);
    editor->lbStr->setCurrentItem(editor->lbStr->topLevelItem(1));
    editor->efStrophe->selectAll();
    QTest::keyClicks(editor->efStrophe, "Neue zweite Strophe");
    FakeDialogs::instance().answerNext(0);
    editor->close();
    EXPECT_SOON(editor.isNull());
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);

    // Both items show the new text; the preview and the output stay on the second strophe.
    // Also after the window's delayed list refresh that follows an edit.
    EXPECT_SOON(!w->ti_ObjectUpdated->isActive());
    EXPECT_EQ(secondStropheShown(0), "Neue zweite Strophe");
    EXPECT_EQ(secondStropheShown(1), "Neue zweite Strophe");
    EXPECT_EQ(w->cvPreview->schritt, 1);
    EXPECT_NE(w->cvPreview->grab().toImage(), previewBefore) << "the preview is redrawn";
    EXPECT_EQ(pres->siNr(), 0);
    EXPECT_EQ(pres->rareNr(), 1);
    EXPECT_NE(pres->currentPict, outputBefore) << "the output is redrawn";
}

// An editor opened while the show is presenting, a strophe changed and saved with the
// toolbar's "Speichern": the editor counts as saved and closes without a question.
TEST_F(SongEditReachesShow, AnEditorOpenedDuringThePresentationIsSavedByOneSave) {
    ASSERT_TRUE(w->startShow(0));
    winShow* output = outputWindow();
    ASSERT_NE(output, nullptr);
    pres = output->pres;
    EXPECT_SOON(pres->grph != nullptr && !pres->currentPict.isNull());

    // Opened as the main window's list opens a song.
    Constant::FolieEdit(QStringLiteral("lied.rare"));
    QPointer<QObject>* open = Constant::fensterRareEdit().find(QStringLiteral("lied.rare"));
    ASSERT_TRUE(open && *open);
    QPointer<winRareEdit> editor = qobject_cast<winRareEdit*>(open->data());
    ASSERT_TRUE(editor);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    editor->plFolie->setCurrentIndex(2);
    editor->lbStr->setCurrentItem(editor->lbStr->topLevelItem(1));
    editor->efStrophe->setFocus();
    editor->efStrophe->selectAll();
    QTest::keyClicks(editor->efStrophe, "Neue zweite");
    QTest::qWait(50);
    QTest::keyClicks(editor->efStrophe, " Strophe");
    ASSERT_FALSE(editor->saved());
    // Saved right after the last key, before the editor's preview of it has run: while a
    // presentation redraws, the keys and the click wait together behind the redraw.
    editor->_AblageSichern_Action();
    QTest::qWait(100);
    EXPECT_TRUE(editor->saved());
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_EQ(secondStropheShown(0), "Neue zweite Strophe");

    FakeDialogs::instance().clear();
    editor->close();
    EXPECT_SOON(editor.isNull());
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty()) << "closed without a question";
}

TEST_F(SongEditReachesShow, AStepTheSongNoLongerHasGoesToItsLastStep) {
    ASSERT_TRUE(w->startShow(0));
    winShow* output = outputWindow();
    ASSERT_NE(output, nullptr);
    pres = output->pres;
    EXPECT_SOON(pres->grph != nullptr && !pres->currentPict.isNull());
    // On the empty step after the two strophes.
    ASSERT_EQ(w->sd->items(0)->gibAnzahlFolien(), 3);
    pres->MoveRare(false);
    pres->MoveRare(false);
    EXPECT_SOON(pres->rareNr() == 2);
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(0));
    w->editPrefs_setDisplaySchritt(2);

    // The second strophe removed: the song has one step less.
    w->Toolbar_Action(w->tbEdit.get());
    QPointer<QObject>* open = Constant::fensterRareEdit().find(QStringLiteral("lied.rare"));
    ASSERT_TRUE(open && *open);
    QPointer<winRareEdit> editor = qobject_cast<winRareEdit*>(open->data());
    ASSERT_TRUE(editor);
    editor->plFolie->setCurrentIndex(2);
    editor->lbStr->setCurrentItem(editor->lbStr->topLevelItem(1));
    FakeDialogs::instance().answerNext(1); // "Löschen"
    emit editor->bbStrRem->action();
    ASSERT_EQ(editor->rare->strophen.size(), 1);
    EXPECT_FALSE(editor->schliessenUndSichern(false));
    EXPECT_SOON(editor.isNull());

    EXPECT_SOON(!w->ti_ObjectUpdated->isActive());
    EXPECT_EQ(w->sd->items(0)->gibAnzahlFolien(), 2);
    EXPECT_EQ(w->cvPreview->schritt, 1);
    EXPECT_EQ(pres->rareNr(), 1);
}

// "Sichern als" over a song of the running show: a new song saved under that song's file name
// is the song every item of it shows, and the control window's rows name it at once, though
// the output stands on another item; the row the operator selected stays selected.
TEST_F(SongEditReachesShow, ASongSavedOverAPresentedOneRenamesItsControlWindowRows) {
    // The output stands on a third item, another song.
    songs.add(QStringLiteral("anderes.rare"),
              makeSong({QStringLiteral("Anderes")}, {{"1", "Andere Strophe"}}, {0}));
    w->appendRare(App().gibFolie(QStringLiteral("anderes.rare")));
    ASSERT_TRUE(w->startShow(2));
    winShow* output = outputWindow();
    ASSERT_NE(output, nullptr);
    pres = output->pres;
    EXPECT_SOON(pres->grph != nullptr && !pres->currentPict.isNull());
    auto* control = dynamic_cast<winShowSteuerung*>(pres->wc.get());
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(pres->siNr(), 2);
    ASSERT_EQ(controlRows(*control).mid(0, 3), (QStringList{"Lied", "Lied", "Anderes"}));
    // The operator looks at the second item's steps.
    control->lbSi->setCurrentItem(control->lbSi->topLevelItem(1));

    QPointer<winRareEdit> editor = new winRareEdit;
    editor->newRare(nullptr);
    editor->newRareTim->stop();
    new QTreeWidgetItem(editor->lbTitel, {QStringLiteral("Neuer Titel")});
    editor->appendStrophe(QStringLiteral("Neue Strophe"), QString());
    new QTreeWidgetItem(editor->lbRf, {QStringLiteral("0")});
    editor->show();
    NamingSaveDialog naming(QStringLiteral("lied"));
    SongSaveDialog::Scope namingScope{naming};
    FakeDialogs::instance().answerNext(1); // "Überschreiben"
    editor->_AblageSichern_Action();
    ASSERT_TRUE(editor->saved());
    EXPECT_EQ(QFileInfo(editor->rare->file).fileName(), "lied.rare");

    for (int row : {0, 1}) {
        auto rare = std::dynamic_pointer_cast<cSLiedFolie>(w->sd->items(row)->objects.value(0));
        ASSERT_TRUE(rare && rare->firstSong());
        EXPECT_EQ(rare->firstSong()->titel, QStringList{"Neuer Titel"}) << "item " << row;
    }
    const QStringList renamed{"Neuer Titel", "Neuer Titel", "Anderes"};
    EXPECT_SOON(controlRows(*control).mid(0, 3) == renamed);
    EXPECT_EQ(controlRows(*control).mid(0, 3), renamed);
    EXPECT_EQ(pres->siNr(), 2);
    EXPECT_EQ(control->selectedItemRow(), 1) << "the operator's row stays selected";
}
