/*
 * Drives a show window's insert menu and checks what each row appends to the show, or that a
 * cancelled choice leaves it untouched. The fixture opens a window, gives it a four-object
 * template and one item "A", and answers file choosers from `answer` while logging each question
 * in `asked`. A test sets `answer`, calls insert() with the text of a menu row, then
 * expectAppended() before it looks at the new item. The picture and film dialogs work on after
 * insert() returns, so their tests wait with EXPECT_SOON and hold the dialog in a QPointer, which
 * turns null once the dialog is deleted.
 */
#include "support/FakeChoosers.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "FakeLayoutEditors.h"
#include "display/cPicture.h"
#include "itemeditors/gui/winTextFolie.h"
#include "prefs/prefs.h"
#include "shell/FileTypes.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/gui/cvBackSelect.h"
#include "show/gui/winSelectPicture.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winObjectInsert.h"
#include "showeditor/gui/winPictInsert.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"
#include "widgets/myListbox.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// One question to a file chooser. For a folder chooser the filter is left empty, whatever the
// choice carried.
struct Asked {
    QString title, folder, filter;
};

class ShowInsert : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindowTestSupport::prepare();
        // Cleared so that no folder remembered by an earlier test becomes a chooser's start
        // folder: the slide show test expects an empty one on its first question.
        prefs::open_Media_FolderItem.clear();
        prefs::open_Show_FolderItem.clear();
        // The lambda reads `answer` when a chooser asks, not now, so a test can change the reply
        // between two insertions.
        files.respond = [this](const FakeFileChooser::Asked& a) {
            asked << Asked{a.choice.title, a.choice.folder, a.folder ? QString() : a.choice.filter};
            return answer;
        };
        w = static_cast<winSVorb*>(registry.neu());
        ASSERT_TRUE(w);
        // A template of a title, a content area at 10, 20, 80 x 60, a line and a picture.
        auto content = std::make_shared<cSVorlContent>();
        content->x = 10;
        content->y = 20;
        content->width(80);
        content->height(60);
        w->sd->vorl->objects.clear();
        w->sd->vorl->appendObject(std::make_shared<cSTitle>());
        w->sd->vorl->appendObject(content);
        w->sd->vorl->appendObject(std::make_shared<cSDrawLine>());
        w->sd->vorl->appendObject(std::make_shared<cSPicture>());
        auto item = std::make_shared<cShowItem>();
        item->name = QStringLiteral("A");
        w->sd->items_append(item);
        w->aktuaListe(0);
        // Marked saved last, after the template, the item and the list are set up, so that an
        // unsaved show in a test can only come from the insertion.
        w->setSaved(true);
    }
    // A test that stops at an ASSERT can leave a dialog or the picture chooser open. They are
    // closed here before the show windows.
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<winPictInsert*>(top) || qobject_cast<winObjectInsert*>(top) ||
                qobject_cast<winSelectPicture*>(top))
                top->close();
        ShowWindowTestSupport::closeAll();
    }
    // Chooses the row of the toolbar's insert menu.
    void insert(const QString& row) {
        // Each menu button in turn gets the row as its Choice and goes through Toolbar_Action, so
        // a test need not know which button holds the row. Choice is emptied again so that it does
        // not linger into a later action.
        for (const ZRToolBarItemPtr& item : w->Toolbar->Items) {
            if (auto menu = std::dynamic_pointer_cast<ZRToolBarButtonWithMenu>(item)) {
                menu->Choice = row;
                w->Toolbar_Action(menu.get());
                menu->Choice.clear();
            }
        }
    }
    // items_ubound() is the last index, not the count, so this needs at least one item; the
    // fixture's "A" provides it.
    cShowItemPtr last() const { return w->sd->items(w->sd->items_ubound()); }
    // One item more, at the end, the only selected row, and the show unsaved.
    void expectAppended(int before) {
        // `before` is the last index ahead of the insertion: with only "A" it is 0, and the new
        // item must be at 1. A failed ASSERT leaves only this helper, not the calling test, so
        // callers still check their pointers themselves.
        ASSERT_EQ(w->sd->items_ubound(), before + 1);
        const QList<QTreeWidgetItem*> rows = w->lbShowItem->selectedItems();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(w->lbShowItem->indexOfTopLevelItem(rows[0]), before + 1);
        EXPECT_EQ(w->editSi, before + 1);
        EXPECT_FALSE(w->saved());
    }
    // Null if the last item has no objects or its first one is of another type, hence the
    // ASSERT_TRUE after each call. The item keeps ownership of the object.
    template <class T> T* firstObject() const {
        return dynamic_cast<T*>(last()->objects.value(0).get());
    }
    // Reads column 2 of the list, the text the user sees, and not the item's name field.
    QString lastName() const {
        return w->lbShowItem->topLevelItem(w->lbShowItem->topLevelItemCount() - 1)->text(2);
    }

    ShowWindowRegistry registry;
    winSVorb* w = nullptr;
    FakeFileChooser files;
    QList<Asked> asked;
    // The path handed to the next chooser; empty stands for a cancelled one.
    QString answer;
};

} // namespace

