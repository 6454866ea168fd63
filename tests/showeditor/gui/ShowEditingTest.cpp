/*
 * Drives a real show window through its list, note field, preview and preview double click, and
 * checks what reaches the show, the item pane and a running presentation. The fixture opens a
 * window with a song and a picture and marks it saved, so that a test can tell whether an action
 * counts as a change. Presentation, layout editors and question dialogs are replaced by fakes that
 * record calls or give queued answers.
 */
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "FakeLayoutEditors.h"
#include "FakePresentation.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "prefs/prefs.h"
#include "show/cShow.h"
#include "show/gui/cSIEditCanvas.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSPicture.h"
#include "song/cFolie.h"
#include "widgets/myListbox.h"
#include "widgets/toolbar/ZRToolBarButton.h"

namespace {

// Row 0 is a song with the note "Kapo 3", row 1 a picture without a note. The tests rely on these
// positions.
class ShowWindowEditing : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindowTestSupport::prepare();
        w = static_cast<winSVorb*>(registry.neu());
        ASSERT_TRUE(w);
        auto song = std::make_shared<cShowItem>();
        song->objects.append(std::make_shared<cSLiedFolie>(std::make_shared<cFolie>()));
        song->hinweis = QStringLiteral("Kapo 3");
        auto picture = std::make_shared<cShowItem>();
        picture->objects.append(std::make_shared<cSPicture>());
        for (const cShowItemPtr& item : {song, picture})
            w->sd->items_append(item);
        // The list is refreshed after the items were added directly to the show, and the saved
        // mark is set last so that no step of the setup can leave the window marked as changed.
        w->aktuaListe(-1);
        w->setSaved(true);
    }
    // The windows are closed while the registry, a member of the fixture, still exists.
    void TearDown() override { ShowWindowTestSupport::closeAll(); }
    // Clears the old selection first, so the rows given are the complete selection afterwards. An
    // empty list selects nothing.
    void select(const QList<int>& rows) {
        w->lbShowItem->clearSelection();
        for (int r : rows)
            w->lbShowItem->topLevelItem(r)->setSelected(true);
    }
    struct State {
        bool showsTemplate;
        QString note;
        bool noteEnabled, edit, remove, join;
        std::shared_ptr<cShowItem> paneItem;
    };
    // Takes a snapshot of the window at the moment of the call, so it has to be called again after
    // each change. The preview counts as showing the template only if it holds the very same
    // object, not an equal one.
    State state() const {
        return {w->cvPreview->data() == std::static_pointer_cast<cSEditableContainer>(w->sd->vorl),
                w->efhinweis->text(),
                w->efhinweis->isEnabled(),
                w->tbEdit->Enabled(),
                w->tbDelete->Enabled(),
                w->tbShowContinue->Enabled(),
                w->editPrefs->si};
    }

    ShowWindowRegistry registry;
    winSVorb* w = nullptr;
};

// The parameter is auto because State is a protected type of the fixture and cannot be named from
// a free function.
void expectState(const char* what, const auto& actual, bool showsTemplate, const QString& note,
                 bool noteEnabled, bool edit, bool remove, bool join,
                 const std::shared_ptr<cShowItem>& paneItem) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.showsTemplate, showsTemplate);
    EXPECT_EQ(actual.note, note);
    EXPECT_EQ(actual.noteEnabled, noteEnabled);
    EXPECT_EQ(actual.edit, edit);
    EXPECT_EQ(actual.remove, remove);
    EXPECT_EQ(actual.join, join);
    EXPECT_EQ(actual.paneItem, paneItem);
}

} // namespace

// The four states of the selection, and clicking through them leaves the show saved.
TEST_F(ShowWindowEditing, SelectionDecidesWhatIsShownAndOffered) {
    // Rows are selected in the list, which then holds the focus: "Folie löschen" can act.
    w->lbShowItem->setFocus();
    EXPECT_EQ(w->editPrefs->sd, w->sd);
    expectState("no row", state(), true, "", false, false, false, false, nullptr);
    select({0});
    expectState("song", state(), false, "Kapo 3", true, true, true, true, w->sd->items(0));
    EXPECT_EQ(w->cvPreview->schritt, 0);
    select({1});
    expectState("picture", state(), false, "", true, false, true, true, w->sd->items(1));
    // With several rows only deleting is offered. Note field and pane are emptied, and the next
    // check makes sure that emptying the field did not wipe the song's note.
    select({0, 1});
    expectState("several", state(), true, "", false, false, true, false, nullptr);
    EXPECT_EQ(w->sd->items(0)->hinweis, QStringLiteral("Kapo 3"));
    select({});
    expectState("none again", state(), true, "", false, false, false, false, nullptr);
    EXPECT_TRUE(w->saved());
    EXPECT_FALSE(w->isWindowModified());
}

TEST_F(ShowWindowEditing, TypedNoteIsKeptAndMarksTheShowUnsaved) {
    select({1});
    // Reads the palette on every call, so it gives the color at that moment.
    auto base = [&] { return w->efhinweis->palette().color(QPalette::Base); };
    EXPECT_EQ(base(), QColor(Qt::white));
    w->efhinweis->setFocus();
    QTest::keyClicks(w->efhinweis, QStringLiteral("Licht aus"));
    EXPECT_EQ(w->sd->items(1)->hinweis, QStringLiteral("Licht aus"));
    EXPECT_EQ(base(), QColor(0xFF, 0xCA, 0x00));
    EXPECT_FALSE(w->saved());
    w->efhinweis->selectAll();
    QTest::keyClick(w->efhinweis, Qt::Key_Backspace);
    // The color follows the content of the field alone: it is white again once the note is empty.
    EXPECT_EQ(base(), QColor(Qt::white));
    EXPECT_TRUE(w->sd->items(1)->hinweis.isEmpty());
}

