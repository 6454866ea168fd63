// The song-options pane "ccLiedOptionen" hosted as the control window hosts it: the song
// list with the presented and the linked songs, the switch to a linked song during a running
// presentation on Qt's offscreen platform, the key rule and the painting of the rows.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/RunningPresentation.h"
#include "presentation/gui/ccLiedOptionen.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winShowRF.h"
#include "presentation/gui/winShowSteuerung.h"
#include "show/cSVorlage.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSText.h"
#include "support/TestSupport.h"

namespace {

// Joins both columns of each direct child, so one comparison checks mark and name together. A
// closed row gives an empty list.
QStringList childTexts(QTreeWidgetItem* row) {
    QStringList out;
    for (int i = 0; i < row->childCount(); ++i)
        out << row->child(i)->text(0) + QStringLiteral(":") + row->child(i)->text(1);
    return out;
}

// The point of a row's cell in the list's viewport.
QPoint cellPoint(QTreeWidget* list, QTreeWidgetItem* row, int column) {
    const QRect rect = list->visualItemRect(row);
    // 40 px past the left edge of column 1 lands on the name, clear of the disc that the painting
    // test samples at 4 px.
    const int x = column == 0 ? 7 : list->columnViewportPosition(1) + 40;
    return {x, rect.center().y()};
}

// Builds a show whose item 0 is the song item and item 1 a text item. Tests without a presentation
// call SelectItem themselves and leave pres null; the others go through present(), which starts
// the show, steps to a strophe and connects the pane to it. Each Scope is declared after the
// object it is given, so it is destroyed before that object.
class SongOptionsPaneTest : public ::testing::Test {
protected:
    SongOptionsPaneTest() {
        prefs::dialogShowBeenden = false;
        cFoliePtr a =
            makeSong({QStringLiteral("Alpha")},
                     {{"1", "Alpha eins"}, {"2", "Alpha zwei"}, {"3", "Alpha drei"}}, {0, 1, 2});
        // B.rare is added to the library below, Fehlt.rare is not, so the tests have one link that
        // can be followed and one that cannot.
        a->verknFolien = {QStringLiteral("B.rare"), QStringLiteral("Fehlt.rare")};
        library.add(QStringLiteral("A.rare"), a);
        library.add(QStringLiteral("B.rare"),
                    makeSong({QStringLiteral("Beta")},
                             {{"1", "Ganz anderer Text der ersten Strophe"},
                              {"2", "und einer zweiten"},
                              {"3", "und einer dritten"}},
                             {0, 1, 2}));
        songA = App().folien.value(QStringLiteral("A.rare"))->rare();
        rare->appendFolie(songA);
        item->objects.append(rare);
        auto text = std::make_shared<cSText>();
        auto textItem = std::make_shared<cShowItem>();
        textItem->objects.append(text);
        show->items_append(item);
        show->vorl->openCLStandardVorlage(1, QStringLiteral("DejaVu Sans"));
        show->items_append(textItem);
        QObject::connect(&pane, &SongOptionsPane::changed, [this] { ++changes; });
    }
    // The body runs before the members are destroyed, so the presentation ends while the show, the
    // pane and both scopes still exist. Tests that do not call present() pass a null pres here.
    ~SongOptionsPaneTest() override { endPresentationAndDelete<winShowRF>(pres); }
    // A running presentation on step `step` of the song item; the pane hosted as the
    // control window hosts it.
    void present(int step) {
        pres = std::make_shared<cPresentation>(show);
        pres->start(0, 1);
        EXPECT_SOON(pres->grph != nullptr);
        auto* output = dynamic_cast<winShow*>(pres->ws.get());
        ASSERT_NE(output, nullptr);
        for (int i = 0; i < step; ++i)
            QTest::keyClick(output, Qt::Key_PageDown);
        // One PageDown is expected to move one entry on in the song. A failed ASSERT leaves just
        // this helper, so the test would go on with a pane that has no item selected.
        ASSERT_EQ(pres->rareNr(), step);
        pane.pres = pres;
        pane.hideBuecher();
        pane.isInPresentationMode = true;
        // Reads pres at each key press, so pres must be set whenever the pane forwards a key.
        pane.KeyPressed = [this](const QString& key) { return pres->KeyDown(key); };
        pane.SelectItem(item, 0);
    }
    QTreeWidgetItem* folder() { return pane.lbLied->topLevelItem(0); }
    // Clicks the link row's name and chooses the one item of the menu that opens.
    void chooseLink(int child) {
        QTreeWidgetItem* row = folder()->child(child);
        // The menu has to be open when mouseClick returns, so it must not run an event loop of its
        // own; a blocking menu would hang the test here.
        QTest::mouseClick(pane.lbLied->viewport(), Qt::LeftButton, {},
                          cellPoint(pane.lbLied, row, 1));
        ASSERT_TRUE(pane.cmLied->isVisible());
        ASSERT_EQ(pane.cmLied->actions().size(), 1);
        pane.cmLied->actions().first()->trigger();
        // trigger() runs the action without closing the menu, so it is closed by hand before the
        // next click.
        pane.cmLied->hide();
    }