TEST_F(ShowInsert, SlideShowOfAFolder) {
    QDir home(TestSupport::homeDir());
    home.mkpath(QStringLiteral("Bilder/Urlaub"));
    answer = home.filePath(QStringLiteral("Bilder/Urlaub"));
    insert(QStringLiteral("Diaschau einfügen"));
    expectAppended(0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Diaschau-Ordner auswählen..."));
    EXPECT_TRUE(asked[0].folder.isEmpty());
    auto* slides = firstObject<csPictFolder>();
    ASSERT_TRUE(slides);
    // The object keeps the whole path, while the list shows only its last part:
    // ".../Bilder/Urlaub" appears as "Urlaub".
    EXPECT_EQ(slides->datei, answer);
    ASSERT_TRUE(last()->Layout);
    EXPECT_EQ(lastName(), QStringLiteral("Urlaub"));

    // The next chooser opens in that folder; cancelled, it changes nothing.
    answer.clear();
    // The first insertion left the show unsaved; without this reset the last check could not tell
    // whether the cancelled one changed anything.
    w->setSaved(true);
    insert(QStringLiteral("Diaschau einfügen"));
    // value(1) gives an empty entry if no second question came, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(asked.value(1).folder, home.filePath(QStringLiteral("Bilder/Urlaub")));
    EXPECT_EQ(w->sd->items_ubound(), 1);
    EXPECT_TRUE(w->saved());
}

TEST_F(ShowInsert, TextRareOpensItsDialog) {
    insert(QStringLiteral("Textfolie einfügen"));
    expectAppended(0);
    auto* text = firstObject<cSText>();
    ASSERT_TRUE(text);
    // The new text takes over the rectangle of the template's content area.
    EXPECT_EQ(QRectF(text->x, text->y, text->width(), text->height()), QRectF(10, 20, 80, 60));
    EXPECT_EQ(lastName(), QStringLiteral("Ohne Titel"));
    auto* dialog = w->findChild<winTextFolie*>();
    ASSERT_TRUE(dialog);
    // Compares shared pointers: the dialog works on the very item in the show, not on a copy.
    EXPECT_EQ(dialog->text, last());
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
}

TEST_F(ShowInsert, LinkedFiles) {
    prefs::open_Show_FolderItem = TestSupport::homeDir();
    struct Case {
        const char* row;
        const char* file;
        bool inPowerPoint;
    };
    int before = 0;
    // The ending decides openinPPT, not the menu row: "PPT" counts in capitals too, and "ppsx"
    // gives false although it comes from the same row as "pptx".
    for (const Case& c : {Case{"Dateiverknüpfung einfügen", "Predigt.PPT", true},
                          {"PowerPoint-Präsentation", "Predigt.pptx", true},
                          {"PowerPoint-Präsentation", "Predigt.ppsx", false}}) {
        SCOPED_TRACE(c.file);
        answer = QDir(TestSupport::homeDir()).filePath(QString::fromUtf8(c.file));
        // The file has to exist, since a path that is gone inserts nothing, as the end of this
        // test shows.
        TestSupport::writeFile(answer, "x");
        w->setSaved(true);
        insert(QString::fromUtf8(c.row));
        // Passes the old value and then counts up: 0, 1, 2 for the three cases, which leaves
        // `before` at 3, the last index expected after the cancelled attempts.
        expectAppended(before++);
        auto* link = firstObject<csFileItem>();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->openinPPT, c.inPowerPoint);
        EXPECT_TRUE(link->hideShowWin);
        EXPECT_EQ(asked.last().title, QStringLiteral("Datei auswählen..."));
        EXPECT_EQ(asked.last().folder, TestSupport::homeDir());
    }
    // Cancelled, or a file that is gone: nothing.
    w->setSaved(true);
    for (const QString& none : {QString(), QDir(TestSupport::homeDir()).filePath("weg.ppt")}) {
        answer = none;
        insert(QStringLiteral("Dateiverknüpfung einfügen"));
    }
    EXPECT_EQ(w->sd->items_ubound(), before);
    EXPECT_TRUE(w->saved());
}

