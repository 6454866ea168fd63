/*
 * Drives the template chooser dialog through its own widgets and checks three results: the
 * template the show ends up with, the calls that reach the asking pane and window, and the prefs
 * that preset the next chooser. The fixture supplies a recording pane, a fake window and an empty
 * show, and forShow() opens the dialog on them. Only one chooser exists at a time and it goes away
 * with a delay after OK or Cancel. Tests therefore hold it in a QPointer and wait for null before
 * they look at the outcome or ask for the next one.
 */
#include "support/TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/FileTypes.h"
#include "show/ShowWriter.h"
#include "show/TemplateChooser.h"
#include "slides/cSOneStyleText.h"
#include "slides/cSText.h"
#include "support/FakeChoosers.h"
#include "support/FakeDialogs.h"
#include "support/FakeShowWindows.h"
#include "templateeditor/gui/winSelectVorlage.h"
#include "templateeditor/gui/winSelectVorlageChooser.h"
#include "widgets/cButtonCanvas.h"

namespace {

// Appends the name of each notification, so a test can compare which calls came and in what order.
// The three flags of aktuaValue are dropped, so no test here depends on their values.
class RecordingPane : public QWidget, public TemplateChooserPane {
public:
    QStringList calls;
    void aktuaVorlage() override { calls << "aktuaVorlage"; }
    void aktuaShowItem() override { calls << "aktuaShowItem"; }
    void aktuaLogoFolie() override { calls << "aktuaLogoFolie"; }
    void aktuaValue(bool, bool, bool) override { calls << "aktuaValue"; }
};

// Only builds the path. Tests that need the folder create it with mkpath first.
QString home(const QString& name) {
    return QDir(TestSupport::homeDir()).filePath(name);
}

// The name doubles as the text, so the item has one filled text object. Appending it is enough to
// make a show count as having items.
cShowItemPtr textItem(const QString& name) {
    auto item = std::make_shared<cShowItem>();
    item->name = name;
    auto text = std::make_shared<cSText>();
    text->text(name);
    item->objects << text;
    return item;
}

// Writes a show of kind 1 with one item. Its font differs from the Verdana the chooser proposes,
// so a DefaultFont of "DejaVu Serif" afterwards shows that the template came from the file.
QString writeShow(const QString& path) {
    cShow show;
    show.vorl->openCLStandardVorlage(1, QStringLiteral("DejaVu Serif"));
    show.items_append(textItem("Aus Datei"));
    TestSupport::writeFile(path, ShowWriter::text(show, path).toUtf8());
    return path;
}

// Reads the top-level rows in their listed order. Hidden columns can be read as well, which the
// folder test uses for column 1.
QStringList rows(const QTreeWidget* list, int column) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The flags stand in the order of the kinds, so index i belongs to kind i + 1: {false, true,
// false, false} is kind 2. Returning all four lets a test notice two buttons pressed at once.
QList<bool> pressed(const winSelectVorlage* d) {
    return {d->csel_i->value(), d->cSel_ic->value(), d->cSel_tic->value(), d->cSel_tbic->value()};
}

class ChooserTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so a chooser still open never outlives the
    // pane and window it was given. It also keeps the dialog's state out of the next test.
    // Deleting null does nothing, so tests that closed the chooser need no check.
    void TearDown() override { delete winSelectVorlage::existing(); }
    // The chooser opened for the show of the fake window.
    winSelectVorlage* forShow() {
        winSelectVorlage* d = winSelectVorlage::instance();
        d->getForShow(show, pane, &window);
        d->activateWindow();
        // An ASSERT is not possible in a function that returns a value, so a failed wait is
        // reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return d;
    }
    RecordingPane pane;
    FakeShowWindow window;
    cShowPtr show = std::make_shared<cShow>();
};

} // namespace