    SongLibrary library;
    cFoliePtr songA;
    cSLiedFoliePtr rare = std::make_shared<cSLiedFolie>();
    cShowItemPtr item = std::make_shared<cShowItem>();
    cShowPtr show = std::make_shared<cShow>();
    GuiPresentationWindows gui;
    PresentationWindows::Scope scope{gui};
    SongOptionsPaneFactory panes;
    SongOptionsPanes::Scope panesScope{panes};
    cPresentationPtr pres;
    ccLiedOptionen pane;
    int changes = 0;
};

} // namespace

TEST_F(SongOptionsPaneTest, TheSongListShowsTheRareItsSongAndTheLinkedSongs) {
    pane.SelectItem(item, 0);
    EXPECT_EQ(pane.size(), QSize(236, 203));
    ASSERT_EQ(pane.lbLied->topLevelItemCount(), 1);
    EXPECT_EQ(folder()->text(1), QStringLiteral("Alpha"));
    EXPECT_TRUE(folder()->isExpanded());
    EXPECT_TRUE(folder()->isSelected());
    // "x" marks the presented song and "o" a linked one, in the order of verknFolien. The missing
    // file is listed as well; its absence shows when the switch is tried.
    const QStringList rows = {"x:A.rare", "o:B.rare", "o:Fehlt.rare"};
    EXPECT_EQ(childTexts(folder()), rows);
    EXPECT_EQ(pane.stLiedRF->text(), QStringLiteral("Standard"));
    ASSERT_EQ(pane.lbBuecher->topLevelItemCount(), 1);
    EXPECT_EQ(pane.lbBuecher->topLevelItem(0)->text(0), QStringLiteral("** Kein Buch **"));

    // Closing drops the rows; opening again makes the same ones.
    folder()->setExpanded(false);
    // Child pointers taken before the closing must not be used after it, because opening builds
    // the rows again.
    EXPECT_EQ(folder()->childCount(), 0);
    folder()->setExpanded(true);
    EXPECT_EQ(childTexts(folder()), rows);

    // A rare without songs: its own name and one empty "x" row.
    rare->folien.clear();
    rare->itemname = QStringLiteral("Eigener Name");
    pane.refresh();
    EXPECT_EQ(folder()->text(1), QStringLiteral("Eigener Name"));
    EXPECT_EQ(childTexts(folder()), QStringList{"x:"});
    EXPECT_EQ(pane.lbBuecher->topLevelItemCount(), 0);

    // Hidden books stay empty.
    rare->appendFolie(songA);
    // The song is put back first, so the empty list comes from the hiding and not from a missing
    // song.
    pane.hideBuecher();
    pane.refresh();
    EXPECT_EQ(pane.lbBuecher->topLevelItemCount(), 0);
}

// The folder row and the presented song offer nothing; a linked row offers the switch on its name
// but not on its mark. The link to the missing file gets the menu too, and the refusal comes when
// the entry is chosen.
TEST_F(SongOptionsPaneTest, OnlyTheNameOfALinkedSongOffersTheSwitch) {
    pane.resize(236, 203);
    pane.show();
    pane.SelectItem(item, 0);
    struct Case {
        int child; // -1 the folder row
        int column;
        bool menu;
    } cases[] = {{-1, 1, false}, {0, 1, false}, {1, 0, false}, {1, 1, true}, {2, 1, true}};
    for (const Case& c : cases) {
        QTreeWidgetItem* row = c.child < 0 ? folder() : folder()->child(c.child);
        QTest::mouseClick(pane.lbLied->viewport(), Qt::LeftButton, {},
                          cellPoint(pane.lbLied, row, c.column));
        EXPECT_EQ(pane.cmLied->isVisible(), c.menu) << c.child << " " << c.column;
        if (c.menu) {
            ASSERT_EQ(pane.cmLied->actions().size(), 1);
            EXPECT_EQ(pane.cmLied->actions().first()->text(),
                      QStringLiteral("Zu \"%1\" wechseln").arg(row->text(1)));
        }
        EXPECT_TRUE(row->isSelected()); // the click selects the row as well
        // A menu left open could be mistaken for the menu of the next case.
        pane.cmLied->hide();
    }
}

TEST_F(SongOptionsPaneTest, SwitchingDuringThePresentationRedrawsTheSameRareWithTheLinkedSong) {
    // Set by hand so that the last check can show that the switch does not mark the show as
    // changed.
    show->issaved = true;
    pane.resize(236, 203);
    pane.show();
    present(1);
    const QImage before = pres->currentPict.copy();

    // A link the library does not have changes nothing and reports nothing.
    chooseLink(2);
    EXPECT_EQ(rare->folien.value(0), songA);
    // The dead link is tried first, so the single change counted further down belongs to the
    // second choice alone.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(pres->currentPict, before);

    chooseLink(1);
    EXPECT_EQ(rare->folien.value(0), App().folien.value(QStringLiteral("B.rare"))->rare());
    EXPECT_EQ(changes, 1);
    // The position is kept: still entry 1 of the song item, now with Beta's second strophe in
    // place of Alpha's. Their texts differ, so the picture has to differ too.
    EXPECT_EQ(pres->mSinr, 0);
    EXPECT_EQ(pres->rareNr(), 1);
    EXPECT_NE(pres->currentPict, before);
    auto* control = dynamic_cast<winShowSteuerung*>(pres->wc.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->lbSi->topLevelItem(0)->text(2), QStringLiteral("Beta"));
    EXPECT_TRUE(show->issaved);
}