TEST_F(ShowInsert, CountdownAndEmptyRare) {
    FakeLayoutEditors editors;
    // Puts the fake editors in place until the test ends, so inserting the empty slide opens no
    // real layout editor.
    LayoutEditors::Scope scope(editors);
    insert(QStringLiteral("Countdown-Timer einfügen"));
    expectAppended(0);
    auto* count = firstObject<cSCountdown>();
    ASSERT_TRUE(count);
    EXPECT_EQ(count->gesamtzeit, 10000);
    EXPECT_EQ(lastName(), QStringLiteral("Countdown"));

    w->setSaved(true);
    insert(QStringLiteral("Leere Folie einfügen"));
    expectAppended(1);
    ASSERT_TRUE(last()->Layout);
    // Of the template's four objects the title and the content area are left out. The pointers are
    // equal, so the line and the picture are shared with the template, and a change to one shows
    // in both.
    ASSERT_EQ(last()->Layout->objects.size(), 2);
    EXPECT_EQ(last()->Layout->objects[0], w->sd->vorl->objects[2]);
    EXPECT_EQ(last()->Layout->objects[1], w->sd->vorl->objects[3]);
    // Its layout editor is open and kept with the pane's editors.
    ASSERT_EQ(editors.made.size(), 1u);
    EXPECT_EQ(editors.made[0]->item, last());
    EXPECT_EQ(editors.made[0]->title, QStringLiteral("Folie bearbeiten"));
    EXPECT_EQ(w->editPrefs->openLayoutEditors().size(), 1);
}

TEST_F(ShowInsert, PictureDialog) {
    struct Case {
        int choice;
        bool ownLayout, black, proportional;
    };
    int before = 0;
    // Button 0 gives an own layout, a background and free scaling; button 2 an own layout and
    // proportional scaling without a background; button 1 proportional scaling with neither layout
    // nor background.
    for (const Case& c :
         {Case{0, true, true, false}, {2, true, false, true}, {1, false, false, true}}) {
        SCOPED_TRACE(c.choice);
        w->setSaved(true);
        insert(QStringLiteral("Bildfolie einfügen"));
        QPointer<winPictInsert> dialog = winPictInsert::instance();
        EXPECT_TRUE(dialog->isVisible());
        // Modal to the whole program: the show window's list takes no clicks meanwhile.
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bild einfügen"));
        EXPECT_EQ(dialog->cvPictSelect->size(), QSize(133, 100));
        // A new dialog starts at "Auf maximale Größe skalieren".
        EXPECT_TRUE(dialog->rbSize[2]->isChecked());
        // OK before a picture is chosen beeps and keeps the dialog.
        dialog->pbOK_Action();
        EXPECT_EQ(dialog->beeps, 1);
        EXPECT_SOON(winSelectPicture::existing() && winSelectPicture::existing()->isVisible());
        auto p = std::make_shared<cPicture>();
        // Emitting the signal stands for the user's pick. Closing the chooser afterwards must not
        // take the dialog along, unlike Escape without a pick in the next test.
        emit winSelectPicture::existing()->pictureChosen(p);
        winSelectPicture::existing()->close();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->cvPictSelect->getPict(), p);
        // The chooser gone, the dialog is in front for the size and OK.
        EXPECT_SOON(QApplication::activeWindow() == dialog);
        dialog->rbSize[c.choice]->setChecked(true);
        dialog->pbOK->click();
        EXPECT_SOON(!dialog);
        expectAppended(before++);
        auto* pic = firstObject<cSPicture>();
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->p, p);
        EXPECT_EQ(bool(last()->Layout), c.ownLayout);
        EXPECT_EQ(bool(last()->background), c.black);
        EXPECT_EQ(pic->scaleproportional, c.proportional);
        // Wait until the chooser is gone, or the next round's wait for a visible chooser could be
        // met by this old one.
        EXPECT_SOON(!winSelectPicture::existing());
    }
}

