#include "support/TestSupport.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "platform/Exceptions.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "show/gui/cSIEditCanvas.h"
#include "slides/MovieStills.h"
#include "slides/cSDrawLine.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSVorlContent.h"
#include "slides/csDrawRect.h"
#include "support/FakeDialogs.h"

namespace {

// On the 400 x 300 canvas (4 and 3 pixels per per cent):
//   A red   x 10 y 20 w 25 h 50  ->  40..140 x  60..210
//   B green x 50 y 10 w 30 h 30  -> 200..320 x  30..120
//   C blue  x 60 y 20 w 30 h 40  -> 240..360 x  60..180 (in front of B where they overlap)
std::shared_ptr<csDrawRect> rect(const QString& name, double x, double y, double w, double h,
                                 QColor colour) {
    auto r = std::make_shared<csDrawRect>();
    r->itemname = name;
    r->x = x;
    r->y = y;
    r->realwidth = w;
    r->realheight = h;
    r->fill = true;
    r->colorFill = colour;
    return r;
}

cSVorlagePtr testTemplate() {
    auto t = std::make_shared<cSVorlage>();
    t->objects << rect(QStringLiteral("A"), 10, 20, 25, 50, Qt::red)
               << rect(QStringLiteral("B"), 50, 10, 30, 30, Qt::green)
               << rect(QStringLiteral("C"), 60, 20, 30, 40, Qt::blue);
    return t;
}

QString names(const cSVorlage& t) {
    QStringList n;
    for (const auto& o : t.objects)
        n << o->itemname;
    return n.join(QString());
}

class FakeEditWin final : public cMoviePlayerHost {
public:
    MoviePlayerID* theMoviePlayer() override { return nullptr; }
};

// A container whose drawing fails like a missing object met while drawing.
class FailingContainer final : public cSEditableContainer {
public:
    void drawPreview(cDisplay&, double, double, cSVorlage*, qint32, bool) override {
        throw NilObjectException();
    }
    qint32 ubdObject() override { return -1; }
    std::shared_ptr<cSObject> theObject(qint32) override { return nullptr; }
    void theObject(qint32, std::shared_ptr<cSObject>) override {}
    void appendObject(std::shared_ptr<cSObject>) override {}
    void removeObject(qint32) override {}
    void insertObject(qint32, std::shared_ptr<cSObject>) override {}
    void beginDisplay(cDisplay&, cSVorlage*) override {}
    void cleanup(cDisplay&) override {}
};

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(420, 320);
        canvas = new cSIEditCanvas(&window);
        canvas->setGeometry(10, 10, 400, 300);
        QObject::connect(canvas, &cSIEditCanvas::SelectItem, [this](cSIEditCanvas::ObjectPtr o) {
            log << QStringLiteral("select ") + (o ? o->itemname : QStringLiteral("nil"));
        });
        QObject::connect(canvas, &cSIEditCanvas::ObjectResizedOrMoved,
                         [this](cSIEditCanvas::ObjectPtr o) { log << "moved " + o->itemname; });
        QObject::connect(canvas, &cSIEditCanvas::DoubleClick, [this](qint32 x, qint32 y) {
            log << QStringLiteral("double %1,%2").arg(x).arg(y);
        });
        QObject::connect(canvas, &cSIEditCanvas::PaintBackground, [this](QPainter* g) {
            ASSERT_NE(g, nullptr);
            ++backgrounds;
        });
        QObject::connect(canvas, &cSIEditCanvas::paintFinished, [this](QPainter*) { ++finished; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        canvas->setData(tmpl);
    }

    void press(int x, int y) { QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x, y)); }
    void drag(int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), canvas->mapToGlobal(QPointF(x, y)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
    void release(int x, int y) { QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x, y)); }
    void click(int x, int y) {
        press(x, y);
        release(x, y);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(canvas, k, m); }
    QRgb shown(int x, int y) { return canvas->grab().toImage().pixel(x, y); }
    QRgb buffered(int x, int y) { return canvas->bufferpict.pixel(x, y); }
    cSObject& obj(int i) { return *tmpl->objects[i]; }

    QWidget window;
    cSIEditCanvas* canvas = nullptr;
    cSVorlagePtr tmpl = testTemplate();
    QStringList log;
    int backgrounds = 0;
    int finished = 0;
};

