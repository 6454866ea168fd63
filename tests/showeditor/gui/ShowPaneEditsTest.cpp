// Edits in the show window's settings pane as the user makes them: every one is stored and
// shown again wherever the item appears (the pane's fields and the item list), also after a
// section of the pane failed to fill; and a show of an older file format keeps its name.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <utility>

#include "ShowWindowTestSupport.h"
#include "itemeditors/gui/PaneItemList.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/winTextFolie.h"
#include "shell/SaveAsDialog.h"
#include "show/cShow.h"
#include "show/gui/SongOptionsPane.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "song/cFolie.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

// The song section's pane, which fails to fill once when told to.
class FailingSongPane final : public SongOptionsPane {
public:
    using SongOptionsPane::SongOptionsPane;
    // The flag is cleared before the throw, so exactly one call fails and the next selection works
    // normally again.
    void SelectItem(const std::shared_ptr<cShowItem>&, qint32) override {
        if (std::exchange(failNext, false))
            throw std::runtime_error("song pane");
    }
    void refresh() override {}
    void hideBuecher() override {}
    bool failNext = false;
};

// Installed through a Scope, this factory makes the window build its settings pane around the
// failing song pane, and made lets the test reach that pane afterwards.
class FailingSongPanes final : public SongOptionsPanes {
public:
    SongOptionsPane* create(QWidget* parent) override {
        // The parent widget owns the pane; the QPointer turns null when the pane is destroyed with
        // its window.
        made = new FailingSongPane(parent);
        made->resize(236, 203);
        return made;
    }
    QPointer<FailingSongPane> made;
};

// Stands in for the save dialog: it records what was asked and returns a path set beforehand. An
// answer left empty counts as a cancelled dialog.
class ChosenFile final : public SaveAsDialog {
public:
    QString ShowModalWithin(const SaveAsRequest& request) override {
        requests << request;
        return answer;
    }
    QList<SaveAsRequest> requests;
    QString answer;
};

// The item gets no name of its own, so gibName() falls back to the name of its first object. The
// test of the name field depends on that.
cShowItemPtr paneItemOf(const QList<cSObjectPtr>& objects) {
    auto item = std::make_shared<cShowItem>();
    item->objects = objects;
    return item;
}

cSObjectPtr picture(const QString& name) {
    auto p = std::make_shared<cSPicture>();
    p->itemname = name;
    return p;
}

cSObjectPtr text(const QString& title) {
    auto t = std::make_shared<cSText>();
    t->itemname = title;
    t->text(QStringLiteral("Zeile"));
    return t;
}

// Opens a window with four items that the tests address by row: 0 a song, 1 two pictures, 2 two
// texts, 3 a countdown. Changing this order breaks the row numbers in the tests.
class ShowPaneEdits : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindowTestSupport::prepare();
        w = static_cast<winSVorb*>(registry.neu());
        ASSERT_TRUE(w);
        auto song = std::make_shared<cFolie>();
        song->titel = {QStringLiteral("Lied")};
        auto countdown = std::make_shared<cSCountdown>();
        countdown->itemname = QStringLiteral("Countdown");
        for (const cShowItemPtr& item :
             {paneItemOf({std::make_shared<cSLiedFolie>(song)}),
              paneItemOf({picture("Erstes Bild"), picture("Zweites Bild")}),
              paneItemOf({text("Alter Titel"), text("Zweite")}), paneItemOf({countdown})})
            w->sd->items_append(item);
        w->aktuaListe(-1);
        // Set after filling, so that an unsaved state seen later comes from an edit in the pane.
        w->setSaved(true);
    }
    void TearDown() override { ShowWindowTestSupport::closeAll(); }

    template <class T> T* c(const char* name) { return w->editPrefs->control<T>(name); }
    // Changes the current row as a click would, which makes the pane load that item; the failure
    // armed in the song pane is triggered this way.
    void select(int row) { w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(row)); }
    QString listed(int row) const { return w->lbShowItem->topLevelItem(row)->text(2); }
    // Typed over the field's text, as a user selecting it all and typing does.
    void typeOver(QLineEdit* field, const QString& typed) {
        // With the old text selected, the first key replaces it. The field still passes through
        // the values in between, so "1,5" is seen as "1" and "1," on its way.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
    }

    FailingSongPanes panes;
    // Members are built in the order declared: the factory first, then the scope that installs it,
    // both before SetUp opens the window. A scope placed later would leave the window with another
    // song pane, and made would stay null.
    SongOptionsPanes::Scope panesScope{panes};
    ShowWindowRegistry registry;
    winSVorb* w = nullptr;
};

} // namespace