TEST_F(SongOptionsPaneTest, DiscsAndTextOfTheSongRows) {
    pane.lbLied->setFont([] {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        return font;
    }());
    pane.resize(236, 203);
    pane.show();
    pane.SelectItem(item, 0);
    QTreeWidgetItem* presented = folder()->child(0);
    QTreeWidgetItem* linked = folder()->child(1);
    // Makes the linked row the selected one, so one picture holds an unselected row with black
    // text and a selected row with white text.
    pane.lbLied->setCurrentItem(linked);
    const QImage shot = pane.lbLied->viewport()->grab().toImage();
    const int left = pane.lbLied->columnViewportPosition(1);
    auto disc = [&](QTreeWidgetItem* row) {
        return shot.pixelColor(left + 4, pane.lbLied->visualItemRect(row).top() + 9);
    };
    // The colours of the text beside the disc.
    auto textColours = [&](QTreeWidgetItem* row) {
        const QRect r = pane.lbLied->visualItemRect(row);
        QSet<QRgb> out;
        // Scans 48 pixel columns that start to the right of the disc, so its colour cannot slip
        // in, and masks off the alpha byte to compare plain RGB values. Antialiased edges add
        // mixed colours, so the checks ask whether a colour occurs, not whether it is the only
        // one.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = left + 12; x < left + 60; ++x)
                out.insert(shot.pixel(x, y) & 0xffffff);
        return out;
    };
    EXPECT_EQ(disc(presented), QColor(0, 255, 0));
    EXPECT_EQ(disc(linked), QColor(119, 119, 119));
    EXPECT_TRUE(textColours(presented).contains(0x000000));
    EXPECT_TRUE(textColours(linked).contains(0xffffff));
    // 0x777777 is the grey of the disc (119 is 0x77): the text of the selected row must take
    // neither this colour nor the black of unselected text.
    EXPECT_FALSE(textColours(linked).contains(0x777777));
    EXPECT_FALSE(textColours(linked).contains(0x000000));
}

// The click returns while the dialog is still visible, which shows that the button does not wait
// for it. The dialog is then found among the top-level windows.
TEST_F(SongOptionsPaneTest, EditOpensTheOrderDialogBesideTheWindowWithoutWaiting) {
    pane.SelectItem(item, 0);
    QTest::mouseClick(pane.pbLiedRFEdit, Qt::LeftButton);
    winShowRF* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<winShowRF*>(w); d && d->isVisible())
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->pmFolien->currentText(), QStringLiteral("Alpha"));
}

TEST_F(SongOptionsPaneTest, InPresentationModeKeysOfTheListStepThePresentation) {
    pane.resize(236, 203);
    pane.show();
    present(0);
    pane.lbLied->setFocus();
    pane.lbLied->setCurrentItem(folder());
    // Right normally opens a closed row in a Qt tree, so the row staying closed shows that the key
    // went to the presentation instead.
    folder()->setExpanded(false);

    QTest::keyClick(pane.lbLied, Qt::Key_Right);
    EXPECT_EQ(pres->rareNr(), 1);
    EXPECT_FALSE(folder()->isExpanded());

    // Outside it the list opens the folder row and the presentation stays.
    pane.isInPresentationMode = false;
    QTest::keyClick(pane.lbLied, Qt::Key_Right);
    EXPECT_EQ(pres->rareNr(), 1);
    EXPECT_TRUE(folder()->isExpanded());
}

// The pane under test is the one inside the control window, not the fixture's own; present() is
// needed here to start the show.
TEST_F(SongOptionsPaneTest, TheControlWindowsPaneOpensTheOrderDialogOnThePresentation) {
    present(0);
    auto* control = dynamic_cast<winShowSteuerung*>(pres->wc.get());
    ASSERT_NE(control, nullptr);
    auto* hosted = qobject_cast<ccLiedOptionen*>(control->ccLiedOpt);
    ASSERT_NE(hosted, nullptr);
    ASSERT_EQ(hosted->lbLied->topLevelItemCount(), 1);
    EXPECT_EQ(hosted->lbLied->topLevelItem(0)->text(1), QStringLiteral("Alpha"));
    // Its song list and order label follow the page's width.
    EXPECT_EQ(hosted->lbLied->width(), hosted->width() - 12);

    QTest::mouseClick(hosted->pbLiedRFEdit, Qt::LeftButton);
    winShowRF* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<winShowRF*>(w); d && d->isVisible())
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->showmode);
}