constexpr QRgb kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff,
               kBlack = 0xff000000, kFrame = 0xff8899cc;

} // namespace

TEST_F(CanvasTest, BindingDrawsTheTemplateScaledToTheControl) {
    EXPECT_DOUBLE_EQ(canvas->xf, 4.0);
    EXPECT_DOUBLE_EQ(canvas->yf, 3.0);
    EXPECT_EQ(canvas->bufferpict.size(), QSize(400, 300));
    EXPECT_EQ(canvas->selObjindex, -1);
    EXPECT_EQ(buffered(5, 5), kBlack); // the template's background
    EXPECT_EQ(buffered(90, 130), kRed);
    EXPECT_EQ(buffered(210, 40), kGreen);
    EXPECT_EQ(buffered(280, 90), kBlue); // C lies in front of B
    EXPECT_SOON((shown(280, 90)) == (kBlue));

    // Each redraw raises PaintBackground and paintFinished once; a repaint asked for from
    // inside the drawing is dropped.
    backgrounds = finished = 0;
    QObject::connect(canvas, &cSIEditCanvas::PaintBackground, [this] { canvas->repaint(); });
    canvas->repaint();
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(finished, 1);

    // A change of the show text sizes redraws; a canvas that went is no longer called.
    backgrounds = 0;
    prefs::notifyStyleChanged();
    EXPECT_EQ(backgrounds, 1);
    delete new cSIEditCanvas(&window);
    prefs::notifyStyleChanged();
    EXPECT_EQ(backgrounds, 2);

    // Binding nothing: a fresh picture with both events, no object drawn.
    backgrounds = finished = 0;
    canvas->setData(nullptr);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(buffered(90, 130), kWhite);
}

TEST_F(CanvasTest, SelectionFrameAndHandlesSitOnTheStoredBox) {
    canvas->doSelect(0);
    EXPECT_EQ(log, QStringList{"select A"});
    // Frame (40, 60) 100 x 150: its edges at 40 and 139, 60 and 209.
    EXPECT_EQ(buffered(90, 60), kFrame);
    EXPECT_EQ(buffered(90, 209), kFrame);
    EXPECT_EQ(buffered(40, 130), kFrame);
    EXPECT_EQ(buffered(139, 130), kFrame);
    // White 6-pixel handles centred on the corners with black 4-pixel cores.
    for (QPoint c : {QPoint(40, 60), QPoint(140, 60), QPoint(40, 210), QPoint(140, 210)}) {
        EXPECT_EQ(buffered(c.x() - 3, c.y() - 3), kWhite) << c.x() << "," << c.y();
        EXPECT_EQ(buffered(c.x() + 2, c.y() + 2), kWhite) << c.x() << "," << c.y();
        EXPECT_EQ(buffered(c.x() - 2, c.y() - 2), kBlack) << c.x() << "," << c.y();
        EXPECT_EQ(buffered(c.x() + 1, c.y() + 1), kBlack) << c.x() << "," << c.y();
        EXPECT_NE(buffered(c.x() + 3, c.y() + 3), kWhite) << c.x() << "," << c.y();
    }
    EXPECT_SOON((shown(37, 57)) == (kWhite));

    // Selecting another object takes the old mark away.
    canvas->doSelect(1);
    EXPECT_EQ(buffered(90, 60), kRed);
    EXPECT_EQ(buffered(37, 57), kBlack);
    EXPECT_EQ(buffered(250, 30), kFrame);
    // Indexes past the end or below 0 select nothing.
    canvas->doSelect(3);
    canvas->doSelect(-1);
    EXPECT_EQ(canvas->selObjindex, 1);
    EXPECT_EQ(log, (QStringList{"select A", "select B"}));

    // A line drawn leftwards: frame and handles from the stored x and the negative width.
    auto line = std::make_shared<cSDrawLine>();
    line->x = 80;
    line->y = 80;
    line->realwidth = -20;
    line->realheight = 10; // 320 back to 240, 240 to 270
    tmpl->appendObject(line);
    canvas->repaint();
    canvas->doSelect(3);
    for (QPoint c : {QPoint(320, 240), QPoint(240, 240), QPoint(320, 270), QPoint(240, 270)}) {
        EXPECT_EQ(buffered(c.x() - 3, c.y() - 3), kWhite) << c.x() << "," << c.y();
        EXPECT_EQ(buffered(c.x(), c.y()), kBlack) << c.x() << "," << c.y();
    }
    EXPECT_EQ(buffered(280, 240), kFrame);
}