TEST_F(ShowPaneEdits, AfterASectionFailedToFillTheNextEditsAreStillStored) {
    ASSERT_TRUE(panes.made);
    // Armed once the window exists, so the failure hits the selection of row 0 and not the filling
    // in SetUp.
    panes.made->failNext = true;
    select(0);
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1) << "the failure is reported";
    EXPECT_TRUE(FakeDialogs::instance().messages[0].contains("svorb:Load"));

    typeOver(c<QLineEdit>("efSiName"), QStringLiteral("Eingangslied"));
    EXPECT_EQ(w->sd->items(0)->name, "Eingangslied");
    // The show must hold the name at once, while the list row may follow a little later, so it is
    // waited for.
    EXPECT_SOON(listed(0) == "Eingangslied");
    auto* mouse = c<QCheckBox>("chkShowMaus");
    ASSERT_TRUE(mouse->isVisible());
    QTest::mouseClick(mouse, Qt::LeftButton);
    // Mouse control is stored in the show itself, not in the selected item, so this edit takes
    // another path than the name above.
    EXPECT_TRUE(w->sd->maussteuerung);
    EXPECT_FALSE(w->saved());
}

TEST_F(ShowPaneEdits, TheNameFieldFollowsTheItemsNameWhereverItChanges) {
    auto* name = c<QLineEdit>("efSiName");

    // Another picture dragged to the top of the item.
    select(1);
    EXPECT_EQ(name->text(), "Erstes Bild");
    EXPECT_EQ(name->cursorPosition(), 0) << "a long name is shown from its start";
    auto* pictures = c<PaneItemList>("lbPictures");
    pictures->setCurrentItem(pictures->topLevelItem(1));
    // Drops the second picture at position 0. The item has no name of its own, so its name must
    // change to that of the new first picture.
    pictures->reorderDragged(0);
    EXPECT_EQ(w->sd->items(1)->gibName(), "Zweites Bild");
    EXPECT_EQ(name->text(), "Zweites Bild");
    EXPECT_SOON(listed(1) == "Zweites Bild");

    // "Textfolie bearbeiten" of the first text rare, a new title, OK.
    select(2);
    EXPECT_EQ(name->text(), "Alter Titel");
    auto* texts = c<PaneItemList>("lbTextfolie");
    texts->setCurrentItem(texts->topLevelItem(0));
    emit texts->itemDoubleClicked(texts->topLevelItem(0), 0);
    QPointer<winTextFolie> dialog;
    // Nothing hands the dialog back, so it is looked up among the top-level widgets; the
    // visibility check passes over dialogs that are closed but not yet deleted.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<winTextFolie*>(top); d && d->isVisible())
            dialog = d;
    ASSERT_TRUE(dialog);
    dialog->efTitle->selectAll();
    QTest::keyClicks(dialog->efTitle, "Neuer Titel");
    QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
    // The dialog may be deleted or merely hidden after OK, and both count as closed.
    EXPECT_SOON(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(w->sd->items(2)->gibName(), "Neuer Titel");
    EXPECT_EQ(name->text(), "Neuer Titel");
    EXPECT_SOON(listed(2) == "Neuer Titel");

    // The user's own name stays as typed, also when emptied on the way.
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    // An emptied field must stay empty. If the fallback "Neuer Titel" were written back into it
    // here, the keys that follow would mix with that text instead of giving "Lesung".
    EXPECT_EQ(name->text(), "");
    QTest::keyClicks(name, "Lesung");
    EXPECT_EQ(name->text(), "Lesung");
    EXPECT_EQ(w->sd->items(2)->gibName(), "Lesung");
}

TEST_F(ShowPaneEdits, SecondsFieldsReadCommaAndPointAlikeAndHoldLargeNumbers) {
    // Seconds are stored as milliseconds in 32 bits. 2147483 s gives 2147483000, just below the
    // limit of 2147483647; 2147484 s would give 2147484000, so the limit itself is stored instead
    // of a wrapped, negative number. The last case is too large even before it is multiplied.
    struct Case {
        const char* typed;
        qint32 msecs;
    } cases[] = {{"1,5", 1500},
                 {"1.5", 1500},
                 {"2147483", 2147483000},
                 {"2147484", std::numeric_limits<qint32>::max()},
                 {"99999999999", std::numeric_limits<qint32>::max()}};

    // "Automatisch weiterschalten" of a picture item.
    select(1);
    auto* advance = c<QLineEdit>("efSiAutoswitchSek");
    // The seconds field can be typed into only after its box is ticked.
    QTest::mouseClick(c<QCheckBox>("chkSiAutoswitchActivate"), Qt::LeftButton);
    ASSERT_TRUE(advance->isEnabled());
    for (const Case& k : cases) {
        typeOver(advance, QString::fromLatin1(k.typed));
        EXPECT_EQ(w->sd->items(1)->autoSwitchTime, k.msecs) << "advance " << k.typed;
    }

    // The countdown's length.
    select(3);
    auto* countdown = c<QLineEdit>("efCountdZeit");
    for (const Case& k : cases) {
        typeOver(countdown, QString::fromLatin1(k.typed));
        // The cast is unchecked and relies on SetUp having put the countdown into row 3.
        EXPECT_EQ(std::static_pointer_cast<cSCountdown>(w->sd->items(3)->objects[0])->gesamtzeit,
                  k.msecs)
            << "countdown " << k.typed;
    }
}

// Uses no fixture, as the window must come from a file; the test therefore prepares the state and
// closes the windows itself.
TEST(ShowOldFormat, AConvertedShowOpensUnderItsFileNameAndClosingAsksToSaveIt) {
    ShowWindowTestSupport::prepare();
    const QString old = QDir(TestSupport::homeDir()).filePath("Gottesdienst.chsw");
    // QFile::copy does not overwrite, so a copy left from an earlier run would make it fail.
    // Working on a copy also keeps the fixture unchanged when the show is saved over its own path.
    QFile::remove(old);
    ASSERT_TRUE(QFile::copy(QStringLiteral(CHOR_FIXTURES "/show/old/textfolie.chsw"), old));
    const QByteArray oldBytes = TestSupport::readFile(old);
    ChosenFile chooser;
    SaveAsDialog::Scope chooserScope{chooser};
    chooser.answer = old;

    // Closing may delete the window, and a QPointer then reads as null instead of dangling.
    QPointer<winSVorb> w = static_cast<winSVorb*>(ShowWindowRegistry::openFile(old));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Title(), "Gottesdienst.chsw");
    EXPECT_TRUE(w->windowTitle().startsWith("Gottesdienst.chsw"));
    // The show counts as unsaved right after opening, because the converted form exists only in
    // memory while the file still holds the old bytes.
    EXPECT_FALSE(w->saved());
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_GE(w->sd->items_ubound(), 0);

    // Closing asks; "OK" saves in the new format under the name the user confirms.
    FakeDialogs::instance().questions.clear();
    // The questions were cleared just before, so index 0 below is the one asked on closing. Answer
    // 0 picks "OK", and the chooser then returns the old path.
    FakeDialogs::instance().answerNext(0);
    w->close();
    ASSERT_GE(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Wollen Sie die Änderungen an der Präsentation \"Gottesdienst.chsw\" sichern?");
    ASSERT_EQ(chooser.requests.size(), 1);
    EXPECT_EQ(chooser.requests[0].SuggestedFileName, "Gottesdienst.chsw");
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    const QByteArray saved = TestSupport::readFile(old);
    EXPECT_NE(saved, oldBytes);
    EXPECT_TRUE(saved.contains("00300.000091"));

    // Opened again, it is a show of the new format like any other.
    QPointer<winSVorb> again = static_cast<winSVorb*>(ShowWindowRegistry::openFile(old));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Title(), "Gottesdienst.chsw");
    // Unlike the first opening, this one needs no conversion, which shows that the new format
    // really reached the disk.
    EXPECT_TRUE(again->saved());
    ShowWindowTestSupport::closeAll();
}
