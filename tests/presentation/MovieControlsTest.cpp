// Movies of a running presentation with a recording player on the output: loaded once per
// visit of their item and never by a redraw, started unless they wait; and the control
// window's movie page without the window: its buttons, the inverted volume slider and the
// position text.

#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/MovieControls.h"
#include "presentation/PresentationFakes.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSText.h"

namespace {

cShowItemPtr movieItem(const QString& file, bool noautostart = false) {
    auto movie = std::make_shared<cSMovieFolie>();
    movie->movie = std::make_shared<csFileItem>();
    movie->movie->file(file);
    movie->noautostart = noautostart;
    auto item = std::make_shared<cShowItem>();
    item->objects.append(movie);
    return item;
}

class Movies : public ::testing::Test, protected FakePresentationHosts {
protected:
    Movies() {
        screens.list = {{QStringLiteral("main"), QRect(0, 0, 640, 480)}};
        prefs::dialogShowBeenden = false;
        show->vorl->openCLStandardVorlage(4, QStringLiteral("Verdana"));
    }
    void begin(int item = 0) {
        pres->start(item, 0);
        ASSERT_NE(windows.output(), nullptr);
        pres->startSequence();
        ASSERT_NE(pres->grph, nullptr);
    }
    FakeMoviePlayer& player() { return windows.output()->player; }
    cSMovieFolie* movieOf(int item) {
        return static_cast<cSMovieFolie*>(show->items(item)->objects.first().get());
    }

    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
};

} // namespace

TEST_F(Movies, LoadedOncePerVisitAndStartedUnlessItWaits) {
    show->items_append(movieItem(QStringLiteral("/movies/a.mp4")));
    show->items_append(movieItem(QStringLiteral("/movies/b.mp4"), true));
    show->items_append(std::make_shared<cShowItem>());
    begin();
    EXPECT_EQ(player().movie, QStringLiteral("/movies/a.mp4"));
    EXPECT_EQ(player().loaded, QStringList{QStringLiteral("/movies/a.mp4")});
    EXPECT_TRUE(player().playing);
    EXPECT_TRUE(player().visible);

    // Redraws, a mode and back, a change of the item: the movie stays as it is.
    player().positionSeconds = 2.5;
    const QRect placed = player().bounds;
    pres->aktuaScreen();
    pres->drawModeActionHandler(1);
    pres->drawModeActionHandler(1);
    show->items(0)->aktuaChange();
    EXPECT_EQ(player().loaded.size(), 1);
    EXPECT_EQ(player().plays, 1);
    EXPECT_EQ(player().positionSeconds, 2.5);
    EXPECT_EQ(player().bounds, placed);

    // The next movie item loads its own movie, which waits at its start.
    pres->MoveSI(false);
    EXPECT_EQ(player().movie, QStringLiteral("/movies/b.mp4"));
    EXPECT_EQ(player().loaded,
              QStringList({QStringLiteral("/movies/a.mp4"), QStringLiteral("/movies/b.mp4")}));
    EXPECT_EQ(player().positionSeconds, 0);
    EXPECT_FALSE(player().playing);
    // Its end (the player stopping by itself) leaves the show where it is.
    player().playing = false;
    EXPECT_EQ(pres->siNr(), 1);

    // Back to the first: loaded anew from its start and playing.
    pres->MoveSI(true);
    EXPECT_EQ(player().movie, QStringLiteral("/movies/a.mp4"));
    EXPECT_EQ(player().loaded,
              QStringList({QStringLiteral("/movies/a.mp4"), QStringLiteral("/movies/b.mp4"),
                           QStringLiteral("/movies/a.mp4")}));
    EXPECT_EQ(player().positionSeconds, 0);
    EXPECT_TRUE(player().playing);

    pres->askClose(0);
    EXPECT_TRUE(player().movie.isEmpty());
    EXPECT_FALSE(player().playing);
}

TEST_F(Movies, ButtonsKeepThePositionWithinTheMovie) {
    struct Case {
        MovieControls::Button button;
        double from;
        double to;
        bool playing;
    };
    using B = MovieControls::Button;
    const Case cases[] = {
        {B::Start, 3.0, 0.0, false},   {B::Back, 3.0, 2.5, false},    {B::Back, 0.2, 0.0, false},
        {B::Forward, 3.0, 3.5, false}, {B::Forward, 4.8, 5.0, false}, {B::End, 1.0, 5.0, false},
        {B::Play, 1.0, 1.0, true},     {B::Pause, 1.0, 1.0, false},
    };
    FakeMoviePlayer p;
    p.length = 5.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        p.setMovie(QStringLiteral("/movies/a.mp4"));
        p.positionSeconds = c.from;
        p.playing = c.button == B::Pause;
        MovieControls::press(&p, c.button);
        EXPECT_DOUBLE_EQ(p.positionSeconds, c.to);
        EXPECT_EQ(p.playing, c.playing);

        // Without a movie every button does nothing.
        FakeMoviePlayer empty;
        empty.positionSeconds = c.from;
        MovieControls::press(&empty, c.button);
        EXPECT_DOUBLE_EQ(empty.positionSeconds, c.from);
        EXPECT_FALSE(empty.playing);
    }
    MovieControls::press(nullptr, B::Play);
}

TEST(MovieVolume, TheSliderShowsTheVolumeUpsideDown) {
    const std::pair<int, int> volumeToSlider[] = {{200, 55}, {255, 0}, {0, 255}};
    for (const auto& [volume, slider] : volumeToSlider)
        EXPECT_EQ(MovieControls::sliderForVolume(volume), slider) << volume;
    const std::pair<int, int> sliderToVolume[] = {{100, 155}, {0, 255}, {255, 0}};
    for (const auto& [slider, volume] : sliderToVolume)
        EXPECT_EQ(MovieControls::volumeForSlider(slider), volume) << slider;
}

TEST_F(Movies, ThePositionTextNamesTheMoviesLengthOnItsStep) {
    auto item = movieItem(QStringLiteral("/movies/a.mp4"));
    item->objects.append(std::make_shared<cSText>());
    show->items_append(item);
    show->items_append(movieItem(QStringLiteral("/movies/b.mp4")));
    EXPECT_EQ(MovieControls::positionText(pres.get()), QStringLiteral(" - "));
    begin(1);
    movieOf(1)->movieLen = QStringLiteral("0:00:05,00");
    player().length = 5.0;
    MovieControls::press(MovieControls::player(pres.get()), MovieControls::Button::End);
    EXPECT_EQ(MovieControls::positionText(pres.get()), QStringLiteral("0:00:05,00 (0:00:05,00)"));

    struct Case {
        int item;
        int rare;
        QString text;
    };
    const Case cases[] = {
        {1, 1, QStringLiteral("0:00:05,00")}, // the empty step after the movie
        {0, 1, QStringLiteral("0:00:05,00")}, // a text after the movie
        {-1, 0, QStringLiteral("0:00:05,00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item * 10 + c.rare);
        pres->updateSiNr(c.item);
        pres->setRareNr(c.rare);
        EXPECT_EQ(MovieControls::positionText(pres.get()), c.text);
    }
    pres->askClose(0);
    EXPECT_EQ(MovieControls::positionText(pres.get()), QStringLiteral(" - "));
}