TEST_F(CanvasTest, ClicksSelectTheFrontObjectAndEmptyGroundDeselects) {
    // A press on empty ground with nothing selected raises nothing and draws nothing.
    backgrounds = 0;
    click(380, 280);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(backgrounds, 0);

    click(280, 90); // inside B and C: the higher index wins
    EXPECT_EQ(canvas->selObj, tmpl->objects[2]);
    EXPECT_EQ(canvas->selObjindex, 2);
    click(90, 130); // A: the old selection goes first
    EXPECT_EQ(canvas->selObjindex, 0);
    click(380, 280);
    EXPECT_EQ(canvas->selObj, nullptr);
    EXPECT_EQ(canvas->selObjindex, -1);
    EXPECT_EQ(log, (QStringList{"select C", "select nil", "select A", "select nil"}));

    // 2 pixels around a box still hit it.
    click(39, 59);
    EXPECT_EQ(canvas->selObjindex, 0);
}

TEST_F(CanvasTest, DraggingTheSelectedObjectShowsFeedbackAndMovesOnRelease) {
    canvas->doSelect(0);
    log.clear();
    press(90, 130);
    drag(70, 100);
    // The feedback is drawn over the picture; neither the object nor the picture change.
    ASSERT_TRUE(canvas->dragFeedback().has_value());
    EXPECT_EQ(*canvas->dragFeedback(), (CanvasEditing::PixelBox{20, 30, 100, 150}));
    EXPECT_DOUBLE_EQ(obj(0).x, 10);
    EXPECT_EQ(buffered(20, 30), kBlack);
    const QImage screen = canvas->grab().toImage();
    EXPECT_EQ(screen.pixel(20, 30), kWhite);
    EXPECT_EQ(screen.pixel(21, 31), kBlack);
    EXPECT_EQ(screen.pixel(119, 100), kWhite);
    release(70, 100);
    EXPECT_FALSE(canvas->dragFeedback().has_value());
    EXPECT_DOUBLE_EQ(obj(0).x, 5);
    EXPECT_DOUBLE_EQ(obj(0).y, 10);
    EXPECT_DOUBLE_EQ(obj(0).width(), 25);
    EXPECT_DOUBLE_EQ(obj(0).height(), 50);
    EXPECT_EQ(log, QStringList{"moved A"});
    EXPECT_EQ(buffered(25, 35), kRed);
    EXPECT_EQ(buffered(70, 30), kFrame); // the mark follows to the new top edge
    EXPECT_SOON((shown(25, 35)) == (kRed));
}

TEST_F(CanvasTest, CornerHandlesResizeWithinTheirTolerance) {
    canvas->doSelect(0);
    log.clear();
    press(40, 60); // the top-left handle
    EXPECT_EQ(canvas->msresize, 1);
    drag(30, 45);
    release(20, 30);
    EXPECT_DOUBLE_EQ(obj(0).x, 5);
    EXPECT_DOUBLE_EQ(obj(0).y, 10);
    EXPECT_DOUBLE_EQ(obj(0).width(), 30);
    EXPECT_DOUBLE_EQ(obj(0).height(), 60);
    EXPECT_EQ(log, QStringList{"moved A"});

    // Now 20..140 x 30..210. The bottom-right corner, pressed 3 pixels off, drags 40 and 60
    // pixels in.
    log.clear();
    press(143, 213);
    EXPECT_EQ(canvas->msresize, 3);
    release(103, 153);
    EXPECT_DOUBLE_EQ(obj(0).width(), 20);
    EXPECT_DOUBLE_EQ(obj(0).height(), 40);
    EXPECT_EQ(log, QStringList{"moved A"});
}