TEST_F(ShowWindowEditing, PaneReportsReachPresentationPreviewAndNames) {
    select({0});
    auto p = std::make_shared<FakePresentation>();
    w->cpres = p;
    p->current = 0;
    p->rare = 1;
    struct Move {
        int from, to, rare;
    };
    // The rows give the old and new place of a moved object and where the shown one, index 1, ends
    // up. From 0 to 2 it slips down to 0, from 1 to 3 it travels along to 3, from 3 to 0 it is
    // pushed up to 2, and a move from 2 to 3 leaves it at 1.
    for (const Move& m : QList<Move>{{0, 2, 0}, {1, 3, 3}, {3, 0, 2}, {2, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << m.from << " -> " << m.to);
        p->rare = 1;
        emit w->editPrefs->siRFChanged(m.from, m.to);
        EXPECT_EQ(p->rare, m.rare);
    }
    EXPECT_TRUE(p->calls.contains(QStringLiteral("smallaktua")));

    // A change of the show's background redraws the presentation whatever item it shows.
    p->current = 1;
    p->calls.clear();
    emit w->editPrefs->valueChanged(true, false, true);
    EXPECT_EQ(p->calls, (QStringList{"screen", "aktua"}));
    EXPECT_FALSE(w->saved());

    // A rename in the pane updates the name cell without a redraw.
    p->calls.clear();
    w->setSaved(true);
    // Setting the text in code still emits the line edit's textChanged signal, so the pane can
    // react without simulated typing.
    w->editPrefs->control<QLineEdit>(QStringLiteral("efSiName"))
        ->setText(QStringLiteral("Eingang"));
    EXPECT_EQ(w->sd->items(0)->name, QStringLiteral("Eingang"));
    EXPECT_EQ(w->lbShowItem->topLevelItem(0)->text(2), QStringLiteral("Eingang"));
    EXPECT_TRUE(p->calls.isEmpty());
    EXPECT_FALSE(w->saved());
}

// The show's template has one editor, raised again by the next double click.
TEST_F(ShowWindowEditing, TemplateEditorIsOpenedOnceAndRaisedAgain) {
    FakeLayoutEditors editors;
    // The scope puts the fake factory in place. It is declared after the factory and therefore
    // ends before it.
    LayoutEditors::Scope scope(editors);
    w->cvPreview_DoubleClick();
    ASSERT_EQ(editors.made.size(), 1u);
    EXPECT_EQ(editors.made[0]->item, nullptr);
    EXPECT_EQ(editors.made[0]->shown, 1);
    w->cvPreview_DoubleClick();
    EXPECT_EQ(editors.made.size(), 1u);
    EXPECT_EQ(editors.made[0]->shown, 2);
    // The second double click raises the existing editor and also has it refresh its values.
    EXPECT_EQ(editors.made[0]->refreshed, 1);
    EXPECT_TRUE(w->saved());
    // Once closed, the next double click opens a new one.
    ASSERT_TRUE(editors.made[0]->askToClose());
    // The closed editor has reported itself to the pane, which frees the place for a new one.
    w->cvPreview_DoubleClick();
    EXPECT_EQ(editors.made.size(), 2u);
}

// An item gets a layout of its own only after the question, and that is a change to save; its
// editor is kept with the pane's editors.
TEST_F(ShowWindowEditing, ItemLayoutAfterTheQuestion) {
    FakeLayoutEditors editors;
    LayoutEditors::Scope scope(editors);
    select({1});
    // Answers are queued before the double click that asks. Answer 1 declines and leaves the item
    // without a layout, answer 0 agrees.
    FakeDialogs::instance().answerNext(1);
    w->cvPreview_DoubleClick();
    EXPECT_EQ(w->sd->items(1)->Layout, nullptr);
    EXPECT_TRUE(w->saved());
    EXPECT_EQ(FakeDialogs::instance().questions.value(0).question,
              QStringLiteral("Wollen Sie die Darstellung der Folie bearbeiten?"));
    FakeDialogs::instance().answerNext(0);
    w->cvPreview_DoubleClick();
    ASSERT_NE(w->sd->items(1)->Layout, nullptr);
    // The item gets a layout object of its own; sharing the template's would make edits to this
    // slide change the whole show.
    EXPECT_NE(w->sd->items(1)->Layout, w->sd->vorl);
    EXPECT_FALSE(w->saved());
    ASSERT_EQ(editors.made.size(), 1u);
    EXPECT_EQ(editors.made[0]->item, w->sd->items(1));
    EXPECT_EQ(editors.made[0]->title, QStringLiteral("Foliendarstellung bearbeiten"));
    // A second double click asks nothing and opens a second editor.
    w->cvPreview_DoubleClick();
    EXPECT_EQ(FakeDialogs::instance().questions.size(), 2);
    EXPECT_EQ(editors.made.size(), 2u);
    EXPECT_EQ(w->editPrefs->openLayoutEditors().size(), 2);
    // Editors of items do not take the place reserved for the template's editor.
    EXPECT_EQ(w->editPrefs->wvorl(), nullptr);
}