// Expects prefs that hold no earlier choice: kind 2, size 50 with "Auto" on, no outline. The
// kind-four test below shows how a confirmed choice replaces these presets.
TEST_F(ChooserTest, OpensWithTheDefaultsOfTheRememberedChoice) {
    winSelectVorlage* d = forShow();
    EXPECT_EQ(d->windowTitle(), "Vorlage auswählen");
    EXPECT_EQ(d->size(), QSize(431, 384));
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(pressed(d), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(d->stInfo->text(), "Die Vorlage enthält Bereiche für Inhalt und Copyright.");
    // Where Verdana is missing (fontconfig draws it with DejaVu Sans) the menu shows the family
    // really drawn, never nothing.
    EXPECT_EQ(d->pmFont->currentText(), FontFamilies::drawnFamily("Verdana"));
    EXPECT_FALSE(d->pmFont->currentText().isEmpty());
    EXPECT_EQ(d->pmFont->count(), QFontDatabase::families().size());
    EXPECT_EQ(d->pmFontSize->currentText(), "50");
    EXPECT_FALSE(d->pmFontSize->isEnabled());
    EXPECT_TRUE(d->chkAutoSize->isChecked());
    EXPECT_EQ(d->pmFontOutline->currentText(), "keiner");
    EXPECT_TRUE(d->chkVorschau->isChecked());
    EXPECT_FALSE(d->chkInhalt->isChecked());
    EXPECT_EQ(d->Panel->currentIndex(), 0);
    // Visibility follows the current tab: the font menu is on page 0, the file list on page 1.
    EXPECT_TRUE(d->pmFont->isVisible());
    EXPECT_FALSE(d->lbVorlagen->isVisible());
    EXPECT_EQ(d->stFilename->text(), "Keine Auswahl");

    // "Auto" off frees the size.
    d->chkAutoSize->click();
    EXPECT_TRUE(d->pmFontSize->isEnabled());
    d->chkAutoSize->click();
    EXPECT_FALSE(d->pmFontSize->isEnabled());
}

TEST_F(ChooserTest, AClickOnAKindButtonPressesItAloneAndShowsItsHelp) {
    winSelectVorlage* d = forShow();
    const QList<cButtonCanvas*> buttons = {d->csel_i, d->cSel_ic, d->cSel_tic, d->cSel_tbic};
    const QStringList help = {
        "Die Vorlage enthält nur einen Bereich für den Inhalt.",
        "Die Vorlage enthält Bereiche für Inhalt und Copyright.",
        "Die Vorlage enthält Bereiche für Inhalt, Copyright und Titel.",
        "Die Vorlage enthält Bereiche für Inhalt, Copyright, Titel und Quelle.",
    };
    // Each in turn, then the pressed one again.
    for (int i : {0, 3, 2, 2, 1, 0}) {
        SCOPED_TRACE(i);
        // The repeated 2 is the edge case: a plain toggle would release the button on the second
        // click and leave no kind pressed.
        QTest::mouseClick(buttons[i], Qt::LeftButton);
        QList<bool> expected = {false, false, false, false};
        expected[i] = true;
        EXPECT_EQ(pressed(d), expected);
        EXPECT_EQ(d->stInfo->text(), help[i]);
        // Kinds count from 1 and the list from 0: i = 3 must give kind 4.
        EXPECT_EQ(d->pressedKind(), i + 1);
    }
}

TEST_F(ChooserTest, KindFourWithFixedSizeAndOutlineBuildsTheShowsTemplateAndIsRemembered) {
    show->items_append(textItem("Lied"));
    winSelectVorlage* d = forShow();
    QPointer<winSelectVorlage> guard = d;
    QTest::mouseClick(d->cSel_tbic, Qt::LeftButton);
    // The size menu is still disabled by "Auto" here. That blocks only the user's input, so the
    // entry can be set from code before the next line frees the menu.
    d->pmFontSize->setCurrentText("36");
    d->chkAutoSize->click();
    d->pmFontOutline->setCurrentText("2 px");
    d->pbOK->click();
    EXPECT_SOON(!guard);

    QStringList areas;
    for (const auto& o : show->vorl->objects) {
        auto* t = dynamic_cast<cSOneStyleText*>(o.get());
        areas << QStringLiteral("%1 %2 %3 %4")
                     .arg(t->size)
                     .arg(t->dontUseAutoSize)
                     .arg(t->rahmen)
                     .arg(t->font);
    }
    // Copyright, title, book, content; the font menu shown untouched keeps the stored name,
    // also where Verdana is drawn with a substitute.
    EXPECT_EQ(areas, (QStringList{"18 1 2 Verdana", "36 1 2 Verdana", "18 1 2 Verdana",
                                  "36 1 2 Verdana"}));
    // The upper bound is the last index, so 0 means the one item is still there: a new template
    // leaves the items alone.
    EXPECT_EQ(show->items_ubound(), 0);
    EXPECT_EQ(pane.calls, (QStringList{"aktuaVorlage", "aktuaValue"}));
    EXPECT_EQ(window.listRefreshes, QList<int>{-1});

    // The next chooser opens with that choice.
    winSelectVorlage* next = winSelectVorlage::instance();
    // No entry method was called on this chooser, so no mode is set; the widgets are filled from
    // the remembered choice alone.
    EXPECT_FALSE(next->choice.selectForShow);
    EXPECT_EQ(pressed(next), (QList<bool>{false, false, false, true}));
    EXPECT_EQ(next->pmFontSize->currentText(), "36");
    EXPECT_FALSE(next->chkAutoSize->isChecked());
    EXPECT_TRUE(next->pmFontSize->isEnabled());
    EXPECT_EQ(next->pmFontOutline->currentText(), "2 px");
}

// Which Cancel and which "Auch den Inhalt laden" each way in gives.
TEST_F(ChooserTest, EachEntryMethodSetsItsModeCancelAndContentBox) {
    // With the preference on, an unchecked box below can only come from the entry method. Just the
    // show without items keeps the box checked and enabled.
    prefs::Vorlage_Show_importInhalt = true;
    auto item = textItem("Eins");
    struct Case {
        const char* name;
        std::function<void(winSelectVorlage*)> open;
        bool cancel;
        bool inhalt;
        bool inhaltEnabled;
        std::function<bool(const winSelectVorlage*)> mode;
    };
    const QList<Case> cases = {
        {"show without items", [&](winSelectVorlage* d) { d->getForShow(show, pane, &window); },
         true, true, true, [](auto* d) { return d->choice.selectForShow; }},
        {"show with items",
         [&](winSelectVorlage* d) {
             auto full = std::make_shared<cShow>();
             full->items_append(textItem("Lied"));
             d->getForShow(full, pane, &window);
         },
         true, false, false, [](auto* d) { return d->choice.selectForShow; }},
        {"item", [&](winSelectVorlage* d) { d->getForShowItem(item, pane, &pane); }, true, false,
         false, [](auto* d) { return d->choice.selectForShowItem && d->choice.si; }},
        {"logo rare", [&](winSelectVorlage* d) { d->getLogofolie(show, pane, &window); }, true,
         false, false, [](auto* d) { return d->choice.selectForLogoFolie; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        winSelectVorlage* d = winSelectVorlage::instance();
        c.open(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->pbCancel->isVisible(), c.cancel);
        EXPECT_EQ(d->chkInhalt->isChecked(), c.inhalt);
        EXPECT_EQ(d->chkInhalt->isEnabled(), c.inhaltEnabled);
        EXPECT_TRUE(c.mode(d));
        QPointer<winSelectVorlage> guard = d;
        d->pbCancel->click();
        // The wait has to end before the next row calls instance(), or that row could get the
        // dialog that is still closing.
        EXPECT_SOON(!guard);
    }
}

TEST_F(ChooserTest, CancelChangesNothingAndTheNextChooserIsFresh) {
    // Holding the old template keeps its address from being reused, so equal pointers later prove
    // that the show still has the same object.
    const auto templ = show->vorl;
    winSelectVorlage* d = forShow();
    QPointer<winSelectVorlage> guard = d;
    QTest::mouseClick(d->csel_i, Qt::LeftButton);
    d->Panel->setCurrentIndex(1);
    d->pbOK->click(); // refused: no file
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Bitte wählen Sie eine Datei in der Liste aus oder öffnen Sie eine "
                          "bestehende Präsentation."});
    EXPECT_TRUE(d->isVisible());
    d->pbCancel->click();
    EXPECT_SOON(!guard);
    EXPECT_EQ(show->vorl, templ);
    EXPECT_TRUE(pane.calls.isEmpty());
    // Neither the refused OK nor Cancel marks the choice as one to reuse.
    EXPECT_FALSE(prefs::Vorlage_Show_Use);

    // The window's close counts as Cancel.
    winSelectVorlage* again = forShow();
    EXPECT_FALSE(again->choice.selectForLogoFolie);
    guard = again;
    again->close();
    EXPECT_SOON(!guard);
    EXPECT_EQ(show->vorl, templ);
}

TEST_F(ChooserTest, TheTemplatesFolderListsVisibleEntriesAndASubFolderIsRefusedOnOk) {
    // Folder and files are set up before the chooser opens, because the list is expected to be
    // filled by then.
    App().foVorlagen = home("Vorlagen");
    QDir().mkpath(App().foVorlagen + "/Unterordner");
    writeShow(App().foVorlagen + "/a.chsw");
    // The leading dot makes this a hidden file, which the list must leave out.
    writeShow(App().foVorlagen + "/.b.chsw");
    const auto templ = show->vorl;

    winSelectVorlage* d = forShow();
    d->Panel->setCurrentIndex(1);
    EXPECT_TRUE(d->lbVorlagen->isVisible());
    EXPECT_FALSE(d->pmFont->isVisible());
    EXPECT_EQ(rows(d->lbVorlagen, 0), (QStringList{"a.chsw", "Unterordner"}));
    EXPECT_EQ(rows(d->lbVorlagen, 1), (QStringList{"a.chsw", "Unterordner"}));
    EXPECT_TRUE(d->lbVorlagen->isColumnHidden(1));
    // Row 0 is chosen from the start.
    EXPECT_EQ(d->stFilename->text(), "a.chsw");
    EXPECT_EQ(d->choice.importfile, App().foVorlagen + "/a.chsw");

    d->lbVorlagen->setCurrentItem(d->lbVorlagen->topLevelItem(1));
    EXPECT_EQ(d->stFilename->text(), "Unterordner");
    d->pbOK->click();
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Präsentation konnte nicht geöffnet werden; die Vorlage wurde nicht "
                          "übernommen."});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(show->vorl, templ);
    EXPECT_TRUE(pane.calls.isEmpty());
    // Remembered as the preset meanwhile.
    EXPECT_EQ(prefs::Vorlage_Show_Type, 1);
    // A row of the list is remembered by its bare name under type 1. A file from elsewhere gets
    // type 2 and its full path, as the next file test shows.
    EXPECT_EQ(prefs::Vorlage_Show_Filename, "Unterordner");

    // The choice follows the selection: with no row selected, both the shown name and the import
    // path are reset.
    d->lbVorlagen->clearSelection();
    EXPECT_EQ(d->stFilename->text(), "-");
    EXPECT_EQ(d->choice.importfile, "");

    // A double click on a row is OK with that row.
    QPointer<winSelectVorlage> guard = d;
    QTreeWidgetItem* first = d->lbVorlagen->topLevelItem(0);
    const QRect r = d->lbVorlagen->visualItemRect(first);
    // visualItemRect() is in viewport coordinates, so the events go to the viewport and not to the
    // list itself. The single click selects the row again after the selection was cleared.
    QTest::mouseClick(d->lbVorlagen->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(d->lbVorlagen->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_SOON(!guard);
    EXPECT_EQ(show->vorl->DefaultFont, "DejaVu Serif");
}

// A new show's chooser reaches the pane of the show window that asked, whatever the pane is
// called, and starts the window's tips once confirmed.
TEST_F(ChooserTest, ANewShowsChoiceReachesTheWindowsPane) {
    // The window itself hands out the pane. The arbitrary object name set below would defeat a
    // search by name.
    window.pane = &pane;
    window.shown = show;
    pane.setObjectName(QStringLiteral("anyName"));
    winSelectVorlage* d = winSelectVorlage::instance();
    d->selectNeu(*show, &window);
    d->show(); // as ShowModal shows it, without waiting
    QPointer<winSelectVorlage> guard = d;
    d->pbOK->click();
    EXPECT_SOON(!guard);
    EXPECT_EQ(pane.calls, (QStringList{"aktuaVorlage", "aktuaValue"}));
    EXPECT_EQ(window.listRefreshes, QList<int>{-1});
    EXPECT_EQ(window.timerStarts, 1);
}

TEST_F(ChooserTest, AnotherShowFileReplacesTheListChoice) {
    App().foVorlagen = home("Vorlagen");
    QDir().mkpath(App().foVorlagen);
    writeShow(App().foVorlagen + "/a.chsw");
    QDir().mkpath(home("Shows"));
    const QString other = writeShow(home("Shows/Ostern.chsw"));
    prefs::open_Show_FolderItem = home("Shows");

    winSelectVorlage* d = forShow();
    d->Panel->setCurrentIndex(1);
    FakeFileChooser files;
    QStringList asked;
    // The answer is read at each call, so setting files.answer later changes what the next click
    // gets. While it is still unset, the dialog counts as cancelled.
    files.respond = [&](const FakeFileChooser::Asked& a) {
        asked << a.choice.title + " in " + a.choice.folder;
        EXPECT_EQ(a.choice.filter, FileTypes::ChorallumiantShow().filter());
        return files.answer;
    };
    d->pbFileOpen->click();
    EXPECT_EQ(asked, QStringList{"Präsentation auswählen in " + home("Shows")});
    // Cancelled: nothing changes.
    EXPECT_EQ(d->stFilename->text(), "a.chsw");
    EXPECT_EQ(d->lbVorlagen->selectedItems().size(), 1);

    // A remembered folder that no longer exists is not passed on: the chooser asks with an empty
    // folder, hence the title ending in "in ".
    prefs::open_Show_FolderItem = home("gibtsnicht");
    files.answer = other;
    d->pbFileOpen->click();
    EXPECT_EQ(asked.last(), "Präsentation auswählen in ");
    EXPECT_TRUE(d->lbVorlagen->selectedItems().isEmpty());
    // Clearing the selection alone would show "-", so the name of the opened file has to stand
    // after the list was cleared.
    EXPECT_EQ(d->stFilename->text(), "Ostern.chsw");
    EXPECT_EQ(d->choice.importfile, other);
    EXPECT_EQ(prefs::open_Show_FolderItem, home("Shows"));

    // A row chosen afterwards takes over again.
    d->lbVorlagen->setCurrentItem(d->lbVorlagen->topLevelItem(0));
    EXPECT_EQ(d->stFilename->text(), "a.chsw");
    d->pbFileOpen->click();

    QPointer<winSelectVorlage> guard = d;
    d->pbOK->click();
    EXPECT_SOON(!guard);
    EXPECT_EQ(show->vorl->DefaultFont, "DejaVu Serif");
    EXPECT_EQ(prefs::Vorlage_Show_Type, 2);
    EXPECT_EQ(prefs::Vorlage_Show_extFolderItem, other);

    // The next chooser opens on that file.
    winSelectVorlage* next = winSelectVorlage::instance();
    EXPECT_EQ(next->Panel->currentIndex(), 1);
    EXPECT_TRUE(next->lbVorlagen->selectedItems().isEmpty());
    EXPECT_EQ(next->stFilename->text(), "Ostern.chsw");
    EXPECT_EQ(next->choice.importfile, other);

    // Once the file is gone it opens with none.
    delete next;
    // The old chooser is deleted first so that instance() builds a new one and looks at the
    // remembered path again. With the file missing it falls back to no choice, although a.chsw is
    // still in the list.
    QFile::remove(other);
    winSelectVorlage* without = winSelectVorlage::instance();
    EXPECT_EQ(without->stFilename->text(), "-");
    EXPECT_EQ(without->choice.importfile, "");
}

TEST_F(ChooserTest, ANewShowWaitsForOkWhichIsItsOnlyWayOut) {
    cShow fresh;
    window.shown = nullptr;
    bool checked = false;
    // neu() below blocks until the dialog is confirmed, so the checks are queued to run inside its
    // event loop. The click on OK at their end is what lets neu() return, and `checked` proves
    // that they ran.
    QTimer::singleShot(0, [&] {
        winSelectVorlage* d = winSelectVorlage::existing();
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->pbCancel->isVisible());
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // Escape and close() are the usual ways out of a dialog; here both must leave it open, as
        // the new show still needs a template.
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->csel_i, Qt::LeftButton);
        checked = true;
        d->pbOK->click();
    });
    winSelectVorlageChooser chooser;
    // Has to be in place before neu(), which reaches the dialog through the registered chooser.
    TemplateChooser::Scope scope(chooser);
    fresh.neu(&window);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(winSelectVorlage::existing());
    // Last index 0 means a single object: the content area of kind 1, picked inside the timer.
    EXPECT_EQ(fresh.vorl->ubdObject(), 0);
    EXPECT_EQ(window.timerStarts, 1);
}