TEST_F(CanvasTest, ReleaseWithinOnePixelChangesNothingButRepaints) {
    canvas->doSelect(0);
    log.clear();
    backgrounds = 0;
    press(40, 60);
    release(41, 61);
    EXPECT_DOUBLE_EQ(obj(0).x, 10);
    EXPECT_DOUBLE_EQ(obj(0).width(), 25);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(backgrounds, 1);
}

TEST_F(CanvasTest, PressOnTheWidenedBorderDeselectsAndAnUnselectedObjectDoesNotDrag) {
    canvas->doSelect(0);
    log.clear();
    press(36, 60); // 4 pixels left of the box: no drag, and 2 pixels fail the hit test
    release(36, 60);
    EXPECT_EQ(canvas->selObjindex, -1);
    EXPECT_EQ(log, QStringList{"select nil"});

    // Another object pressed and dragged: nothing moves, it is selected on release.
    canvas->doSelect(0);
    log.clear();
    press(210, 40);
    drag(150, 10);
    EXPECT_FALSE(canvas->dragFeedback().has_value());
    release(150, 10);
    EXPECT_DOUBLE_EQ(obj(1).x, 50);
    EXPECT_DOUBLE_EQ(obj(1).y, 10);
    EXPECT_EQ(canvas->selObj, tmpl->objects[1]);
    EXPECT_EQ(log, (QStringList{"select nil", "select B"}));
}

TEST_F(CanvasTest, ArrowKeysNudgeWithClampsAndReport) {
    key(Qt::Key_Left); // nothing selected: nothing happens
    EXPECT_DOUBLE_EQ(obj(0).x, 10);
    EXPECT_TRUE(log.isEmpty());

    click(90, 130);
    log.clear();
    key(Qt::Key_Left);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Up);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(obj(0).x, 14);
    EXPECT_DOUBLE_EQ(obj(0).y, 24);
    EXPECT_EQ(log, QStringList(4, QStringLiteral("moved A")));
    EXPECT_EQ(buffered(106, 72), kFrame); // the mark is redrawn at the new place

    // x 0 width 10: Shift+left twice gives -5, then -10 clamped to -9; x 96 Shift+right is 99.
    obj(0).x = 0;
    obj(0).realwidth = 10;
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(obj(0).x, -5);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(obj(0).x, -9);
    obj(0).x = 96;
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(obj(0).x, 99);
    obj(0).y = 0;
    obj(0).realheight = 15;
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(obj(0).y, -14); // -15 would leave nothing on the output: 1 - 15
    obj(0).y = 97;
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(obj(0).y, 99);
}

TEST_F(CanvasTest, DeleteKeysRemoveTheSelectedObject) {
    key(Qt::Key_Delete); // nothing selected
    EXPECT_EQ(names(*tmpl), "ABC");

    click(210, 40);
    log.clear();
    key(Qt::Key_Backspace);
    EXPECT_EQ(names(*tmpl), "AC");
    EXPECT_EQ(canvas->selObjindex, -1);
    EXPECT_EQ(log, QStringList{"select nil"});
    EXPECT_EQ(buffered(210, 40), kBlack);

    click(280, 90);
    key(Qt::Key_Delete);
    EXPECT_EQ(names(*tmpl), "A");
    key(Qt::Key_Delete);
    EXPECT_EQ(names(*tmpl), "A");
}

TEST_F(CanvasTest, DeletingBelowTheSelectionKeepsTheSameObjectSelected) {
    canvas->doSelect(2);
    log.clear();
    canvas->deleteObject(0);
    EXPECT_EQ(names(*tmpl), "BC");
    EXPECT_EQ(canvas->selObjindex, 1);
    EXPECT_EQ(canvas->selObj->itemname, "C");
    EXPECT_EQ(log, QStringList{"select C"});
    canvas->deleteObject(5);
    canvas->deleteObject(-1);
    EXPECT_EQ(names(*tmpl), "BC");
}

