/*
 * Drives the shared picture dialog winSelectPicture through its callers: the background chooser
 * cvBackSelect, the canvas cSIEditCanvas and choosePictureForItem(). The fixture writes real image
 * files, enters them in App().pictures and puts fakes in place of the file and colour pickers; a
 * caller then opens the dialog and simulated clicks make the choice. The tests check what reached
 * the caller's background, template or item, which signals or pane calls followed, and whether the
 * dialog went away. There is one dialog instance at a time, so each test must see it gone before
 * the next one starts.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "display/ItemPicturePane.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/FileTypes.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "show/gui/ItemPictureChoice.h"
#include "show/gui/cSIEditCanvas.h"
#include "show/gui/cvBackSelect.h"
#include "show/gui/winSelectPicture.h"
#include "slides/cSPicture.h"
#include "slides/csBackground.h"
#include "slides/csDrawRect.h"
#include "support/FakeChoosers.h"
#include "support/FakeDialogs.h"
#include "support/PictureFolder.h"

namespace {

// Logs the calls with their arguments in order, so that a single comparison covers which calls
// came, with what values and in what sequence.
class RecordingPane final : public ItemPicturePane {
public:
    QStringList calls;
    void handleRFChange(qint32 a, qint32 b) override {
        calls << QStringLiteral("handleRFChange %1 %2").arg(a).arg(b);
    }
    void aktuaPictures() override { calls << QStringLiteral("aktuaPictures"); }
    void selectPictureRow(qint32 row) override {
        calls << QStringLiteral("selectPictureRow %1").arg(row);
    }
};

// library() picks from these by picture number modulo 10, the length of the array, so the colour
// of a pixel tells which thumbnail was drawn there.
const QColor colours[] = {Qt::red,    Qt::green,   Qt::blue,      Qt::cyan,     Qt::magenta,
                          Qt::yellow, Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::gray};

// A pictures folder of n 800 x 600 pictures p0.png .. in one colour each, in the library in
// that order, and a host window with a background chooser.
class PictureChooserWindow : public PictureFolder {
protected:
    QWidget host;
    cvBackSelect* chooser = nullptr;
    QStringList aktuaSeen;
    FakeFileChooser files;
    FakeColourChooser colourPicker;

    void SetUp() override {
        PictureFolder::SetUp();
        host.resize(300, 200);
        // Owned by host through the Qt parent link, so the fixture holds a plain pointer and does
        // not delete it.
        chooser = new cvBackSelect(&host);
        chooser->setGeometry(10, 10, 133, 100);
        chooser->pwin = &host;
        // One entry for each aktua signal; the tests compare the count with the number of changes
        // they caused.
        QObject::connect(chooser, &cvBackSelect::aktua, [this] { aktuaSeen << "aktua"; });
    }
    void TearDown() override {
        // The dialog object may outlive close() for a moment, so its end is waited for. This
        // happens before the picture folder is taken down, and it keeps the next test from meeting
        // a leftover instance.
        if (winSelectPicture* w = shared())
            w->close();
        EXPECT_SOON(!shared());
        PictureFolder::TearDown();
    }

    // existing() looks without creating, so it can show that no dialog is there, whereas
    // instance() makes a hidden one if needed.
    static winSelectPicture* shared() { return winSelectPicture::existing(); }
    static winSelectPicture* open() { return winSelectPicture::instance(); }

    // Call this before the dialog is opened, as its grid keeps the names it was built with. A
    // failing ASSERT_TRUE leaves only this helper, so the test would go on with a shorter library.
    void library(int n, int w = 800, int h = 600) {
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("p%1.png").arg(i);
            writeImage(pictures(name), w, h, colours[i % 10]);
            auto e = std::make_shared<cPicture>();
            e->name = name;
            ASSERT_TRUE(e->open());
            App().pictures.insert(name, e);
        }
    }
    cPicturePtr entry(int i) const {
        return App().pictures.value(QStringLiteral("p%1.png").arg(i));
    }

    // The position is relative to the thumbnail area, not to the dialog. Columns are 140 pixels
    // apart, so x values of 60 and 200 hit the first and second thumbnail of a row.
    static void click(winSelectPicture* w, QPoint at) {
        QTest::mouseClick(w->cvchoose, Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(PictureChooserWindow, LayoutButtonsAndScrollRangeFollowTheLibrary) {
    library(10, 40, 30);
    winSelectPicture* w = open();
    EXPECT_FALSE(w->isVisible()) << "made hidden";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bild auswählen"));
    EXPECT_EQ(w->size(), QSize(451, 341));
    EXPECT_EQ(w->cvchoose->geometry(), QRect(13, 14, 409, 275));
    // The parts line up: the thumbnail area ends at 13 + 409 = 422, where the scroll bar starts,
    // and the bar ends at 438 like the cancel button with 348 + 90.
    EXPECT_EQ(w->sbPict->geometry(), QRect(422, 14, 16, 275));
    EXPECT_EQ(w->pbOpen->geometry(), QRect(13, 301, 90, 20));
    EXPECT_EQ(w->pbColor->geometry(), QRect(115, 301, 90, 20));
    EXPECT_EQ(w->pbCancel->geometry(), QRect(348, 301, 90, 20));
    EXPECT_EQ(w->pbOpen->text(), QStringLiteral("Bild öffnen"));
    EXPECT_EQ(w->pbColor->text(), QStringLiteral("Farbe"));
    EXPECT_EQ(w->pbCancel->text(), QStringLiteral("Abbrechen"));
    // Ten pictures fill four rows. At 105 pixels a row that makes 420, and less the 275 visible
    // ones 145 remain to scroll. The page step of 210 is two rows.
    EXPECT_EQ(w->sbPict->maximum(), 145);
    EXPECT_EQ(w->sbPict->pageStep(), 210);
    EXPECT_EQ(w->sbPict->singleStep(), 5);
    // Without tracking, Qt reports a new value when the slider is let go and not at each step of a
    // drag.
    EXPECT_FALSE(w->sbPict->hasTracking());
    EXPECT_EQ(w->grid.pname.size(), 10);

    chooser->selectPicture();
    EXPECT_SOON(w->isVisible());
    EXPECT_TRUE(w->pbColor->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);

    // The thumbnails, three to a row, 5 pixels apart; the tenth at the end of the range.
    QImage shown = w->cvchoose->grab().toImage();
    EXPECT_EQ(shown.pixel(60, 50), colours[0].rgb());
    EXPECT_EQ(shown.pixel(135, 50), qRgb(255, 255, 255)) << "gap";
    EXPECT_EQ(shown.pixel(200, 50), colours[1].rgb());
    EXPECT_EQ(shown.pixel(340, 150), colours[5].rgb());
    EXPECT_EQ(shown.pixel(60, 250), colours[6].rgb());
    w->sbPict->setValue(145);
    shown = w->cvchoose->grab().toImage();
    // At the end of the range the fourth row starts at 3 * 105 - 145 = 170, so y 230 lies inside
    // it. Its first cell holds the tenth picture and the others are empty.
    EXPECT_EQ(shown.pixel(60, 230), colours[9].rgb());
    EXPECT_EQ(shown.pixel(200, 230), qRgb(255, 255, 255)) << "empty cell";
}

TEST_F(PictureChooserWindow, OtherModesHideTheColourButtonAndAnEmptyLibraryScrollsNowhere) {
    winSelectPicture* w = open();
    EXPECT_EQ(w->sbPict->maximum(), 0);
    // With this flag the chooser asks for pictures only: the dialog gets mode 2 instead of 0 and
    // shows no colour button.
    chooser->selectPict = true;
    chooser->selectPicture();
    EXPECT_SOON(w->isVisible());
    EXPECT_FALSE(w->pbColor->isVisible());
    EXPECT_EQ(w->mode, 2);
    click(w, {60, 50});
    EXPECT_TRUE(w->isVisible()) << "a click into an empty grid chooses nothing";
    const QImage shown = w->cvchoose->grab().toImage();
    EXPECT_EQ(shown.pixel(60, 50), qRgb(255, 255, 255));
}

TEST_F(PictureChooserWindow, BackgroundModeGivesTheChooserAFullSlidePicture) {
    library(4);
    const auto b = std::make_shared<csBackground>();
    b->c = Qt::yellow;
    chooser->load(b);
    chooser->selectPicture();
    // A QPointer becomes null when the dialog is destroyed, so the last check can tell a deleted
    // dialog from one merely hidden.
    QPointer<winSelectPicture> w = shared();
    EXPECT_SOON(w->isVisible());
    EXPECT_EQ(w->mode, 0);
    click(w, {140 + 60, 50}); // the second picture
    ASSERT_TRUE(b->pic);
    EXPECT_EQ(b->pic->p, entry(1));
    // A width of 100 covers the whole slide. The background keeps its own colour beside the
    // picture.
    EXPECT_EQ(b->pic->width(), 100);
    EXPECT_EQ(b->c, QColor(Qt::yellow));
    EXPECT_EQ(aktuaSeen.size(), 1);
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, PictureOnlyModeSetsThePictureAndCancelRemovesIt) {
    library(2);
    // This opens the dialog by itself; no call of selectPicture() is needed the first time.
    chooser->loadSelectPicture();
    QPointer<winSelectPicture> w = shared();
    EXPECT_SOON(w->isVisible());
    EXPECT_FALSE(w->pbColor->isVisible());
    click(w, {10, 10});
    EXPECT_EQ(chooser->getPict(), entry(0));
    EXPECT_SOON(!w);

    chooser->selectPicture();
    w = shared();
    EXPECT_SOON(w->isVisible());
    // Escape counts as cancel, and in this mode cancel means no picture: the one chosen before is
    // removed and a second aktua follows. In background mode, cancelling changes nothing.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(chooser->getPict());
    EXPECT_EQ(aktuaSeen.size(), 2);
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, CancelInBackgroundModeChangesNothing) {
    library(1);
    const auto b = std::make_shared<csBackground>();
    chooser->load(b);
    // Fetched before the chooser asks for it, so selectPicture() has to use this same instance.
    QPointer<winSelectPicture> w = open();
    chooser->selectPicture();
    QTest::mouseClick(w->pbCancel, Qt::LeftButton);
    EXPECT_SOON(!w);
    EXPECT_FALSE(b->pic);
    EXPECT_TRUE(aktuaSeen.isEmpty());
}

TEST_F(PictureChooserWindow, CanvasModeAddsASelectedProportionalPicture) {
    library(3);
    QWidget editor;
    editor.resize(420, 320);
    auto* canvas = new cSIEditCanvas(&editor);
    canvas->setGeometry(10, 10, 400, 300);
    auto t = std::make_shared<cSVorlage>();
    // An object is already in place, so finding the picture at index 1 shows that it was appended.
    t->objects << std::make_shared<csDrawRect>();
    canvas->setData(t);
    editor.show();

    QPointer<winSelectPicture> w = open();
    canvas->choosePictureToInsert(&editor);
    EXPECT_SOON(w->isVisible());
    EXPECT_FALSE(w->pbColor->isVisible());
    // x 280 is the start of the third column, 2 * 140, which makes this the picture with number 2.
    click(w, {280, 10});
    ASSERT_EQ(t->objects.size(), 2);
    auto o = std::dynamic_pointer_cast<cSPicture>(t->objects.last());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->p, entry(2));
    // The size follows the picture: 800 x 600 has the ratio 4 to 3, so a width of 20 goes with a
    // height of 15.
    EXPECT_EQ((QRectF(o->x, o->y, o->width(), o->height())), QRectF(10, 20, 20, 15));
    EXPECT_TRUE(o->scaleproportional);
    EXPECT_EQ(canvas->selObjindex, 1);
    EXPECT_EQ(canvas->selObj, o);
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, ShowItemModeAppendsWithInheritedFlagsAndTellsThePane) {
    library(2);
    // A picture at the end of the item passes its scaling flags on to the new one, while an empty
    // item gives a picture with all three flags off. The first case sets just two flags, so its
    // expected scalesmall is the value a new cSPicture starts with.
    const struct {
        const char* what;
        bool withPicture;
        bool proportional, big, small;
    } cases[] = {{"last object a picture", true, true, false, true},
                 {"no object at all", false, false, false, false}};
    for (const auto& c : cases) {
        auto item = std::make_shared<cShowItem>();
        if (c.withPicture) {
            auto first = std::make_shared<cSPicture>();
            first->scaleproportional = true;
            first->scalebig = false;
            item->objects << first;
        }
        // The pane and its widget live for one pass of the loop, so the pass ends by waiting until
        // the dialog that was given them is gone. The next pass then starts with a new dialog.
        RecordingPane pane;
        QWidget paneWidget;
        QPointer<winSelectPicture> w = choosePictureForItem(item, pane, &paneWidget);
        EXPECT_SOON(w->isVisible());
        EXPECT_FALSE(w->pbColor->isVisible());
        click(w, {10, 10});
        const qint32 k = qint32(item->objects.size()) - 1;
        EXPECT_EQ(k, c.withPicture ? 1 : 0) << c.what;
        // value() returns a null pointer for an index outside the list, so a picture that was not
        // added fails the assertion instead of crashing.
        auto o = std::dynamic_pointer_cast<cSPicture>(item->objects.value(k));
        ASSERT_TRUE(o) << c.what;
        EXPECT_EQ(o->p, entry(0));
        EXPECT_EQ(o->scaleproportional, c.proportional) << c.what;
        EXPECT_EQ(o->scalebig, c.big) << c.what;
        EXPECT_EQ(o->scalesmall, c.small) << c.what;
        // Order matters here: the changed row is announced first, then the pictures are refreshed,
        // and last the new row is selected. For k = 1 the log reads handleRFChange 1 1,
        // aktuaPictures, selectPictureRow 1.
        EXPECT_EQ(pane.calls,
                  QStringList({QStringLiteral("handleRFChange %1 %1").arg(k), "aktuaPictures",
                               QStringLiteral("selectPictureRow %1").arg(k)}));
        EXPECT_SOON(!w);
    }
}

TEST_F(PictureChooserWindow, APictureWhoseFileVanishedDeliversNothingAndCloses) {
    library(1);
    // Known from the cache: a thumbnail but no decoded picture yet.
    auto cached = std::make_shared<cPicture>();
    // Takes the thumbnail that library() already produced along with the path of the file. The
    // file is deleted before the choice, so the full picture can no longer be loaded when the
    // click asks for it.
    cached->open(entry(0)->thumb, pictures("p0.png"));
    App().pictures.insert("p0.png", cached);
    ASSERT_TRUE(QFile::remove(pictures("p0.png")));
    const auto b = std::make_shared<csBackground>();
    chooser->load(b);
    QPointer<winSelectPicture> w = open();
    chooser->selectPicture();
    click(w, {10, 10});
    EXPECT_FALSE(b->pic);
    EXPECT_TRUE(aktuaSeen.isEmpty());
    // Unlike a name missing from the library, a vanished file closes the dialog without a message.
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, ANameGoneFromTheLibraryIsReportedAndCloses) {
    library(2);
    QPointer<winSelectPicture> w = open();
    chooser->selectPicture();
    // Removed after the grid took its names, so the cell for p1.png remains. Drawing passes over
    // it quietly, and the message comes when it is clicked.
    App().pictures.remove("p1.png");
    const QImage shown = w->cvchoose->grab().toImage();
    EXPECT_EQ(shown.pixel(60, 50), colours[0].rgb());
    EXPECT_EQ(shown.pixel(200, 50), qRgb(255, 255, 255)) << "a vanished name's cell stays white";
    click(w, {200, 50});
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList({"Das Bild konnte nicht geöffnet werden, da ein Fehler im Programm "
                           "aufgetreten ist.\n\nMöglicherweise liegt es an einem \"seltsamen\" "
                           "Dateinamen. Möglicherweise hilft es, wenn Sie die Datei umbenennen."}));
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, ADeliveryThatFailsIsReportedByItsKindAndCloses) {
    library(1);
    QWidget editor;
    auto* canvas = new cSIEditCanvas(&editor); // bound to no template or item
    QPointer<winSelectPicture> w = open();
    canvas->choosePictureToInsert(&editor);
    // Delivering to the unbound canvas raises an exception. The dialog has to catch it, put its
    // kind into the message and close all the same.
    click(w, {10, 10});
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList({"Es ist ein Fehler beim Einfügen des Bildes aufgetreten.\n\n"
                           "NilObjectException"}));
    EXPECT_SOON(!w);
}

// The dialog is modal for the user, but its callers can still go away meanwhile (their window
// closed by the program); the choice then reaches nobody, and only the caller that opened the
// dialog last is ever told.
TEST_F(PictureChooserWindow, OnlyTheLastCallerStillThereIsTold) {
    library(2);
    const auto first = std::make_shared<csBackground>();
    chooser->load(first);
    QPointer<winSelectPicture> w = open();
    chooser->selectPicture();
    auto* second = new cvBackSelect(&host);
    second->pwin = &host;
    const auto secondBack = std::make_shared<csBackground>();
    second->load(secondBack);
    second->selectPicture();
    // The second request does not open another dialog; it takes over the one already open and
    // replaces the first chooser as the receiver.
    EXPECT_EQ(shared(), w.data());
    click(w, {10, 10});
    EXPECT_FALSE(first->pic) << "an earlier caller is not told";
    ASSERT_TRUE(secondBack->pic);
    EXPECT_EQ(secondBack->pic->p, entry(0));
    EXPECT_SOON(!w);

    w = open();
    second->selectPicture();
    // Deleting a child by hand is allowed in Qt: it leaves its parent's list, so host will not
    // delete it again.
    delete second;
    click(w, {140 + 60, 50});
    EXPECT_FALSE(first->pic);
    // Still the picture from the first round. The click on the second thumbnail found no receiver,
    // so it changed neither background and raised no message.
    EXPECT_EQ(secondBack->pic->p, entry(0));
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_SOON(!w);

    QWidget editor;
    auto* canvas = new cSIEditCanvas(&editor);
    auto t = std::make_shared<cSVorlage>();
    canvas->setData(t);
    w = open();
    canvas->choosePictureToInsert(&editor);
    // The same rule for the canvas: the template t outlives it, held by the test's own pointer,
    // and must stay empty after the click.
    delete canvas;
    click(w, {10, 10});
    EXPECT_TRUE(t->objects.isEmpty());
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, PressAndReleaseOnDifferentThumbnailsChooseNothing) {
    library(3);
    const auto b = std::make_shared<csBackground>();
    chooser->load(b);
    winSelectPicture* w = open();
    chooser->selectPicture();
    // The press lands in the first column and the release in the second. A choice needs both on
    // the same thumbnail, so the dialog stays open and can still be used.
    QTest::mousePress(w->cvchoose, Qt::LeftButton, Qt::NoModifier, {10, 10});
    QTest::mouseRelease(w->cvchoose, Qt::LeftButton, Qt::NoModifier, {200, 10});
    EXPECT_FALSE(b->pic);
    EXPECT_TRUE(w->isVisible());
    // A click in the gap right of the first thumbnail chooses the first.
    click(w, {135, 50});
    ASSERT_TRUE(b->pic);
    EXPECT_EQ(b->pic->p, entry(0));
}

TEST_F(PictureChooserWindow, TheWheelScrollsFivePixelsPerLineAnywhereOverTheDialog) {
    library(10, 40, 30);
    winSelectPicture* w = open();
    chooser->selectPicture();
    // Sends the event straight to the given widget. 120 units are one notch of a usual wheel, and
    // a negative angle means scrolling down, which raises the value of the scroll bar.
    const auto wheel = [&](QWidget* target, int angle) {
        const QPointF at(20, 20);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    // The number of lines per notch is a system setting, so it is read here and not assumed. With
    // 3 lines, one notch moves 3 * 5 = 15 pixels.
    const int lines = QApplication::wheelScrollLines();
    wheel(w->cvchoose, -120);
    EXPECT_EQ(w->sbPict->value(), 5 * lines);
    wheel(w->sbPict, 120);
    EXPECT_EQ(w->sbPict->value(), 0);
    // Takes lines, not angles, and here a positive number scrolls down: 3 lines give 15. The two
    // steps back would lead to -15 and stop at 0.
    w->MouseWheel(3);
    EXPECT_EQ(w->sbPict->value(), 15);
    w->MouseWheel(-3);
    w->MouseWheel(-3);
    EXPECT_EQ(w->sbPict->value(), 0);
    // Twenty steps of 15 pixels would reach 300, but the value stops at the end of the range.
    for (int i = 0; i < 20; ++i)
        w->MouseWheel(3);
    EXPECT_EQ(w->sbPict->value(), 145);
}

TEST_F(PictureChooserWindow, OpeningAFileDeliversItOrSaysWhyNot) {
    library(1);
    const auto b = std::make_shared<csBackground>();
    chooser->load(b);
    QPointer<winSelectPicture> w = open();
    chooser->selectPicture();

    // Cancelled: nothing changes, not even the remembered folder.
    prefs::open_Media_FolderItem = QString();
    // No answer has been given to the fake file chooser yet, which stands for a cancelled choice.
    QTest::mouseClick(w->pbOpen, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(prefs::open_Media_FolderItem.isEmpty());

    // Not a picture: the message, the dialog stays, the folder is remembered.
    const QString other = root.filePath("Anderswo");
    // The name ends in .png but the content is text, so the failure has to come from reading the
    // file and not from its extension.
    TestSupport::writeFile(other + "/notiz.png", "kein Bild");
    files.answer = other + "/notiz.png";
    // Must be queued before the click, because the dialogs are answered while the click is being
    // handled.
    FakeDialogs::instance().answerNext(1);
    QTest::mouseClick(w->pbOpen, Qt::LeftButton);
    // The cancelled request counts too, so the one just made has index 1. Its folder is empty
    // because no folder had been remembered by then.
    ASSERT_EQ(files.asked.size(), 2);
    EXPECT_EQ(files.asked[1].choice.title, QStringLiteral("Bild auswählen"));
    EXPECT_EQ(files.asked[1].choice.filter, FileTypes::pictureFilter());
    EXPECT_EQ(files.asked[1].choice.folder, QString());
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList({"Die Datei \"notiz.png\" konnte nicht geöffnet werden. Vermutlich "
                           "ist es keine Bilddatei."}));
    EXPECT_EQ(prefs::open_Media_FolderItem, other);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(b->pic);

    // A picture, not taken into the library: delivered, and the dialog closes.
    writeImage(other + "/foto.png", 20, 10, Qt::red);
    files.answer = other + "/foto.png";
    FakeDialogs::instance().answerNext(1);
    QTest::mouseClick(w->pbOpen, Qt::LeftButton);
    // The folder was remembered even though the file in it was no picture, and the next request
    // starts there.
    EXPECT_EQ(files.asked.last().choice.folder, other);
    ASSERT_TRUE(b->pic);
    ASSERT_TRUE(b->pic->p);
    // The picture carries its own path from outside the library and is delivered without being
    // entered under its name.
    EXPECT_EQ(b->pic->p->datei, other + "/foto.png");
    EXPECT_FALSE(App().pictures.hasKey("foto.png"));
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, TheColourButtonHandsAConfirmedColourToTheChooser) {
    const auto b = std::make_shared<csBackground>();
    b->c = Qt::blue;
    // A picture is set in advance so that the confirmed colour can be seen to remove it.
    b->pic = std::make_shared<cSPicture>();
    chooser->load(b);
    QPointer<winSelectPicture> w = open();
    chooser->selectPicture();
    QTest::mouseClick(w->pbColor, Qt::LeftButton);
    // The first click meets a picker without an answer, which counts as cancelled. The picker was
    // still asked, starting from the background's current blue.
    ASSERT_EQ(colourPicker.asked.size(), 1);
    EXPECT_EQ(colourPicker.asked[0].initial, QColor(Qt::blue));
    EXPECT_EQ(colourPicker.asked[0].prompt, QStringLiteral("Bitte wählen Sie eine Farbe"));
    EXPECT_TRUE(w->isVisible()) << "a cancelled picker leaves the dialog open";

    colourPicker.answer = QColor(Qt::red);
    QTest::mouseClick(w->pbColor, Qt::LeftButton);
    EXPECT_EQ(b->c, QColor(Qt::red));
    EXPECT_FALSE(b->pic);
    // One signal for two clicks: the cancelled picker sent none.
    EXPECT_EQ(aktuaSeen.size(), 1);
    EXPECT_SOON(!w);
}

TEST_F(PictureChooserWindow, TheBackgroundChooserOpensOnAClickInsideOnly) {
    chooser->selectPict = true;
    host.show();
    // Clicks at x 0 or y 0 fall on the chooser's border and must not open the dialog.
    QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, {0, 50});
    QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, {50, 0});
    EXPECT_FALSE(shared());
    QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, {50, 50});
    ASSERT_TRUE(shared());
    EXPECT_SOON(shared()->isVisible());
    EXPECT_EQ(shared()->mode, 2) << "pictures-only form";
    EXPECT_FALSE(shared()->pbColor->isVisible());
}

TEST_F(PictureChooserWindow, TheChoosersMenuCommandsPickAColourOrReset) {
    const auto vl = std::make_shared<csBackground>();
    auto own = std::make_shared<csBackground>();
    // The chooser gets a background of its own and one from the template; the colour command may
    // change only the former.
    chooser->load(own, vl);
    QStringList cleared;
    QObject::connect(chooser, &cvBackSelect::clearBack, [&] { cleared << "clearBack"; });
    colourPicker.answer = QColor(Qt::green);
    chooser->ContextualMenuAction(BackgroundChoice::ChooseColour);
    EXPECT_EQ(own->c, QColor(Qt::green));
    chooser->ContextualMenuAction(BackgroundChoice::ResetToTemplate);
    EXPECT_EQ(cleared, QStringList({"clearBack"}));
    EXPECT_FALSE(chooser->getBack());
    // One signal for the chosen colour and one for the reset.
    EXPECT_EQ(aktuaSeen.size(), 2);

    // After the reset the chooser has no background of its own, so it is given a way to obtain
    // one. With the picker cancelled, getBack() must still return nothing.
    chooser->createBack = [&] { return own = std::make_shared<csBackground>(); };
    colourPicker.answer.reset();
    chooser->ContextualMenuAction(BackgroundChoice::ChooseColour);
    EXPECT_FALSE(chooser->getBack()) << "a cancelled picker changes nothing";
}

} // namespace
