// The linked-song dialog "Sprachen / Verknüpfte Lieder" of a running presentation on Qt's
// offscreen platform: its rows read from the linked song files, the links it refuses to
// read, and the ways out.

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/cPresentation.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/RunningPresentation.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winVerknWechseln.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSText.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "widgets/lxPopUpMenu.h"

namespace {

QStringList rows(QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

class LinkedSongDialog : public ::testing::Test {
protected:
    LinkedSongDialog() {
        prefs::dialogShowBeenden = false;
        winVerknWechseln::beep = [this] { ++beeps; };
        auto b = makeSong({QStringLiteral("Beta"), QStringLiteral("Zweiter Titel"),
                           QStringLiteral("Dritter Titel")},
                          {{"1", "b"}}, {0});
        b->sprache = QStringLiteral("Englisch");
        b->buchhinweis = {{QStringLiteral("EG"), QStringLiteral("331"), {}},
                          {QStringLiteral("Gotteslob"), QString(), {}}};
        library.add(QStringLiteral("B.rare"), b);
        library.add(QStringLiteral("Ohne.rare"), makeSong({}, {{"1", "o"}}, {0}));
        auto a = makeSong({QStringLiteral("Alpha")}, {{"1", "a"}}, {0});
        a->buchhinweis = {{QStringLiteral("EG"), QStringLiteral("1"), {}}};
        library.add(QStringLiteral("A.rare"), a);
        songA = App().folien.value(QStringLiteral("A.rare"))->rare();
        rare->appendFolie(songA);
        item->objects.append(rare);
        show->items_append(item);
    }
    ~LinkedSongDialog() override {
        winVerknWechseln::beep = [] { QApplication::beep(); };
        endPresentationAndDelete<winVerknWechseln>(pres);
    }
    // The running presentation on the song item, then "F": the dialog that opened.
    winVerknWechseln* pressF(const QStringList& links) {
        songA->verknFolien = links;
        pres = std::make_shared<cPresentation>(show);
        pres->start(0, 1);
        auto* output = dynamic_cast<winShow*>(pres->ws.get());
        EXPECT_NE(output, nullptr);
        EXPECT_SOON(pres->grph != nullptr);
        QTest::keyClick(output, Qt::Key_F);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<winVerknWechseln*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    GuiPresentationWindows gui;
    PresentationWindows::Scope scope{gui};
    SongLibrary library;
    cFoliePtr songA;
    cSLiedFoliePtr rare = std::make_shared<cSLiedFolie>();
    cShowItemPtr item = std::make_shared<cShowItem>();
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres;
    int beeps = 0;
};

} // namespace

TEST_F(LinkedSongDialog, OneRowPerTitleOfEveryLinkThatCanBeRead) {
    winVerknWechseln* d = pressF(
        {QStringLiteral("Fehlt.rare"), QStringLiteral("B.rare"), QStringLiteral("Ohne.rare")});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Sprachen / Verknüpfte Lieder"));
    EXPECT_EQ(d->size(), QSize(589, 254));
    EXPECT_FALSE(d->isModal());
    auto* operatorWindow = dynamic_cast<QWidget*>(pres->wa.get());
    ASSERT_NE(operatorWindow, nullptr);
    // Centred over the operator's window, up to the window frame assumed around both.
    const QPoint offCentre = d->geometry().center() - operatorWindow->geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 16) << offCentre.x() << "," << offCentre.y();
    ASSERT_EQ(d->pmFolien->count(), 1);
    EXPECT_EQ(d->pmFolien->itemText(0), QStringLiteral("#0: Alpha"));
    EXPECT_EQ(d->stBuch->text(), QStringLiteral("EG Nr. 1"));
    const QStringList expected = {
        "B.rare|Beta|Englisch|EG Nr. 331 / Gotteslob",
        "B.rare|Zweiter Titel|Englisch|EG Nr. 331 / Gotteslob",
        "B.rare|Dritter Titel|Englisch|EG Nr. 331 / Gotteslob",
        "Ohne.rare|Ohne.rare||",
    };
    EXPECT_EQ(rows(d->lbAsso), expected);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_TRUE(d->lbAsso->topLevelItem(0)->isSelected());
    EXPECT_TRUE(d->pbWechsel->isEnabled());
}

TEST_F(LinkedSongDialog, LinksOutsideTheSongsFolderReadNoFile) {
    // Valid song files where the names would lead.
    const QByteArray song =
        makeSong({QStringLiteral("Draußen")}, {{"1", "x"}}, {0})->savexmldata().toUtf8();
    QDir(library.lib.root.path()).mkdir(QStringLiteral("other"));
    TestSupport::writeFile(library.lib.root.path() + QStringLiteral("/other/x.rare"), song);
    QDir(library.lib.songs()).mkdir(QStringLiteral("a"));
    TestSupport::writeFile(library.lib.path(QStringLiteral("a/b.rare")), song);

    winVerknWechseln* d = pressF({QStringLiteral("../other/x.rare"), QStringLiteral("a/b.rare")});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lbAsso->topLevelItemCount(), 0);
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(d->pbWechsel->isEnabled());
}