TEST_F(CanvasTest, LayerCommandsReorderTheSelectedObject) {
    // Nothing selected: the commands do nothing (object 0 stays where it is).
    canvas->selMoveForward();
    canvas->selMoveFront();
    EXPECT_EQ(names(*tmpl), "ABC");

    click(90, 130); // A
    log.clear();
    canvas->selMoveForward();
    EXPECT_EQ(names(*tmpl), "BAC");
    EXPECT_EQ(canvas->selObjindex, 1);
    canvas->selMoveFront();
    EXPECT_EQ(names(*tmpl), "BCA");
    EXPECT_EQ(canvas->selObjindex, 2);
    canvas->selMoveFront(); // already in front
    canvas->selMoveForward();
    EXPECT_EQ(names(*tmpl), "BCA");
    canvas->selMoveBack();
    EXPECT_EQ(names(*tmpl), "ABC");
    EXPECT_EQ(canvas->selObjindex, 0);
    canvas->selMoveBack(); // already at the back
    canvas->selMoveBackward();
    EXPECT_EQ(names(*tmpl), "ABC");
    EXPECT_EQ(log, QStringList(3, QStringLiteral("select A")));

    // C one place back: B now covers it where they overlap.
    canvas->doSelect(2);
    canvas->selMoveBackward();
    EXPECT_EQ(names(*tmpl), "ACB");
    EXPECT_EQ(canvas->selObj->itemname, "C");
    EXPECT_EQ(buffered(280, 90), kGreen);
    EXPECT_SOON((shown(280, 90)) == (kGreen));
}

TEST_F(CanvasTest, AnotherContainerClearsTheSelection) {
    click(90, 130);
    log.clear();
    auto other = testTemplate();
    canvas->setData(other);
    EXPECT_EQ(canvas->selObj, nullptr);
    EXPECT_EQ(canvas->selObjindex, -1);
    EXPECT_EQ(log, QStringList{"select nil"});
    key(Qt::Key_Delete);
    canvas->selMoveFront();
    EXPECT_EQ(names(*other), "ABC");

    // Binding the same container again keeps the selection.
    canvas->doSelect(1);
    canvas->setData(other);
    EXPECT_EQ(canvas->selObjindex, 1);
}

TEST_F(CanvasTest, ShowItemIsObservedOnceAndItsChangesRepaint) {
    auto item = std::make_shared<cShowItem>();
    item->Layout = testTemplate();
    canvas->setData(item);
    canvas->setData(item);
    EXPECT_EQ(item->aktuaObserverCount(), 1);
    backgrounds = 0;
    item->aktuaChange();
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(buffered(90, 130), kRed); // the item's own layout

    // Editing moves the boxes of the item's own layout.
    click(90, 130);
    key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(item->Layout->objects[0]->x, 11);

    canvas->setData(tmpl);
    EXPECT_EQ(item->aktuaObserverCount(), 0);
    backgrounds = 0;
    item->aktuaChange();
    EXPECT_EQ(backgrounds, 0);
}

TEST_F(CanvasTest, DisplaysCarryTheHostWindow) {
    // The display made at opening is marked as a preview; a new size makes a plain one.
    cSIEditCanvas opened;
    EXPECT_TRUE(opened.display->isPreview);
    EXPECT_EQ(opened.display->winVorb, nullptr);
    EXPECT_FALSE(canvas->display->isPreview);
    EXPECT_EQ(canvas->display->winVorb, nullptr);
    FakeEditWin host;
    canvas->setEditWinSource([&host]() -> cMoviePlayerHost* { return &host; });
    EXPECT_EQ(canvas->display->winVorb, &host);
    canvas->begin();
    EXPECT_EQ(canvas->display->winVorb, &host);
    canvas->resize(200, 100);
    EXPECT_DOUBLE_EQ(canvas->xf, 2.0);
    EXPECT_DOUBLE_EQ(canvas->yf, 1.0);
    EXPECT_EQ(canvas->display->winVorb, &host);
    EXPECT_EQ(canvas->bufferpict.size(), QSize(200, 100));
    canvas->setEditWinSource(nullptr);
}

