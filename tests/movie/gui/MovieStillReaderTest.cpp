#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "movie/gui/MovieStillReader.h"

// The first picture of a movie is read in the background and kept; a file that is no movie,
// whatever its name, is told apart; a file that changed is read again.
TEST(MovieStillReaderTest, ReadsTheFirstPictureOnceAndTellsNoMovieApart) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(5));
    const QString text = writeMovieFile(dir, "kein-film.mp4", "Dies ist kein Film.\n");
    ASSERT_FALSE(avi.isEmpty() || text.isEmpty());
    MovieStillReader reader;
    int read = 0;
    QImage picture;
    EXPECT_EQ(reader.firstPicture(avi, picture, [&] { ++read; }), MovieStills::State::Reading);
    EXPECT_TRUE(picture.isNull());
    EXPECT_SOON_WITHIN(read == 1, 20000);
    ASSERT_EQ(reader.firstPicture(avi, picture, {}), MovieStills::State::Ready);
    ASSERT_EQ(picture.size(), QSize(32, 24));
    // The generated movie's first picture is grey 40.
    EXPECT_EQ(QColor(picture.pixel(16, 12)), QColor(40, 40, 40));

    int refused = 0;
    EXPECT_EQ(reader.firstPicture(text, picture, [&] { ++refused; }), MovieStills::State::Reading);
    EXPECT_SOON_WITHIN(refused == 1, 20000);
    EXPECT_EQ(reader.firstPicture(text, picture, {}), MovieStills::State::NoMovie);

    // The file becomes a movie: read anew.
    ASSERT_FALSE(writeMovieFile(dir, "kein-film.mp4", makeAvi(3)).isEmpty());
    int again = 0;
    EXPECT_EQ(reader.firstPicture(text, picture, [&] { ++again; }), MovieStills::State::Reading);
    EXPECT_SOON_WITHIN(again == 1, 20000);
    EXPECT_EQ(reader.firstPicture(text, picture, {}), MovieStills::State::Ready);
    EXPECT_EQ(read, 1);
}
