// What the screen shows of the pane and the two dialogs, grabbed from the window system (a real
// X server under xvfb-run, see tests/CMakeLists.txt). With CHOR_SCREENSHOTS set to a folder
// the grabs are also written there as PNG files for a look.
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <QWheelEvent>

#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/ccTextStyle.h"
#include "itemeditors/gui/winBuchListeBearbeiten.h"
#include "itemeditors/gui/winTextFolie.h"
#include "shell/AppState.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSText.h"
#include "slides/csDrawRect.h"
#include "widgets/CSelCanvas.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/cvToolbarTop.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myPasteEditf.h"

namespace {

// The dialogs need a pane to call back. These tests look only at the picture, so each call is
// dropped.
class NoPane final : public ItemSettingsPane {
public:
    void aktuaTextFolie() override {}
    void aktuaBuchListe() override {}
    void aktuaValue(bool, bool, bool) override {}
};

// Grabs the window as the screen shows it, so it must already be exposed. Pending events are
// handled first, or the picture could miss outstanding paints. The result is in device pixels, and
// the object name becomes the file name, which is why the tests set one.
QImage grabbed(QWidget* top) {
    QApplication::processEvents();
    QImage image =
        top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("CHOR_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + top->objectName() + QStringLiteral(".png"));
    return image;
}

// Most common colour inside the rectangle (in the grab's pixels).
QRgb dominant(const QImage& image, QRect r) {
    // Counts exact colour values, so each shade of an antialiased edge counts separately and
    // rarely outweighs a plain fill.
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    // Starts below any count so that the first colour is taken. An empty rectangle has no colours
    // and gives 0.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// Translates a widget's place into the pixels of the grab. Widgets measure in logical units, so at
// a pixel ratio of 1.5 an x of 22 becomes 33.
QRect inWindow(QWidget* w, QWidget* top) {
    const qreal dpr = top->devicePixelRatioF();
    const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    return QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect();
}

// Two widgets overlap when their rectangles in the window share a pixel.
::testing::AssertionResult apart(QWidget* a, QWidget* b, QWidget* top) {
    // Neighbours that merely touch are apart: a piece from x 0 with width 22 ends at pixel 21, and
    // the next begins at 22.
    if (!inWindow(a, top).intersects(inWindow(b, top)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
}

// Each label's text fits its box at the font it draws with.
void expectTextsFit(QWidget* top) {
    // Hidden widgets are skipped, since sections that are switched off need not have a useful
    // size.
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (l->isVisible()) {
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
                << l->text().toStdString();
        }
    }
    for (QCheckBox* b : top->findChildren<QCheckBox*>()) {
        if (b->isVisible()) {
            // A check box needs room for its indicator too, so its size hint is compared instead
            // of the bare text width.
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        }
    }
    for (QPushButton* b : top->findChildren<QPushButton*>()) {
        if (b->isVisible()) {
            // The 8 leaves a little room for the button's frame beside the text.
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width())
                << b->text().toStdString();
        }
    }
}

TEST(ItemEditorsScreen, TextStylePaneShowsThreeSegmentedBarsWithLeftAndTopPressed) {
    QWidget window;
    window.setObjectName(QStringLiteral("ccTextStyle"));
    window.resize(237, 312);
    // Created before window.show(), so it appears together with its parent, which also deletes it.
    auto* pane = new ccTextStyle(&window);
    window.show();
    window.activateWindow();
    // Each wait ends the test if it fails, because a grab of a window that is not on screen would
    // make the colour checks meaningless.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QImage image = grabbed(&window);

    const QRgb pressed = qRgb(255, 216, 0);
    const QRgb released = qRgb(255, 255, 255);
    // The middle of each piece, clear of the glyph's strokes in the corners.
    auto fill = [&](cButtonCanvas* b) {
        // Three pixels come off each side so that the frame does not count towards the fill.
        const QRect r = inWindow(b, &window);
        return dominant(image, r.adjusted(3, 3, -3, -3));
    };
    // No text has been given to the pane, so left and top are the state it starts in; the other
    // eight buttons must be released.
    for (cButtonCanvas* b : {pane->bbLeft, pane->btAlignTop})
        EXPECT_EQ(fill(b), pressed) << b->objectName().toStdString();
    for (cButtonCanvas* b :
         {pane->bbBold, pane->bbItalic, pane->bbUnderline, pane->bbCenter, pane->bbRight,
          pane->btAlignGold, pane->btAlignMiddle, pane->btAlignBottom})
        EXPECT_EQ(fill(b), released) << b->objectName().toStdString();

    // The pieces of a bar touch; the bars do not.
    EXPECT_EQ(pane->bbItalic->x(), pane->bbBold->x() + 22);
    EXPECT_TRUE(apart(pane->bbBold, pane->bbLeft, &window));
    EXPECT_TRUE(apart(pane->bbLeft, pane->btAlignTop, &window));
    EXPECT_TRUE(apart(pane->cbFontSize, pane->chkAutoSize, &window));
    EXPECT_TRUE(apart(pane->pmRahmen, pane->cvRahmenFarbe, &window));
    EXPECT_TRUE(apart(pane->chkPreviewShow, pane->pmPreviewSize, &window));
    expectTextsFit(&window);
}

TEST(ItemEditorsScreen, TextRareDialog) {
    QWidget window;
    window.resize(300, 200);
    auto* pane = new NoPane;
    // The window takes ownership of the pane, so no delete is needed.
    pane->setParent(&window);
    window.show();
    auto item = std::make_shared<cShowItem>();
    auto text = std::make_shared<cSText>();
    text->text(QStringLiteral("Gelobt sei Gott\nim höchsten Thron"));
    text->size = 40;
    item->objects << text;
    auto vorlage = std::make_shared<cSVorlage>();
    vorlage->openCLStandardVorlage(3, QStringLiteral("Verdana"));
    winTextFolie* d = winTextFolie::openFor(item, 0, pane, false, vorlage);
    // Names the screenshot file, as grabbed() uses the object name.
    d->setObjectName(QStringLiteral("winTextFolie"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // The name is made from the start of the text and arrives with a delay, hence the waiting
    // check. It covers 20 characters, 15 of the first line, the line break and "im h", with the
    // break written as " // ". It is read from the dialog's working copy.
    EXPECT_SOON(d->editing()->copyObject()->itemname == "Gelobt sei Gott // im h");
    // The returned picture is not examined here. The call lets pending layout and paint events
    // finish before the rectangles are compared, and writes the screenshot.
    grabbed(d);
    EXPECT_TRUE(apart(d->efText, d->chkUseOwnStyle, d));
    EXPECT_TRUE(apart(d->chkUseOwnStyle, d->textStyle, d));
    EXPECT_TRUE(apart(d->textStyle, d->PushButton1, d));
    expectTextsFit(d);
    d->close();
}

TEST(ItemEditorsScreen, BookSelectionDialog) {
    for (const char* b : {"Evangelisches Gesangbuch", "Feiern & Loben", "Gotteslob", "Zion"})
        App().buchappend(b);
    QWidget window;
    window.resize(300, 200);
    auto* pane = new NoPane;
    pane->setParent(&window);
    window.show();
    auto book = std::make_shared<cSBook>();
    // One book is already chosen, so both lists of the dialog have something to show.
    book->bookList = QStringList{"Gotteslob"};
    winBuchListeBearbeiten* d = winBuchListeBearbeiten::openFor(book, pane);
    d->setObjectName(QStringLiteral("winBuchListeBearbeiten"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // Selects a row so that the picture also contains a highlighted entry.
    d->lbAvailable->item(1)->setSelected(true);
    grabbed(d);
    EXPECT_TRUE(apart(d->lbAvailable, d->pbAdd, d));
    EXPECT_TRUE(apart(d->pbAdd, d->lbSel, d));
    EXPECT_TRUE(apart(d->pbCancel, d->pbOK, d));
    expectTextsFit(d);
    d->reject();
}

} // namespace

namespace {

TEST(ItemEditorsScreen, SettingsPaneStacksItsHeadersAndTheWheelMovesThem) {
    QWidget window;
    window.setObjectName(QStringLiteral("cSEditPrefs"));
    // Kept low enough that the sections do not all fit; the scrolling checks below need a range to
    // move in.
    window.resize(262, 494);
    auto* pane = new cSEditPrefs(&window);
    pane->setGeometry(0, 0, 262, 494);
    auto show = std::make_shared<cShow>();
    pane->setPwin(&window);
    pane->init(show);
    auto item = std::make_shared<cShowItem>();
    item->objects = {std::make_shared<cSText>()};
    pane->selectShowItem(item);
    // Selecting an object after the item brings up the object's sections in addition to the
    // item's, which gives a tall stack of headers.
    pane->selectitem(std::make_shared<csDrawRect>());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage before = grabbed(&window);
    expectTextsFit(&window);

    // Each visible header is drawn where the layout put it, below the previous one.
    QList<cvToolbarTop*> headers;
    for (cvToolbarTop* h : pane->findChildren<cvToolbarTop*>())
        if (h->isVisible())
            headers.append(h);
    // findChildren returns the order of creation, not of position, so the headers are sorted from
    // top to bottom.
    std::sort(headers.begin(), headers.end(),
              [](cvToolbarTop* a, cvToolbarTop* b) { return a->y() < b->y(); });
    ASSERT_GE(headers.size(), 4);
    EXPECT_EQ(headers.first()->objectName(), QString("stPosition"));
    EXPECT_EQ(headers.first()->y(), 2);
    // The header strip is not the pane's plain background.
    const QRgb background = dominant(before, inWindow(pane, &window).adjusted(0, 0, -20, 0));
    for (cvToolbarTop* h : headers) {
        // Headers that reach below the pane's edge are not fully in the picture and are skipped.
        if (h->y() + h->height() <= pane->height()) {
            EXPECT_NE(dominant(before, inWindow(h, &window)), background)
                << h->objectName().toStdString();
        }
    }

    const int firstTop = headers.first()->y();
    // A wheel notch counts 120, so this is 50 notches down in one event, meant to go past the end.
    // The bar must stop at its maximum, and the headers must move up by exactly that value.
    QWheelEvent down(QPointF(100, 100), pane->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, -120 * 50), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &down);
    EXPECT_EQ(pane->scrBar()->value(), pane->scrBar()->maximum());
    EXPECT_EQ(headers.first()->y(), firstTop - pane->scrBar()->maximum());
    const QImage scrolled = grabbed(&window);
    // With a maximum of 0 the two checks above would hold without any movement; the differing
    // pictures rule that out.
    EXPECT_NE(before, scrolled);
    if (!qEnvironmentVariable("CHOR_SCREENSHOTS").isEmpty())
        scrolled.save(qEnvironmentVariable("CHOR_SCREENSHOTS") + "/cSEditPrefs-scrolled.png");

    QWheelEvent up(QPointF(100, 100), pane->mapToGlobal(QPointF(100, 100)), QPoint(),
                   QPoint(0, 120 * 50), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &up);
    // The same distance back stops at 0, and the first header stands at 2 again, so scrolling
    // leaves no offset behind.
    EXPECT_EQ(pane->scrBar()->value(), 0);
    EXPECT_EQ(headers.first()->y(), 2);
}

} // namespace
