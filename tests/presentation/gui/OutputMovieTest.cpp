// A movie item on the real output window (offscreen, the projector 1920 x 1080): the screen
// modes cover the playing movie, and the movie item's first picture is its own.

#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "movie/gui/cQtMoviePlayer.h"
#include "prefs/prefs.h"
#include "presentation/MovieControls.h"
#include "presentation/PresentationFakes.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/winShow.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"

namespace {

const QColor movieTemplateColour(30, 90, 160);

// The colours of a picture within the area, each once.
QSet<QRgb> coloursIn(const QImage& picture, const QRect& area) {
    const QImage part = picture.copy(area).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < part.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x)
            seen.insert(line[x] | 0xFF000000u);
    }
    return seen;
}

// A layout object at that place, in per cent of the output.
template <class T> std::shared_ptr<T> placed(const QRect& box) {
    auto object = std::make_shared<T>();
    object->x = box.x();
    object->y = box.y();
    object->realwidth = box.width();
    object->realheight = box.height();
    return object;
}

class OutputMovie : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs::dialogShowBeenden = false;
        prefs::Show_LeereFolie = 0;
        show->vorl->back->c = movieTemplateColour;
        // The layout: a title line above a content box over most of the screen.
        show->vorl->objects.append(placed<cSTitle>(QRect(0, 0, 100, 15)));
        show->vorl->objects.append(placed<cSVorlContent>(QRect(10, 20, 80, 70)));
        movieFile = writeMovieFile(dir, "film.avi", makeAvi(30));
        ASSERT_FALSE(movieFile.isEmpty());
    }
    void TearDown() override {
        if (QPointer<winShow> w = output()) {
            pres->askClose(0);
            EXPECT_SOON(w.isNull());
        }
    }

    // A text item on a red background of its own.
    cShowItemPtr textItem() const {
        auto item = std::make_shared<cShowItem>();
        item->background = std::make_shared<csBackground>();
        item->background->c = QColor(Qt::red);
        auto text = std::make_shared<cSText>();
        text->text(QStringLiteral("Großer Gott, wir loben dich, Herr, wir preisen deine Stärke"));
        item->objects.append(text);
        return item;
    }
    cShowItemPtr movieItem() const {
        auto item = std::make_shared<cShowItem>();
        auto movie = std::make_shared<cSMovieFolie>();
        movie->movie = std::make_shared<csFileItem>();
        movie->movie->file(movieFile);
        movie->looping = true;
        item->objects.append(movie);
        return item;
    }

    winShow* output() const { return pres ? dynamic_cast<winShow*>(pres->ws.get()) : nullptr; }
    cQtMoviePlayer* player() const { return output()->theMoviePlayer_; }
    // The content box on the 1920 x 1080 output.
    static QRect movieArea() { return QRect(192, 216, 1536, 756); }

    void start() {
        pres = std::make_shared<cPresentation>(show);
        pres->start(0, 1);
        ASSERT_NE(output(), nullptr);
        EXPECT_SOON(pres->grph != nullptr);
        ASSERT_EQ(output()->canvasSize(), QSize(1920, 1080));
    }

    GuiPresentationWindows gui;
    PresentationWindows::Scope windowsScope{gui};
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope inhibitorScope{inhibitor};
    QTemporaryDir dir;
    QString movieFile;
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres;
};

} // namespace

// Black, white, hidden content and the logo rare paint the whole output: the running movie
// goes out of sight and the audience sees the mode's picture only. The same key again shows
// the movie in its place, still loaded and running on.
TEST_F(OutputMovie, EveryScreenModeCoversThePlayingMovie) {
    show->items_append(movieItem());
    start();
    cQtMoviePlayer* movie = player();
    const QWidget* shownPlayer = movie;
    EXPECT_SOON(!shownPlayer->isHidden());
    EXPECT_SOON_WITHIN(movie->isPlaying() && movie->position() >= 0.2, 20000);
    const qint32 id = movie->movieID;
    const QRect place = shownPlayer->geometry();
    EXPECT_EQ(place, movieArea());

    const struct {
        Qt::Key key;
        QColor colour;
    } modes[] = {{Qt::Key_B, Qt::black},           {Qt::Key_W, Qt::white},
                 {Qt::Key_I, movieTemplateColour}, {Qt::Key_L, movieTemplateColour},
                 {Qt::Key_Period, Qt::black},      {Qt::Key_Comma, Qt::white}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(QTest::keyToAscii(mode.key));
        QTest::keyClick(output(), mode.key);
        EXPECT_TRUE(shownPlayer->isHidden());
        const QImage seen = output()->grab().toImage();
        EXPECT_EQ(coloursIn(seen, seen.rect()), QSet<QRgb>{mode.colour.rgb()});
        // Out of sight the movie runs on.
        const double hiddenAt = movie->position();
        EXPECT_SOON_WITHIN(movie->position() >= hiddenAt + 0.2 || movie->position() < hiddenAt,
                           20000);

        QTest::keyClick(output(), mode.key);
        EXPECT_FALSE(shownPlayer->isHidden());
        EXPECT_EQ(shownPlayer->geometry(), place);
        EXPECT_EQ(movie->movieID, id);
        EXPECT_TRUE(movie->hasMovie());
        EXPECT_TRUE(movie->isPlaying());
    }

    // One mode straight to another keeps it covered; normal shows it again.
    QTest::keyClick(output(), Qt::Key_B);
    QTest::keyClick(output(), Qt::Key_W);
    EXPECT_TRUE(shownPlayer->isHidden());
    QTest::keyClick(output(), Qt::Key_W);
    EXPECT_FALSE(shownPlayer->isHidden());
}

