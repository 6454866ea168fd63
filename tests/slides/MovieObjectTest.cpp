/*
 * Checks how a movie object is written, read, copied and named, and how drawing it drives a
 * player. The fixture gives each test a temporary movie file, a content box and two fake windows,
 * one for the output and one for the preparation. A drawing test puts a window into the display of
 * a MovieSurface, calls draw, and then compares the painted picture and the fields and counters of
 * the fake player. Loading, refusal and late lengths are played through the fake's callbacks, so
 * the tests call these themselves after a draw.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "slides/FakeMediaHosts.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "support/DomParse.h"
#include "support/FakeDialogs.h"

namespace {

QImage blank() {
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The white picture with one area filled.
QImage blankWith(const QRect& area, const QColor& colour) {
    QImage image = blank();
    QPainter p(&image);
    p.fillRect(area, colour);
    return image;
}

// The content box (10, 20, 50, 40 per cent) at 4 x 3 pixels per per cent: where the movie
// plays, whatever the object's own box.
const QRect contentArea(40, 60, 200, 120);

// A display over a white picture.
struct MovieSurface {
    // Members are destroyed in reverse order, so the painter goes before the image it paints on.
    // Swapping the two would leave an active painter without its device.
    QImage image = blank();
    QPainter painter;
    cDisplay d;

    MovieSurface() {
        painter.begin(&image);
        // Both layers share one painter, so the picture shows whatever the object draws on either.
        d.background = d.foreground = &painter;
    }
    // Ends the painter while the image is copied and begins it again, so a test can look at the
    // picture between draws. Painter settings do not survive this, as begin resets them.
    QImage picture() {
        painter.end();
        QImage copy = image;
        painter.begin(&image);
        return copy;
    }
};

class MovieObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        showFile = dir.filePath(QStringLiteral("Abend.chsw"));
        movieFile = dir.filePath(QStringLiteral("Einzug.mp4"));
        QFile f(movieFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Five bytes that are no movie at all: the fake player accepts the file unless it is
        // listed as unplayable.
        f.write("movie");
        content->x = 10;
        content->y = 20;
        content->realwidth = 50;
        content->realheight = 40;
    }

    // A movie object on the heap, as shows hold them, with the test's movie file.
    std::shared_ptr<cSMovieFolie> movieObject() {
        // The object's own box differs from the content box, so a movie placed by the wrong one
        // would show up in the player's bounds.
        auto m = std::make_shared<cSMovieFolie>();
        m->movie = std::make_shared<csFileItem>();
        m->movie->file(movieFile);
        m->x = 1;
        m->y = 2;
        m->realwidth = 10;
        m->realheight = 20;
        return m;
    }

    // A new fixture is made for each test, so the file is fresh and the players' counters start
    // from their initial values.
    QTemporaryDir dir;
    QString showFile;
    QString movieFile;
    std::shared_ptr<cSVorlContent> content = std::make_shared<cSVorlContent>();
    FakeMovieWindow output;
    FakeMovieWindow preparation;
};

TEST_F(MovieObjectTest, NewObjectWritesEveryValueAndTheBaseBlock) {
    cSMovieFolie m;
    EXPECT_EQ(m.gibAnzahlFolien(), 0);
    EXPECT_TRUE(m.gibName().isEmpty());
    // The object has no file item yet, so no csfileitem block is written. The base part is
    // compared with what a plain cSObject saves, which checks its place in the block and leaves
    // its contents to other tests.
    EXPECT_EQ(
        m.save(showFile),
        QStringLiteral("<csmovie>\n<autocontinue>0</autocontinue>\n<controller>0</controller>\n"
                       "<looping>0</looping>\n<palindrome>0</palindrome>\n"
                       "<dontscale>0</dontscale>\n<noautostart>0</noautostart>\n"
                       "<shellskript></shellskript>\n") +
            cSObject().save(showFile) + QStringLiteral("</csmovie>\n"));
}

TEST_F(MovieObjectTest, BlockRoundTripsWithFileBaseAndKeptElements) {
    auto m = movieObject();
    m->autocontinue = true;
    m->controller = -3;
    m->looping = true;
    m->palindrome = true;
    m->dontscale = true;
    m->noautostart = true;
    m->shellskript = QStringLiteral("afplay \"gong.aiff\"");
    m->itemname = QStringLiteral("Einzug der Kinder");
    // An element the reader does not know. It has to come out after the base block and before the
    // closing tag.
    m->xmladd << QStringLiteral("<zukunft a=\"1\">x</zukunft>");
    const QString block = m->save(showFile);
    EXPECT_TRUE(block.contains(QStringLiteral("<controller>-3</controller>\n")));
    EXPECT_TRUE(block.contains(QStringLiteral("</csfileitem>\n<csobject>\n")));
    EXPECT_TRUE(
        block.endsWith(QStringLiteral("</csobject>\n<zukunft a=\"1\">x</zukunft>\n</csmovie>\n")));

    QDomDocument doc;
    QDomElement node = parse(doc, block);
    cSMovieFolie back;
    back.open(node, showFile);
    // The reader takes out the elements it has dealt with, so nothing may be left under the node.
    EXPECT_FALSE(node.hasChildNodes());
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_TRUE(back.autocontinue && back.looping && back.palindrome && back.dontscale &&
                back.noautostart);
    EXPECT_EQ(back.controller, -3);
    EXPECT_EQ(back.shellskript, m->shellskript);
    EXPECT_EQ(back.itemname, m->itemname);
    EXPECT_EQ(back.realheight, 20);
    ASSERT_TRUE(back.movie);
    EXPECT_EQ(back.movie->file(), movieFile);
    // Saving what was read must give the same text, which also shows that the unknown element was
    // kept.
    EXPECT_EQ(back.save(showFile), block);
}

TEST_F(MovieObjectTest, ReaderTakesFlagsNumbersAndTheLastFileItem) {
    struct Case {
        const char* looping;
        bool before;
        bool expected;
    };
    // 1 sets the flag and 0 clears it. Text that is no number clears it too, while an empty
    // element leaves the value as it was.
    for (const Case c : {Case{"1", false, true}, Case{"0", true, false}, Case{"yes", true, false},
                         Case{"", true, true}}) {
        cSMovieFolie m;
        m.looping = c.before;
        QDomDocument doc;
        m.open(parse(doc, QStringLiteral("<csmovie><looping>%1</looping></csmovie>")
                              .arg(QLatin1String(c.looping))),
               showFile);
        EXPECT_EQ(m.looping, c.expected) << c.looping;
    }

    const QString second = dir.filePath(QStringLiteral("Auszug.mov"));
    // Opening for writing creates the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(second).open(QIODevice::WriteOnly);
    csFileItem a, b;
    a.file(movieFile);
    b.file(second);
    QDomDocument doc;
    cSMovieFolie m;
    // Of two file items the later one wins, and a number is read as far as it goes and cut to an
    // integer: 7.9x gives 7.
    m.open(parse(doc, QStringLiteral("<csmovie><controller>7.9x</controller>") + a.save(showFile) +
                          b.save(showFile) + QStringLiteral("</csmovie>")),
           showFile);
    EXPECT_EQ(m.controller, 7);
    QDomDocument huge;
    // A number beyond 32 bits is held at the largest qint32. This second block has no file item,
    // so the movie from the first one must still be there afterwards.
    m.open(parse(huge, QStringLiteral("<csmovie><controller>99999999999</controller></csmovie>")),
           showFile);
    EXPECT_EQ(m.controller, std::numeric_limits<qint32>::max());
    ASSERT_TRUE(m.movie);
    EXPECT_EQ(m.movie->file(), second);

    QDomDocument other;
    // An element of another name is neither applied nor emptied, even though it contains a flag
    // the object knows.
    QDomElement wrong =
        parse(other, QStringLiteral("<csfileitem><looping>1</looping></csfileitem>"));
    cSMovieFolie untouched;
    untouched.open(wrong, showFile);
    EXPECT_TRUE(wrong.hasChildNodes());
    EXPECT_FALSE(untouched.looping);
}

TEST_F(MovieObjectTest, NameComesFromItemnameThenFile) {
    auto m = movieObject();
    EXPECT_EQ(m->gibName(), QStringLiteral("Einzug.mp4"));
    m->itemname = QStringLiteral("Einzug");
    EXPECT_EQ(m->gibName(), QStringLiteral("Einzug"));
    EXPECT_EQ(m->gibAnzahlFolien(), 1);
}

// The copy starts with MovieID 0 and no length, so it counts as a movie not drawn yet. noautostart
// is also left at its default, unlike looping, palindrome and controller.
TEST_F(MovieObjectTest, CopyLeavesRunTimeStateAndKeptElementsBehind) {
    auto m = movieObject();
    m->noautostart = true;
    m->looping = true;
    m->palindrome = true;
    m->controller = 4;
    m->shellskript = QStringLiteral("x");
    m->itemname = QStringLiteral("Film");
    m->xmladd << QStringLiteral("<a/>");
    m->MovieID = 77;
    m->movieLen = QStringLiteral("0:00:01,00");
    const auto copy = std::dynamic_pointer_cast<cSMovieFolie>(m->copy());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->noautostart);
    EXPECT_EQ(copy->MovieID, 0);
    EXPECT_TRUE(copy->movieLen.isEmpty());
    EXPECT_TRUE(copy->xmladd.isEmpty());
    EXPECT_TRUE(copy->looping && copy->palindrome);
    EXPECT_EQ(copy->controller, 4);
    EXPECT_EQ(copy->shellskript, QStringLiteral("x"));
    EXPECT_EQ(copy->itemname, QStringLiteral("Film"));
    EXPECT_EQ(copy->realheight, 20);
    ASSERT_TRUE(copy->movie);
    // The file item is a separate object with the same path, so giving one movie another file does
    // not change the other.
    EXPECT_NE(copy->movie, m->movie);
    EXPECT_EQ(copy->movie->file(), movieFile);
}

TEST_F(MovieObjectTest, TitleBoxGetsTheNameAlsoInPreviews) {
    auto m = movieObject();
    auto title = std::make_shared<cSTitle>();
    title->realwidth = 100;
    title->realheight = 100;
    title->size = 80;
    title->font = QStringLiteral("DejaVu Sans");
    MovieSurface s;
    s.d.isPreview = true;
    EXPECT_TRUE(m->draw(s.d, 4, 3, title.get(), 0, nullptr));
    // The expected picture is made by the title box itself with the file's name, so the comparison
    // does not depend on how text is rendered.
    MovieSurface expected;
    title->draw(expected.d, 4, 3, QStringLiteral("Einzug.mp4"));
    EXPECT_EQ(s.picture(), expected.picture());
    // Without this check, two pictures on which nothing was drawn would pass as equal.
    EXPECT_NE(s.picture(), blank());
    EXPECT_EQ(m->MovieID, 0);
}

// Each call is turned away for one reason: the preview flag, a box that is not the content box, or
// a step after the object's first. None may reach the player or paint anything.
TEST_F(MovieObjectTest, PreviewsOtherBoxesAndLaterStepsLeaveThePlayerAlone) {
    auto m = movieObject();
    MovieSurface s;
    s.d.win = &output;
    s.d.isPreview = true;
    EXPECT_FALSE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_FALSE(m->drawPreview(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_EQ(m->MovieID, 0);
    s.d.isPreview = false;
    cSVorlContent* none = nullptr;
    EXPECT_FALSE(m->draw(s.d, 4, 3, none, 0, nullptr));
    cSObject copyright; // any other box
    EXPECT_FALSE(m->draw(s.d, 4, 3, &copyright, 0, nullptr));
    cShowDrawParams params;
    // The object's first step is 2 here, so step 3 is its second, and a movie has only one.
    params.stp = 2;
    EXPECT_FALSE(m->draw(s.d, 4, 3, content.get(), 3, &params));
    EXPECT_EQ(output.player.loads, 0);
    EXPECT_EQ(s.picture(), blank());
}

TEST_F(MovieObjectTest, BlueBoxWithoutPlayerOrPlayableMovie) {
    const QImage expected = blankWith(contentArea, QColor(0, 0, 255));
    {
        auto m = movieObject();
        MovieSurface s; // a display of no window
        EXPECT_FALSE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
        EXPECT_EQ(s.picture(), expected);
        // The id is given out even when there is no window to play in.
        EXPECT_NE(m->MovieID, 0);
    }
    {
        auto m = movieObject();
        output.player.unplayable << movieFile;
        // Stands for a movie the player already holds. An unplayable file must leave it in place,
        // so the id is still 5 afterwards and nothing is loaded.
        output.player.movieID = 5;
        MovieSurface s;
        s.d.win = &output;
        EXPECT_FALSE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
        EXPECT_EQ(s.picture(), expected);
        EXPECT_EQ(output.player.movieID, 5);
        EXPECT_EQ(output.player.loads, 0);
    }
    {
        auto m = movieObject();
        m->movie->file(QString()); // the file was not found when the show was read
        m->movie->thefile.clear();
        // A movie whose file is missing still counts as one step, and that step shows the blue
        // box.
        EXPECT_EQ(m->gibAnzahlFolien(), 1);
        MovieSurface s;
        s.d.win = &output;
        EXPECT_FALSE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
        EXPECT_EQ(s.picture(), expected);
    }
}

// The player refuses the file after loading has begun: from then on the object draws its blue
// box and leaves the player alone, until the file changes.
TEST_F(MovieObjectTest, ARefusedFileGetsTheBlueBoxUntilItChanges) {
    const QImage expected = blankWith(contentArea, QColor(0, 0, 255));
    auto m = movieObject();
    MovieSurface s;
    s.d.win = &output;
    FakeMoviePlayer& p = output.player;
    // The first draw succeeds because the player takes the file. The refusal comes only later,
    // through the callback that this draw has set.
    EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    ASSERT_TRUE(p.cannotPlay);
    p.refuse();
    // Two redraws, because the refusal has to last: loads stays at 1, so the file is not tried
    // again on either of them.
    for (int redraw = 0; redraw < 2; ++redraw) {
        EXPECT_FALSE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
        EXPECT_EQ(s.picture(), expected);
        EXPECT_EQ(p.loads, 1);
        EXPECT_EQ(p.movieID, 0);
        EXPECT_FALSE(p.visible);
    }
    // Another object of the same file has not been refused yet.
    auto other = movieObject();
    // The refusal belongs to the object and not to the path, so the same file is loaded once more
    // for this one.
    EXPECT_TRUE(other->draw(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_EQ(p.loads, 2);
    output.player.cleanup();

    // A refusal that arrives after the object is gone changes nothing.
    {
        // The object dies at the end of this block while the player still has its callback. The
        // refuse call after it must not reach into the freed object.
        auto gone = movieObject();
        EXPECT_TRUE(gone->draw(s.d, 4, 3, content.get(), 0, nullptr));
    }
    p.refuse();

    // The file replaced by another one is tried again.
    QFile f(movieFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sixteen bytes in place of five, so the file differs in size even if its time stamp does not
    // change.
    f.write("a real movie now");
    // Closing writes the buffered bytes out, so the draw below meets the new file.
    f.close();
    // Taken afresh, since the draws and the clean-up before have already moved the counter.
    const int loads = p.loads;
    EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_EQ(p.loads, loads + 1);
    EXPECT_EQ(p.movieID, m->MovieID);
}

TEST_F(MovieObjectTest, OutputLoadsOncePlacesAndPlays) {
    auto m = movieObject();
    m->looping = true;
    m->controller = 3;
    output.player.length = 83.5;
    output.player.type = 1;
    MovieSurface s;
    s.d.win = &output;
    EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    // A reference to the live player and not a snapshot: the checks further down see the state
    // after each later call.
    const FakeMoviePlayer& p = output.player;
    EXPECT_EQ(p.movie, movieFile);
    EXPECT_EQ(p.movieID, m->MovieID);
    EXPECT_TRUE(p.looping);
    EXPECT_EQ(p.controller, 3);
    EXPECT_EQ(p.positionSeconds, 0);
    // From the content box at 4 x 3 pixels per per cent: 10 * 4 = 40, 20 * 3 = 60, 50 * 4 = 200
    // and 40 * 3 = 120. Type 1 adds 16 pixels of controller bar below.
    EXPECT_EQ(p.bounds, QRect(40, 60, 200, 120 + 16));
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.plays, 1);
    // 83.5 seconds are one minute, 23 seconds and a half, and the half is written as 30, so the
    // last part counts sixtieths.
    EXPECT_EQ(m->movieLen, QStringLiteral("0:01:23,30"));
    // Under the player (its controller bar included) the picture is black.
    EXPECT_EQ(s.picture(), blankWith(QRect(40, 60, 200, 136), Qt::black));

    // Redraws of the output leave the running movie alone.
    output.player.positionSeconds = 12;
    // The bounds are emptied by hand, so any placing during the redraw would be seen, above all at
    // the doubled scale.
    output.player.bounds = QRect();
    EXPECT_TRUE(m->draw(s.d, 8, 6, content.get(), 0, nullptr));
    EXPECT_EQ(p.loads, 1);
    EXPECT_EQ(p.plays, 1);
    EXPECT_EQ(p.positionSeconds, 12);
    EXPECT_EQ(p.bounds, QRect());

    // After the item's clean-up the next draw starts again from the beginning.
    output.player.cleanup();
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(p.movieID, 0);
    EXPECT_TRUE(p.movie.isEmpty());
    EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    // The player's clean-up counts as a load in the fake, hence three for two real ones.
    EXPECT_EQ(p.loads, 3); // emptied once, loaded twice
    EXPECT_EQ(p.positionSeconds, 0);
    EXPECT_EQ(p.plays, 2);
}

TEST_F(MovieObjectTest, NoAutostartAndPlayerTypeKeepTheirHandsOff) {
    auto m = movieObject();
    m->noautostart = true;
    m->controller = 3;
    MovieSurface s;
    s.d.win = &output;
    EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_EQ(output.player.plays, 0);
    EXPECT_TRUE(output.player.visible);
    // The player's type is left at its default here, so the object's controller value of 3 is not
    // passed on.
    EXPECT_EQ(output.player.controller, 0);
    // The dash stands for a length the player has not reported.
    EXPECT_EQ(m->movieLen, QStringLiteral("-"));
}

TEST_F(MovieObjectTest, LengthArrivesLaterFromThePlayer) {
    auto m = movieObject();
    MovieSurface s;
    s.d.win = &output;
    EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_EQ(m->movieLen, QStringLiteral("-"));
    ASSERT_TRUE(output.player.lengthKnown);
    // Called as the player would once it knows the length. The object then updates its text
    // without another draw.
    output.player.lengthKnown(83.5);
    EXPECT_EQ(m->movieLen, QStringLiteral("0:01:23,30"));
    // A length for a movie the player no longer holds changes nothing.
    output.player.movieID = 0;
    // The player's id no longer matches the object's, so these 3 seconds must not replace the
    // length already stored.
    output.player.lengthKnown(3);
    EXPECT_EQ(m->movieLen, QStringLiteral("0:01:23,30"));
}

TEST_F(MovieObjectTest, PreparationWindowFollowsTheCanvasAndNeverPlays) {
    auto m = movieObject();
    m->controller = 3;
    preparation.player.type = 1;
    // The canvas lies at this offset in the window and is added to the box: 100 + 40 = 140 and 50
    // + 60 = 110.
    preparation.origin = QPoint(100, 50);
    MovieSurface s;
    s.d.winVorb = &preparation;
    EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
    const FakeMoviePlayer& p = preparation.player;
    // The preparation window gets controller 2 although the object asks for 3.
    EXPECT_EQ(p.controller, 2);
    EXPECT_EQ(p.bounds, QRect(140, 110, 200, 136));
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.plays, 0);

    preparation.origin = QPoint(0, 0);
    EXPECT_TRUE(m->draw(s.d, 2, 2, content.get(), 0, nullptr));
    // At 2 x 2 pixels per per cent the box is 20, 40, 100, 80, and the bar keeps its 16 pixels: 80
    // + 16 = 96.
    EXPECT_EQ(p.bounds, QRect(20, 40, 100, 96));
    // Unlike the output, this window follows each new scale or offset, but moving the player must
    // not load the movie again.
    EXPECT_EQ(p.loads, 1);
}

// Only a player with a controller bar stands taller than the content box; ours has none and
// ends at the box's lower edge, in both windows.
TEST_F(MovieObjectTest, ThePlayersRoomIsTheBoxPlusItsControllerBar) {
    const struct {
        qint32 type;
        bool preparation;
        QRect bounds;
    } cases[] = {{0, false, QRect(40, 60, 200, 120)},
                 {1, false, QRect(40, 60, 200, 136)},
                 {0, true, QRect(40, 60, 200, 120)},
                 {1, true, QRect(40, 60, 200, 136)}};
    for (const auto& c : cases) {
        // Names the failing row by one number: 11 is the player with a bar in the preparation
        // window.
        SCOPED_TRACE(c.type * 10 + c.preparation);
        // Each row has its own window, so no movie or bounds are left over from the row before.
        FakeMovieWindow window;
        window.player.type = c.type;
        auto m = movieObject();
        MovieSurface s;
        (c.preparation ? s.d.winVorb : s.d.win) = &window;
        EXPECT_TRUE(m->draw(s.d, 4, 3, content.get(), 0, nullptr));
        EXPECT_EQ(window.player.bounds, c.bounds);
        // The black area has to match the player's bounds exactly, bar included, and leave the
        // picture below it white.
        EXPECT_EQ(s.picture(), blankWith(c.bounds, Qt::black));
    }
}

TEST_F(MovieObjectTest, MoviesDrawnInOneTickGetTheirOwnIds) {
    auto first = movieObject();
    auto second = movieObject();
    const QString other = dir.filePath(QStringLiteral("Zweiter.mp4"));
    QFile(other).open(QIODevice::WriteOnly);
    second->movie->file(other);
    MovieSurface s;
    s.d.win = &output;
    EXPECT_TRUE(first->draw(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_TRUE(second->draw(s.d, 4, 3, content.get(), 0, nullptr));
    // The player holds a single id, so two movies with the same one could not be told apart by it.
    EXPECT_NE(first->MovieID, second->MovieID);
    EXPECT_NE(first->MovieID, 0);
    EXPECT_EQ(output.player.movie, other);
    EXPECT_EQ(output.player.loads, 2);
    // The id stays for the object's lifetime.
    const qint32 id = first->MovieID;
    // The player has meanwhile gone to the second movie, so this draw has to take it back, under
    // the id the object already had.
    EXPECT_TRUE(first->draw(s.d, 4, 3, content.get(), 0, nullptr));
    EXPECT_EQ(first->MovieID, id);
    EXPECT_EQ(output.player.movie, movieFile);
}

} // namespace