TEST_F(CanvasTest, ADrawingFailureIsReportedWithItsPhase) {
    FakeDialogs::instance().clear();
    finished = 0;
    canvas->setData(std::make_shared<FailingContainer>());
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().errors[0].message,
              "Fehler in csieditcanvas: NilObjectException (8)");
    EXPECT_EQ(FakeDialogs::instance().errors[0].detail, QString());
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(canvas->bufferpict.isNull());

    // The canvas goes on working.
    canvas->setData(tmpl);
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(buffered(90, 130), kRed);
    canvas->repaint();
    EXPECT_EQ(finished, 2);
}

TEST_F(CanvasTest, PreviewCanvasReportsDoubleClicksOnly) {
    canvas->editable = false;
    App().doubleClickTime = 30;
    qint64 ticks = 1000;
    canvas->setTickSource([&ticks] { return ticks; });
    click(90, 130);
    EXPECT_EQ(canvas->selObj, nullptr); // no editing
    ticks += 10;
    click(93, 130);
    ticks += 10;
    click(93, 130);
    ticks += 10;
    click(99, 130); // 6 pixels away
    ticks += 31;
    click(99, 130); // too late
    EXPECT_EQ(log, (QStringList{"double 93,130", "double 93,130"}));
    EXPECT_EQ(obj(0).x, 10);
    canvas->setTickSource(nullptr);
}

// Under a real X server (QT_QPA_PLATFORM=xcb) CHOR_CANVAS_SHOT_MS keeps the canvas with its
// selection on screen for that long, for a screenshot of the frame and its handles.
TEST_F(CanvasTest, SelectionMarkOnScreen) {
    click(280, 90);
    EXPECT_SOON((shown(237, 57)) == (kWhite));
    if (qEnvironmentVariableIsSet("CHOR_CANVAS_SHOT_MS"))
        QTest::qWait(qEnvironmentVariableIntValue("CHOR_CANVAS_SHOT_MS"));
}

namespace {

// Answers as the test says: reading, then the picture or "no movie".
class FakeMovieStills final : public MovieStills {
public:
    State firstPicture(const QString& path, QImage& picture, std::function<void()> ready) override {
        asked << path;
        if (state == State::Reading)
            waiting = std::move(ready);
        picture = state == State::Ready ? still : QImage();
        return state;
    }
    State state = State::Reading;
    QImage still;
    QStringList asked;
    std::function<void()> waiting;
};

} // namespace

// A layout canvas has no movie player: a movie item's movie stands in its content box as its
// first picture, black while it is read, in its proportions over black; only a file that is
// no movie gets the blue box.
TEST_F(CanvasTest, AMovieIsShownAsItsFirstPicture) {
    FakeMovieStills stills;
    MovieStills::Scope scope(stills);
    auto item = std::make_shared<cShowItem>();
    item->Layout = std::make_shared<cSVorlage>();
    auto content = std::make_shared<cSVorlContent>();
    content->x = content->y = 10;
    content->realwidth = content->realheight = 80; // 40..360 x 30..270
    item->Layout->appendObject(content);
    auto movie = std::make_shared<cSMovieFolie>();
    movie->movie = std::make_shared<csFileItem>();
    movie->movie->file(QCoreApplication::applicationFilePath());
    item->objects.append(movie);
    canvas->setData(item);
    canvas->schritt = 0;
    canvas->repaint();
    EXPECT_EQ(stills.asked.value(0), QCoreApplication::applicationFilePath());
    EXPECT_EQ(buffered(200, 150), QColor(Qt::black).rgb());

    // Read: a 2:1 picture, 320 x 160 in the middle of the 320 x 240 box.
    stills.state = MovieStills::State::Ready;
    stills.still = QImage(64, 32, QImage::Format_RGB32);
    stills.still.fill(QColor(20, 200, 60));
    ASSERT_TRUE(stills.waiting);
    stills.waiting();
    EXPECT_EQ(buffered(200, 150), QColor(20, 200, 60).rgb());
    EXPECT_EQ(buffered(200, 60), QColor(Qt::black).rgb());
    EXPECT_EQ(buffered(200, 240), QColor(Qt::black).rgb());

    stills.state = MovieStills::State::NoMovie;
    canvas->repaint();
    EXPECT_EQ(buffered(200, 150), QColor(0, 0, 255).rgb());
}