// Stepping from a text to a movie item: the first picture of the movie item is its own, the
// movie's box black until the movie's first picture, nothing of the text left in it.
TEST_F(OutputMovie, TheFirstPictureOfAMovieItemIsItsOwn) {
    show->items_append(textItem());
    show->items_append(movieItem());
    start();
    ASSERT_TRUE(coloursIn(pres->currentPict, movieArea()).contains(QColor(Qt::red).rgb()));

    QTest::keyClick(output(), Qt::Key_Tab);
    ASSERT_EQ(pres->mSinr, 1);
    // What the audience sees at once, before the program's next turn: the window's pixels as
    // the step left them on the screen, the picture published by the step and the player over
    // it, black until the movie's first picture.
    EXPECT_EQ(coloursIn(pres->currentPict, movieArea()), QSet<QRgb>{QColor(Qt::black).rgb()});
    const QImage seen = output()->screen()->grabWindow(output()->winId()).toImage();
    ASSERT_EQ(seen.size(), QSize(1920, 1080));
    EXPECT_EQ(coloursIn(seen, movieArea()), QSet<QRgb>{QColor(Qt::black).rgb()});
    EXPECT_EQ(coloursIn(seen, QRect(0, 1000, 1920, 80)), QSet<QRgb>{movieTemplateColour.rgb()});
    EXPECT_EQ(static_cast<const QWidget*>(player())->geometry(), movieArea());
}

// The movie page's buttons show the audience the picture at the position they set, playing or
// halted: the last picture after "Ende", the first after "Start" (which does not start the
// movie), and "Play" after "Ende" does what it does at the movie's own end (it plays again
// from the start). The generated movie's pictures are numbered by their grey: 40 + 8 a picture,
// 20 pictures at 10 a second.
TEST_F(OutputMovie, TheMoviePageShowsThePictureAtThePositionItSets) {
    movieFile = writeMovieFile(dir, "zwanzig.avi", makeAvi(20));
    const int first = 40, last = 40 + 19 * 8;
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "halted");
        auto item = movieItem();
        auto* movie = static_cast<cSMovieFolie*>(item->objects.front().get());
        movie->looping = false;
        movie->noautostart = !playing;
        show = std::make_shared<cShow>();
        show->vorl->objects.append(placed<cSVorlContent>(QRect(10, 20, 80, 70)));
        show->items_append(item);
        start();
        cQtMoviePlayer* p = player();
        const auto grey = [p] {
            const QImage& picture = p->shownPicture();
            return picture.isNull() ? -1 : qGray(picture.pixel(picture.rect().center()));
        };
        const auto near = [&grey](int expected) { return std::abs(grey() - expected) <= 3; };
        EXPECT_SOON_WITHIN(p->isLoaded() && grey() >= 0, 20000);
        if (playing)
            EXPECT_SOON_WITHIN(p->position() >= 0.3, 20000);
        else
            EXPECT_SOON(near(first));

        MovieControls::press(p, MovieControls::Button::Start);
        EXPECT_SOON_WITHIN(grey() < first + 3 * 8, 20000) << grey();
        EXPECT_EQ(p->isPlaying(), playing);

        MovieControls::press(p, MovieControls::Button::End);
        EXPECT_SOON_WITHIN(near(last), 20000) << grey();
        EXPECT_SOON(!p->isPlaying());
        EXPECT_NEAR(p->position(), p->duration(), 0.15);

        MovieControls::press(p, MovieControls::Button::Start);
        EXPECT_SOON_WITHIN(near(first), 20000) << grey();
        EXPECT_FALSE(p->isPlaying());

        MovieControls::press(p, MovieControls::Button::Forward);
        MovieControls::press(p, MovieControls::Button::Forward);
        EXPECT_SOON_WITHIN(near(first + 10 * 8), 20000) << grey();
        MovieControls::press(p, MovieControls::Button::Back);
        EXPECT_SOON_WITHIN(near(first + 5 * 8), 20000) << grey();

        MovieControls::press(p, MovieControls::Button::End);
        EXPECT_SOON_WITHIN(near(last), 20000) << grey();
        MovieControls::press(p, MovieControls::Button::Play);
        EXPECT_SOON_WITHIN(grey() < last - 8, 20000) << grey();
        EXPECT_SOON_WITHIN(near(last) && !p->isPlaying(), 20000) << grey();

        pres->askClose(0);
        EXPECT_SOON(output() == nullptr);
        pres.reset();
    }
}