TEST_F(ShowInsert, PictureDialogClosesWithoutInserting) {
    // The chooser cancelled.
    insert(QStringLiteral("Bildfolie einfügen"));
    QPointer<winPictInsert> dialog = winPictInsert::instance();
    EXPECT_SOON(winSelectPicture::existing() && winSelectPicture::existing()->isVisible());
    // Escape in the chooser without a pick closes the insert dialog as well.
    QTest::keyClick(winSelectPicture::existing(), Qt::Key_Escape);
    EXPECT_SOON(!dialog);
    EXPECT_EQ(w->sd->items_ubound(), 0);
    EXPECT_TRUE(w->saved());
    EXPECT_SOON(!winSelectPicture::existing());

    // The window closed while the dialog was open.
    insert(QStringLiteral("Bildfolie einfügen"));
    dialog = winPictInsert::instance();
    EXPECT_SOON(winSelectPicture::existing() && winSelectPicture::existing()->isVisible());
    emit winSelectPicture::existing()->pictureChosen(std::make_shared<cPicture>());
    winSelectPicture::existing()->close();
    w->close();
    // Once the window has left the list, the click on OK meets a dialog whose target is gone: it
    // must close all the same. The test does not touch w after this.
    EXPECT_SOON(winSVorb::all().isEmpty());
    ASSERT_TRUE(dialog);
    dialog->pbOK->click();
    EXPECT_SOON(!dialog);
}

TEST_F(ShowInsert, MovieDialog) {
    // This file is never created; unlike a linked file, a film is inserted without it.
    answer = QStringLiteral("/filme/clip.mp4");
    struct Case {
        int choice;
        bool ownLayout;
    };
    int before = 0;
    for (const Case& c : {Case{0, true}, {1, false}}) {
        SCOPED_TRACE(c.choice);
        w->setSaved(true);
        insert(QStringLiteral("Film einfügen"));
        QPointer<winObjectInsert> dialog = winObjectInsert::instance();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(dialog->rbVorlage[0]->isChecked());
        // OK before the chooser has answered beeps.
        dialog->pbOK_Action();
        EXPECT_EQ(dialog->beeps, 1);
        EXPECT_SOON(dialog->stTitel->text() == QStringLiteral("Objekt einfügen: clip.mp4"));
        EXPECT_EQ(asked.last().title, QStringLiteral("Film auswählen"));
        // Movies are offered first, in the media folder (or the documents folder).
        EXPECT_EQ(asked.last().filter, FileTypes::movieFilter());
        dialog->rbVorlage[c.choice]->setChecked(true);
        dialog->pbOK->click();
        EXPECT_SOON(!dialog);
        expectAppended(before++);
        auto* film = firstObject<cSMovieFolie>();
        ASSERT_TRUE(film && film->movie);
        EXPECT_EQ(film->movie->file(), answer);
        EXPECT_EQ(lastName(), QStringLiteral("clip.mp4"));
        EXPECT_EQ(bool(last()->Layout), c.ownLayout);
    }

    // A cancelled chooser closes the dialog.
    answer.clear();
    w->setSaved(true);
    insert(QStringLiteral("Film einfügen"));
    QPointer<winObjectInsert> dialog = winObjectInsert::instance();
    // Nobody presses OK or Cancel here; the empty answer alone ends the dialog, and the last index
    // stays at 2.
    EXPECT_SOON(!dialog);
    EXPECT_EQ(w->sd->items_ubound(), before);
    EXPECT_TRUE(w->saved());
}