TEST_F(LinkedSongDialog, WaysOut) {
    // A song file the library index does not hold (put there after the last rescan).
    TestSupport::writeFile(
        library.lib.path(QStringLiteral("Neu.rare")),
        makeSong({QStringLiteral("Neu")}, {{"1", "n"}}, {0})->savexmldata().toUtf8());
    const QStringList links = {QStringLiteral("Neu.rare"), QStringLiteral("B.rare")};

    // "Wechseln" on the unknown song closes and changes nothing.
    QPointer<winVerknWechseln> d = pressF(links);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->lbAsso->topLevelItem(0)->text(0), QStringLiteral("Neu.rare"));
    QTest::keyClick(d->lbAsso, Qt::Key_Return);
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(rare->firstSong(), songA);

    // Escape cancels.
    pres->askClose(0);
    d = pressF(links);
    ASSERT_TRUE(d);
    QTest::keyClick(d->lbAsso, Qt::Key_Escape);
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(rare->firstSong(), songA);

    // A double click on a row switches and closes.
    pres->askClose(0);
    d = pressF(links);
    ASSERT_TRUE(d);
    QTreeWidgetItem* row = d->lbAsso->topLevelItem(2);
    ASSERT_EQ(row->text(0), QStringLiteral("B.rare"));
    const QPoint at = d->lbAsso->visualItemRect(row).center();
    QTest::mouseClick(d->lbAsso->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d->lbAsso->viewport(), Qt::LeftButton, {}, at);
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(rare->firstSong(), App().folien.value(QStringLiteral("B.rare"))->rare());
}

TEST_F(LinkedSongDialog, AnObjectWithoutASongIsReportedAndListsNothing) {
    auto text = std::make_shared<cSText>();
    text->itemname = QStringLiteral("Text");
    item->objects.append(text);
    item->objects.append(std::make_shared<cSLiedFolie>());
    winVerknWechseln* d = pressF({QStringLiteral("B.rare")});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pmFolien->count(), 3);
    EXPECT_EQ(d->pmFolien->itemText(1), QStringLiteral("#1: Text"));
    struct Case {
        int row;
        const char* kind;
    } cases[] = {{1, "IllegalCastException"}, {2, "OutOfBoundsException"}};
    for (const Case& c : cases) {
        beeps = 0;
        FakeDialogs::instance().messages.clear();
        d->pmFolien->setCurrentIndex(c.row);
        EXPECT_EQ(beeps, 1) << c.kind;
        EXPECT_EQ(FakeDialogs::instance().messages,
                  QStringList{QStringLiteral("Fehler in winVerknWechseln:pmFolien:Change (%1)")
                                  .arg(QLatin1String(c.kind))});
        EXPECT_EQ(d->lbAsso->topLevelItemCount(), 0) << c.kind;
        EXPECT_TRUE(d->isVisible());
    }
    // Back on the song rare its links are listed again.
    d->pmFolien->setCurrentIndex(0);
    EXPECT_EQ(d->lbAsso->topLevelItemCount(), 3);
}
