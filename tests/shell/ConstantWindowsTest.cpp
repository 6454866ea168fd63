/*
 * Checks the Constant helpers that place windows on one or more screens, lighten a picture, copy a
 * file into a folder and open one editor per song. The placement tests pass invented screen lists
 * and rectangles as plain arguments and compare exact pixels, with a table of cases and usually an
 * extra call for an empty screen list. The copy tests share a fixture and look at the folders as
 * well as at the return codes. The editor test installs a recording host and works on the same
 * registry of open editors as FolieEdit.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "support/TestSupport.h"

namespace {

// Invented screen layouts.
const QList<QRect> sideBySide{QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1080)};
// The main screen is index 0. The other one covers x -1280 to -1 and y 100 to 1123, so negative
// positions are valid and the strip above y 100 is on no screen.
const QList<QRect> leftOfMain{QRect(0, 0, 1920, 1080), QRect(-1280, 100, 1280, 1024)};
const QList<QRect> single{QRect(0, 0, 1024, 768)};

TEST(ScreenPlacement, ScreenUnderAPoint) {
    struct Case {
        const QList<QRect>* screens;
        int x, y, expected;
    };
    // The far edges count as inside: with left 1440 and width 1920, x 3360 is still on screen 1
    // and 3361 on none. With leftOfMain, x 0 is therefore on both screens (-1280 + 1280 = 0) and
    // index 1 wins.
    const Case cases[] = {
        {&sideBySide, 1440, 100, 1}, // on the border: the higher index
        {&sideBySide, 1439, 100, 0},  {&sideBySide, 0, 0, 0},       {&sideBySide, -5, 100, -1},
        {&sideBySide, 3360, 1080, 1}, {&sideBySide, 3361, 100, -1}, {&sideBySide, 100, 901, -1},
        {&leftOfMain, -1280, 100, 1}, {&leftOfMain, -1, 99, -1},    {&leftOfMain, -1, 1124, 1},
        {&leftOfMain, 0, 500, 1},     {&single, 1024, 768, 0},      {&single, 512, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Constant::getCurrentScreen(*c.screens, c.x, c.y), c.expected)
            << c.x << "," << c.y;
    EXPECT_EQ(Constant::getCurrentScreen({}, 0, 0), -1);
}

TEST(ScreenPlacement, CentredOnTheParentsScreen) {
    struct Case {
        const QList<QRect>* screens;
        QRect window, parent;
        QPoint expected;
    };
    // The left is half of the spare width and the top a third of the spare height, rounded down
    // and added to the screen's corner: (1024 - 400) / 2 = 312 and (768 - 300) / 3 = 156. On the
    // left screen the top is 100 + 724 / 3 = 341. The window's own position plays no part while
    // there is a screen.
    const Case cases[] = {
        {&single, QRect(5, 5, 400, 300), QRect(10, 10, 800, 600), QPoint(312, 156)},
        {&single, QRect(5, 5, 401, 301), QRect(10, 10, 800, 600), QPoint(311, 155)},
        {&single, QRect(5, 5, 2000, 1000), QRect(10, 10, 800, 600), QPoint(0, 0)},
        {&sideBySide, QRect(0, 0, 400, 300), QRect(1500, 20, 800, 600), QPoint(2200, 260)},
        {&leftOfMain, QRect(0, 0, 400, 300), QRect(-900, 300, 50, 50), QPoint(-840, 341)},
        // A parent on no screen: the main screen.
        {&leftOfMain, QRect(0, 0, 400, 300), QRect(-900, 0, 50, 50), QPoint(760, 260)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Constant::centeredOnParentsScreen(*c.screens, c.window, c.parent), c.expected)
            << c.parent.x() << "," << c.parent.y();
    EXPECT_EQ(Constant::centeredOnParentsScreen({}, QRect(7, 8, 10, 10), QRect()), QPoint(7, 8));
}

// A dialog stands over the window that asked for it, on that window's screen, never partly off
// it; a second show window's dialog opens over the second show, not over the first.
TEST(ScreenPlacement, CentredOverTheWindowThatAsked) {
    struct Case {
        const char* what;
        const QList<QRect>* screens;
        QRect window, parent;
        QPoint expected;
    };
    // The window is centred over the parent, then pushed back onto the screen, whose top 30 px
    // stay free for the title bar. For the parent at y 700 the centre gives 700 + (180 - 300) / 2
    // = 640, but the bottom edge allows only 900 - 300 = 600. For the small parent at 0, 0 the
    // result -50, -100 becomes 0, 30.
    const Case cases[] = {
        {"over the parent", &sideBySide, QRect(0, 0, 400, 300), QRect(100, 100, 800, 600),
         QPoint(300, 250)},
        {"over a second window", &sideBySide, QRect(0, 0, 400, 300), QRect(600, 250, 600, 400),
         QPoint(700, 300)},
        {"kept on the parent's screen", &sideBySide, QRect(0, 0, 400, 300),
         QRect(1000, 700, 400, 180), QPoint(1000, 600)},
        {"title bar kept on screen", &single, QRect(0, 0, 400, 300), QRect(0, 0, 300, 100),
         QPoint(0, 30)},
        {"on the projector", &sideBySide, QRect(0, 0, 400, 300), QRect(2000, 200, 600, 400),
         QPoint(2100, 250)},
        {"parent on no screen: the main one", &leftOfMain, QRect(0, 0, 400, 300),
         QRect(-3000, 0, 100, 100), QPoint(0, 30)},
        {"larger than the screen: its corner", &single, QRect(0, 0, 2000, 1000),
         QRect(10, 10, 800, 600), QPoint(0, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Constant::centeredOverParent(*c.screens, c.window, c.parent, 30), c.expected)
            << c.what;
    EXPECT_EQ(Constant::centeredOverParent({}, QRect(0, 0, 10, 10), QRect(0, 0, 100, 100), 30),
              QPoint(45, 45));
}

// The windows of the start stand in the middle of the main screen, whatever screen lies beside
// it, their title bar on it.
TEST(ScreenPlacement, CentredOnTheMainScreen) {
    struct Case {
        const char* what;
        const QList<QRect>* screens;
        QRect window;
        int titleBar;
        QPoint expected;
    };
    // The title bar is centred together with the window, and the result is the corner below it: 30
    // + (768 - 300 - 30) / 2 = 249, against 234 without one. Halves are dropped, so (1440 - 577) /
    // 2 gives 431.
    const Case cases[] = {
        {"framed", &single, QRect(5, 5, 400, 300), 30, QPoint(312, 249)},
        {"frameless", &single, QRect(5, 5, 400, 300), 0, QPoint(312, 234)},
        {"the main screen, not the projector beside it", &sideBySide, QRect(0, 0, 577, 324), 0,
         QPoint(431, 288)},
        {"the main screen with a screen left of it", &leftOfMain, QRect(0, 0, 571, 328), 30,
         QPoint(674, 391)},
        {"larger than the screen: its corner", &single, QRect(0, 0, 2000, 1000), 30, QPoint(0, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Constant::centeredOnMainScreen(*c.screens, c.window, c.titleBar), c.expected)
            << c.what;
    EXPECT_EQ(Constant::centeredOnMainScreen({}, QRect(7, 8, 10, 10), 30), QPoint(7, 8));
}

TEST(ScreenPlacement, RememberedBounds) {
    const QRect created(50, 60, 500, 400);
    struct Case {
        const char* what;
        const QList<QRect>* screens;
        int left, top, width, height;
        bool resize;
        QRect expected;
    };
    // When the right corner is off the screen, a point 100 px right of and 10 px below the
    // remembered corner decides: 923 + 100 = 1023 and 757 + 10 = 767 are still on it, one pixel
    // more is not. Size is judged apart from place: with resize set, a window whose remembered
    // place is refused still gets the remembered width, and its height ends at the screen's
    // bottom, 768 - 60 = 708. A left or height of 0 leaves the created bounds whole.
    const Case cases[] = {
        {"nothing remembered (left 0)", &single, 0, 100, 300, 200, true, created},
        {"nothing remembered (height 0)", &single, 100, 100, 300, 0, true, created},
        {"fits", &single, 100, 100, 300, 200, true, QRect(100, 100, 300, 200)},
        {"fits, no resize", &single, 100, 100, 300, 200, false, QRect(100, 100, 500, 400)},
        {"right corner off, 100 px on", &single, 923, 757, 300, 5, false,
         QRect(923, 757, 500, 400)},
        {"right corner off, 100 px not on", &single, 924, 100, 300, 200, false, created},
        {"right corner off, 10 px not on", &single, 100, 758, 2000, 200, false, created},
        {"corner off every screen", &single, -300, 100, 300, 200, false, created},
        {"corner off, resize at the current place", &single, -300, 100, 300, 900, true,
         QRect(50, 60, 300, 708)},
        {"height cut at the bottom by 50", &single, 100, 100, 300, 718, true,
         QRect(100, 100, 300, 668)},
        {"width wider than the screen stays", &single, 100, 100, 3000, 200, true,
         QRect(100, 100, 3000, 200)},
        {"right corner on the second screen", &sideBySide, 1400, 100, 600, 300, true,
         QRect(1400, 100, 600, 300)},
        {"on the left screen", &leftOfMain, -1200, 200, 800, 2000, true,
         QRect(-1200, 200, 800, 924)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Constant::initialWindowBounds(*c.screens, created, c.left, c.top, c.width,
                                                c.height, c.resize),
                  c.expected)
            << c.what;
    // Resize falls back to the screen under the window's top-right corner 10 px down.
    const QRect offLeft(-100, 20, 300, 200);
    // The place at -500 is refused, so the window stays at -100, 20. Its top-left corner is on no
    // screen; the right corner finds the one that limits the height to 768 - 20 = 748.
    EXPECT_EQ(Constant::initialWindowBounds(single, offLeft, -500, 20, 250, 900, true),
              QRect(-100, 20, 250, 748));
}

// Remembered bounds land on the screens that exist now, title bar (30 px) included.
TEST(ScreenPlacement, RememberedBoundsAreClampedToTheScreensThatExist) {
    struct Case {
        const char* what;
        const QList<QRect>* screens;
        QRect bounds, expected;
    };
    // Windows are moved before they are shortened: past the right and bottom they go to 1024 - 300
    // = 724 and 768 - 200 = 568, and only one too tall is cut, to 768 - 30 = 738. The larger
    // overlap picks the screen: x 1400 to 1800 has 40 px on the first and 360 on the second, so
    // the left becomes 1440.
    const Case cases[] = {
        {"fully on screen stays", &single, {100, 100, 300, 200}, {100, 100, 300, 200}},
        {"title bar above the top", &single, {100, 0, 300, 200}, {100, 30, 300, 200}},
        {"past the right and bottom", &single, {900, 700, 300, 200}, {724, 568, 300, 200}},
        {"on a projector no longer there", &single, {1600, 200, 300, 200}, {724, 200, 300, 200}},
        {"taller than the screen", &single, {10, 40, 300, 2000}, {10, 30, 300, 738}},
        {"mostly on the second screen", &sideBySide, {1400, 10, 400, 300}, {1440, 30, 400, 300}},
        {"left of the main screen", &leftOfMain, {-2000, 300, 400, 300}, {-1280, 300, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Constant::clampedToScreens(*c.screens, c.bounds, 30), c.expected) << c.what;
    EXPECT_EQ(Constant::clampedToScreens({}, QRect(-5, -5, 10, 10), 30), QRect(-5, -5, 10, 10));

    // With the frame's lower border (6 px) the window's frame ends on the screen too: the
    // paste import (780 x 516) placed at y 283 on a laptop screen moves up, a window taller than
    // the screen keeps its title bar and its lower border on it.
    const QList<QRect> laptop{QRect(0, 0, 1280, 800)};
    // The usable bottom is 800 - 6 = 794, so the top can be at most 794 - 516 = 278.
    EXPECT_EQ(Constant::clampedToScreens(laptop, {250, 283, 780, 516}, 24, 6),
              QRect(250, 278, 780, 516));
    EXPECT_EQ(Constant::clampedToScreens(laptop, {250, 40, 780, 900}, 24, 6),
              QRect(250, 24, 780, 770));
}

// A new window never opens exactly over one of its kind: it steps down and right, and starts a
// new row at the screen's corner when the next step would leave the screen.
TEST(ScreenPlacement, NewWindowsCascade) {
    // A taken corner matters only when it equals the candidate. The search then goes on from the
    // next step of 24 px, whatever the order of the list: with 124 listed before 100 it still
    // reaches 148.
    const QRect at(100, 100, 300, 200);
    EXPECT_EQ(Constant::cascaded(single, at, {}, 24, 30), QPoint(100, 100));
    EXPECT_EQ(Constant::cascaded(single, at, {QPoint(50, 50)}, 24, 30), QPoint(100, 100));
    EXPECT_EQ(Constant::cascaded(single, at, {QPoint(100, 100)}, 24, 30), QPoint(124, 124));
    EXPECT_EQ(Constant::cascaded(single, at, {QPoint(124, 124), QPoint(100, 100)}, 24, 30),
              QPoint(148, 148));
    // At the bottom-right: the next row starts at the top-left, below the title bar.
    const QRect low(700, 550, 300, 200);
    // One step down would end at 574 + 200 = 774, past the bottom at 768, though 724 + 300 = 1024
    // still fits the width. The new row begins one step in from the usable corner: 0 + 24 and 30 +
    // 24.
    EXPECT_EQ(Constant::cascaded(single, low, {QPoint(700, 550)}, 24, 30), QPoint(24, 54));
}

TEST(LightenPicture, ComponentsMoveSixtyPercentTowardsWhite) {
    QImage source(4, 1, QImage::Format_ARGB32);
    // Each colour gains 60 percent of its distance to 255 and the fraction is dropped: 128 + 76.2
    // becomes 204, 254 + 0.6 stays 254, and 255 has nothing to gain, so it cannot overflow.
    source.setPixel(0, 0, qRgba(0, 0, 0, 255));
    source.setPixel(1, 0, qRgba(128, 254, 255, 255));
    source.setPixel(2, 0, qRgba(100, 100, 100, 255));
    source.setPixel(3, 0, qRgba(0, 0, 0, 0));
    const QImage light = Constant::lightenPicture(source);
    EXPECT_EQ(light.pixel(0, 0), qRgba(153, 153, 153, 255));
    EXPECT_EQ(light.pixel(1, 0), qRgba(204, 254, 255, 255));
    EXPECT_EQ(light.pixel(2, 0), qRgba(193, 193, 193, 255));
    EXPECT_EQ(qAlpha(light.pixel(3, 0)), 0);
    EXPECT_EQ(source.pixel(0, 0), qRgba(0, 0, 0, 255)) << "the source stays";
    EXPECT_EQ(light.depth(), 32);

    QImage mask(1, 1, QImage::Format_Grayscale8);
    mask.fill(0);
    EXPECT_EQ(qGray(Constant::lightenPicture(mask).pixel(0, 0)), 153);
    EXPECT_TRUE(Constant::lightenPicture(QImage()).isNull());
}

// Gives each test a source folder with one song, an empty target folder and a temporary folder of
// its own. TearDown adds two checks to each test: the temporary folder is still empty, and no name
// starting with a point is left in the target.
class FileCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(source.isValid() && target.isValid() && tmp.isValid());
        // Qt takes its temporary folder from TMPDIR on Unix, so a temporary file left there during
        // a test lands in tmp, where TearDown finds it. The three folders themselves were created
        // before this and are not affected.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        song = source.filePath("Lied.rare");
        TestSupport::writeFile(song, "neu");
    }
    void TearDown() override {
        EXPECT_TRUE(QDir(tmp.path()).isEmpty()) << "the shared temporary folder was used";
        // Nothing half-written is left in the target folder.
        for (const QString& name :
             QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << qPrintable(name);
        qunsetenv("TMPDIR");
    }
    QTemporaryDir source, target, tmp;
    QString song;
};

TEST_F(FileCopy, UnderItsOwnNameWhenFree) {
    QString copied;
    EXPECT_EQ(Constant::fileCopy(song, target.path(), copied), 2);
    EXPECT_EQ(copied, target.filePath("Lied.rare"));
    EXPECT_EQ(TestSupport::readFile(copied), "neu");
    EXPECT_EQ(QFileInfo(copied).lastModified(), QFileInfo(song).lastModified());
}

TEST_F(FileCopy, OntoAnExistingNameKeepsBothFiles) {
    TestSupport::writeFile(target.filePath("Lied.rare"), "alt");
    TestSupport::writeFile(target.filePath("0Lied.rare"), "alt0");
    QDir(target.path()).mkdir("1Lied.rare"); // any item takes a name
    QString copied;
    // The number goes in front of the name and counts up from 0. Lied.rare, 0Lied.rare and the
    // folder 1Lied.rare are taken, so 2Lied.rare is the first free name; 1 instead of 2 reports
    // the changed name.
    EXPECT_EQ(Constant::fileCopy(song, target.path(), copied), 1);
    EXPECT_EQ(copied, target.filePath("2Lied.rare"));
    EXPECT_EQ(TestSupport::readFile(copied), "neu");
    EXPECT_EQ(TestSupport::readFile(target.filePath("Lied.rare")), "alt");
    EXPECT_EQ(TestSupport::readFile(target.filePath("0Lied.rare")), "alt0");
}

TEST_F(FileCopy, EndsWhenEveryNameIsTaken) {
    TestSupport::writeFile(target.filePath("Lied.rare"), "alt");
    // The prefixes end at 100, so these 101 files together with Lied.rare leave no name to try.
    for (int n = 0; n <= 100; ++n)
        TestSupport::writeFile(target.filePath(QString::number(n) + "Lied.rare"), "x");
    QString copied = "unchanged";
    EXPECT_EQ(Constant::fileCopy(song, target.path(), copied), -5);
    EXPECT_EQ(copied, "unchanged");
    // QDir counts the entries . and .. too, hence the 2 beside the 102 files.
    EXPECT_EQ(QDir(target.path()).count(), 2u + 102u);
}

TEST_F(FileCopy, MissingFileOrFolderAndFailedCopy) {
    QString copied = "unchanged";
    EXPECT_EQ(Constant::fileCopy(source.filePath("fehlt.rare"), target.path(), copied), -10);
    EXPECT_EQ(Constant::fileCopy(song, target.filePath("fehlt"), copied), -10);
    EXPECT_EQ(Constant::fileCopy(song, song, copied), -10) << "the target is no folder";
    EXPECT_EQ(Constant::fileCopy(QString(), target.path(), copied), -10);
    // A folder cannot be read as a file.
    QDir(source.path()).mkdir("Ordner");
    // The folder exists, so it passes the check that answers -10; the failure comes from the copy
    // itself as -4.
    EXPECT_EQ(Constant::fileCopy(source.filePath("Ordner"), target.path(), copied), -4);
    EXPECT_EQ(copied, "unchanged");
}

// A document handed over from a shared folder may be swapped for a FIFO (the copy waited
// for a writer for good) or a link to /dev/zero (it wrote until the disk was full) after the
// caller looked at it.
TEST_F(FileCopy, OnlyARegularFileWithinTheBoundIsCopied) {
    const QString fifo = source.filePath("Rohr.rare");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = source.filePath("Null.rare");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    // The limit is the largest size in bytes that is still copied: three bytes fail with 2 and
    // pass with 3. The link to /dev/zero is refused even with the greatest limit, so its kind
    // decides, not a size.
    const struct Case {
        QString file;
        qint64 limit;
        int result;
    } cases[] = {
        {fifo, 100, -4}, {zero, 100, -4}, {zero, std::numeric_limits<qint64>::max(), -4},
        {song, 2, -4}, // "neu" is three bytes
        {song, 3, 2},
    };
    // All cases write to the same target name. The one that succeeds must stay last, because the
    // Kopie.rare it leaves would break the existence check of a failing case after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + std::to_string(c.limit));
        EXPECT_EQ(Constant::fileCopyAs(c.file, target.path(), "Kopie.rare", c.limit), c.result);
        EXPECT_EQ(QFileInfo::exists(target.filePath("Kopie.rare")), c.result > 0);
    }
}

TEST(FileExtension, FromTheLastPointOfTheName) {
    // A point in a folder name does not count, a name whose only point comes first is all
    // extension, and letter case is kept.
    const std::pair<QString, QString> cases[] = {
        {"/a/Lied.rare", ".rare"}, {"a.b.pptx", ".pptx"}, {".ppt", ".ppt"},
        {"Lied.RARE", ".RARE"},    {"/a.b/Lied", ""},     {"", ""},
    };
    for (const auto& [file, extension] : cases)
        EXPECT_EQ(Constant::getFileExtension(file), extension) << qPrintable(file);
}

// Records what FolieEdit asks for: shown collects the existing editors to bring up, opened the
// names that needed a new one.
class RecordingSongEditorHost : public SongEditorHost {
public:
    void showEditor(QObject* editor) override { shown.append(editor); }
    void openSongEditor(const QString& name) override {
        opened.append(name);
        auto* editor = new QObject(&owner);
        // This entry lets the next FolieEdit for the name find the editor; without it a second one
        // would be opened.
        Constant::fensterRareEdit().insert(name, editor);
    }
    QObject owner;
    QList<QObject*> shown;
    QStringList opened;
};

TEST(FolieEdit, OneEditorPerSong) {
    RecordingSongEditorHost host;
    SongEditorHost::Scope installed(host);
    // The second name differs only in letter case and must lead to the editor already there: two
    // names opened, one editor shown.
    Constant::FolieEdit("Morgenlied.rare");
    Constant::FolieEdit("morgenlied.rare");
    Constant::FolieEdit("Abendlied.rare");
    EXPECT_EQ(host.opened, QStringList({"Morgenlied.rare", "Abendlied.rare"}));
    ASSERT_EQ(host.shown.size(), 1);
    EXPECT_EQ(host.shown[0], Constant::fensterRareEdit().value("Morgenlied.rare").data());

    // A closed editor leaves a dead entry: a new one opens.
    delete Constant::fensterRareEdit().value("Abendlied.rare").data();
    Constant::FolieEdit("Abendlied.rare");
    EXPECT_EQ(host.opened.size(), 3);
    // The registry outlives this test, so its entries go before the host deletes the remaining
    // editors.
    Constant::fensterRareEdit().remove("Morgenlied.rare");
    Constant::fensterRareEdit().remove("Abendlied.rare");
}

} // namespace
