// The control window's preview of the output drawn without the window: the placeholder, the
// live copy, the current rare rendered for "Vorschaubild" in its red frame, the marks of the
// draw modes and the freeze; the preview type from the preference; the keyboard help.

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/ControlPreview.h"
#include "presentation/PresentationFakes.h"
#include "slides/cSText.h"
#include "slides/csBackground.h"

namespace {

const QSize canvas(409, 306);
const QColor red(255, 0, 0);
const QColor white(255, 255, 255);
const QColor green(0, 160, 0);
const QColor blue(0, 0, 200);

cShowItemPtr colouredItem(const QColor& colour) {
    auto item = std::make_shared<cShowItem>();
    // A foil without text: the background alone fills the picture.
    item->objects.append(std::make_shared<cSText>());
    item->background = std::make_shared<csBackground>();
    item->background->c = colour;
    return item;
}

// Close enough for a picture that went through 16 bits per pixel and a scaling.
bool near(const QColor& a, const QColor& b) {
    // Each channel may be off by 10. In a 5-6-5 picture, for instance, blue 200 is kept as level
    // 25 of 31 and comes back as 206. Frame and mark pixels are compared exactly instead.
    return std::abs(a.red() - b.red()) <= 10 && std::abs(a.green() - b.green()) <= 10 &&
           std::abs(a.blue() - b.blue()) <= 10;
}

std::string describe(const QColor& c) {
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// The fake hosts are a base class, so they exist before pres and outlive it. The member show is
// declared before pres because pres is initialised from it.
class Preview : public ::testing::Test, protected FakePresentationHosts {
protected:
    Preview() {
        // A single 4:3 screen gives the output its size. Item 0 is green and item 1 blue, so one
        // pixel tells which item was drawn.
        screens.list = {{QStringLiteral("main"), QRect(0, 0, 640, 480)}};
        prefs::dialogShowBeenden = false;
        show->items_append(colouredItem(green));
        show->items_append(colouredItem(blue));
    }
    void begin() {
        // start() opens the output window, but there is no picture until startSequence(). A test
        // that wants the state in between calls start() itself. The helper has to return void for
        // the ASSERT macros.
        pres->start(0, 0);
        ASSERT_NE(windows.output(), nullptr);
        pres->startSequence();
        ASSERT_NE(pres->grph, nullptr);
    }
    QImage paint(int type, bool initialized = true) {
        QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
        // Magenta is none of the expected colours, so a pixel that paint() leaves untouched fails
        // a comparison with one of them.
        image.fill(Qt::magenta);
        QPainter g(&image);
        preview.paint(g, canvas, initialized, pres.get(), type);
        return image;
    }

    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
    ControlPreview preview;
};

} // namespace

TEST_F(Preview, BlueWithTheLogoUntilBoundAndUntilTheFirstPicture) {
    auto expectPlaceholder = [](const QImage& image) {
        EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 255));
        EXPECT_EQ(image.pixelColor(canvas.width() - 2, canvas.height() - 2), QColor(0, 0, 255));
        // The logo covers the middle.
        bool logo = false;
        // Samples every fourth pixel of a 127 by 126 area around the middle; one pixel that is not
        // the placeholder blue is enough.
        for (int y = 90; y < 216 && !logo; y += 4)
            for (int x = 141; x < 268 && !logo; x += 4)
                logo = image.pixelColor(x, y) != QColor(0, 0, 255);
        EXPECT_TRUE(logo);
    };
    {
        SCOPED_TRACE("no presentation");
        expectPlaceholder(paint(ControlPreview::LiveImage, false));
    }
    pres->start(0, 0);
    {
        SCOPED_TRACE("bound, no output picture yet");
        expectPlaceholder(paint(ControlPreview::LiveImage));
    }
    // From here there is a picture, yet the next paint passes initialized as false, and that alone
    // brings the placeholder back.
    pres->startSequence();
    {
        SCOPED_TRACE("not yet bound");
        expectPlaceholder(paint(ControlPreview::PreviewImage, false));
    }
    EXPECT_TRUE(near(paint(ControlPreview::LiveImage).pixelColor(204, 153), green));
}

TEST_F(Preview, ModesFramesAndMarks) {
    struct Case {
        const char* name;
        QList<int> modes; // drawModeActionHandler in order
        bool stepOn;      // then one item on (the frozen output stays)
        int type;
        QColor picture; // in the middle of the canvas
        // In these cases only the preview is framed, and only while the output shows something
        // else, such as black or a frozen picture.
        bool framed;
        bool modeMark;
        bool freezeMark;
    };
    // Mode 1 is black, 2 white and 4 freeze. Black sent twice is off again, which leaves the
    // preview without frame and mark. Freezing and then stepping on separates the two types: the
    // live copy keeps green, item 0, while the preview is blue, item 1.
    const Case cases[] = {
        {"normal, live", {}, false, ControlPreview::LiveImage, green, false, false, false},
        {"normal, preview", {}, false, ControlPreview::PreviewImage, green, false, false, false},
        {"black, live", {1}, false, ControlPreview::LiveImage, Qt::black, false, true, false},
        {"black, preview", {1}, false, ControlPreview::PreviewImage, green, true, true, false},
        {"white, live", {2}, false, ControlPreview::LiveImage, white, false, true, false},
        {"frozen, live", {4}, true, ControlPreview::LiveImage, green, false, false, true},
        {"frozen, preview", {4}, true, ControlPreview::PreviewImage, blue, true, false, true},
        {"white frozen, live", {2, 4}, false, ControlPreview::LiveImage, white, false, true, true},
        {"white frozen, preview",
         {2, 4},
         true,
         ControlPreview::PreviewImage,
         blue,
         true,
         true,
         true},
        {"black twice, preview",
         {1, 1},
         false,
         ControlPreview::PreviewImage,
         green,
         false,
         false,
         false},
    };
    begin();
    const int w = canvas.width();
    const int h = canvas.height();
    // The 4:3 output stands in the canvas without its last column.
    const QRect area = ControlPreview::pictureArea(canvas, pres->currentPict.size());
    ASSERT_EQ(area, QRect(0, 0, 408, 306));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one running presentation. Mode and freeze are cleared before goToSi(),
        // since a frozen output would not take up item 0 again.
        pres->grph->drawMode = 0;
        pres->grph->isfreeze = false;
        pres->goToSi(0, -1, false);
        for (int mode : c.modes)
            pres->drawModeActionHandler(mode);
        if (c.stepOn)
            pres->MoveSI(false);
        const QImage image = paint(c.type);

        EXPECT_TRUE(near(image.pixelColor(w / 2, h / 2), c.picture))
            << describe(image.pixelColor(w / 2, h / 2));
        // The frame follows the picture, not the canvas: its right edge is at area.right(), 407,
        // while the last canvas column is 408. A framed case needs red at all of these points, an
        // unframed one at none.
        for (const QPoint& edge :
             {QPoint(0, h / 2), QPoint(1, h / 3), QPoint(area.right(), h / 2),
              QPoint(area.right() - 1, h / 4), QPoint(w / 2, 1), QPoint(w / 3, h - 1)})
            EXPECT_EQ(image.pixelColor(edge) == red, c.framed) << edge.x() << "," << edge.y();
        EXPECT_NE(image.pixelColor(3, h / 2), red);

        // A mark: a red ring of 3 pixels around a white disc, its square's corner at
        // (W - 75, H - 75), the freeze mark 60 pixels higher when both show.
        auto markAt = [&image](QPoint corner) {
            return image.pixelColor(corner + QPoint(27, 1)) == red &&
                   image.pixelColor(corner + QPoint(27, 5)) == white;
        };
        const QPoint low(w - 75, h - 75);
        const QPoint high(w - 75, h - 135);
        // A single mark takes the low place, (334, 231) here, whichever it is. With both, the mode
        // mark stays low and the freeze mark moves up to (334, 171).
        EXPECT_EQ(markAt(low), c.modeMark || c.freezeMark);
        EXPECT_EQ(markAt(high), c.modeMark && c.freezeMark);
        EXPECT_EQ(ControlPreview::freezeMark(canvas, c.modeMark), c.modeMark ? high : low);
    }
}

TEST_F(Preview, RendersAtTheOutputsSizeAfterTheOutputMoved) {
    begin();
    pres->drawModeActionHandler(1);
    // The returned image is not needed: painting fills previewPict and previewGrph, which are
    // checked next. The picture has the output's size, not the canvas's, and is scaled only when
    // drawn.
    paint(ControlPreview::PreviewImage);
    EXPECT_EQ(preview.previewPict.size(), QSize(640, 480));
    EXPECT_EQ(preview.previewPict.depth(), 16);
    ASSERT_TRUE(preview.previewGrph);
    EXPECT_TRUE(preview.previewGrph->isPreview);
    // The preview draws with a graphics object of its own, in normal mode although the output is
    // black.
    EXPECT_EQ(preview.previewGrph->drawMode, 0);

    windows.output()->bounds = QRect(0, 0, 1024, 768);
    // Passes on the new bounds; the next paint() must then renew the preview picture rather than
    // reuse the one of 640 by 480.
    pres->outputResized();
    const QImage image = paint(ControlPreview::PreviewImage);
    EXPECT_EQ(preview.previewPict.size(), QSize(1024, 768));
    EXPECT_TRUE(near(image.pixelColor(canvas.width() / 2, canvas.height() / 2), green));
    // The output itself stays black.
    EXPECT_EQ(windows.output()->shown.pixelColor(512, 384), QColor(Qt::black));
}

// The output keeps its proportions in the canvas: a wide projector gets black bars above and
// below, a narrow one beside it.
TEST(PreviewArea, LetterboxedInTheOutputsProportions) {
    struct Case {
        QSize canvas, picture;
        QRect area;
    };
    // The tighter direction fills the canvas; the other is cut to whole pixels and centred. 1920
    // by 1080 gives 400 * 1080 / 1920 = 225 rows, starting at (300 - 225) / 2 = 37. 1080 by 1920
    // gives 168.75, so 168 columns, starting at 116. An empty picture size yields the whole
    // canvas.
    const Case cases[] = {
        {{400, 300}, {1920, 1080}, {0, 37, 400, 225}},
        {{400, 300}, {1024, 768}, {0, 0, 400, 300}},
        {{400, 300}, {1080, 1920}, {116, 0, 168, 300}},
        {{400, 300}, {0, 0}, {0, 0, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlPreview::pictureArea(c.canvas, c.picture), c.area) << c.picture.width();
}

TEST_F(Preview, AWideOutputIsNotSqueezed) {
    screens.list = {{QStringLiteral("main"), QRect(0, 0, 1920, 1080)}};
    begin();
    const QImage image = paint(ControlPreview::LiveImage);
    const QRect area = ControlPreview::pictureArea(canvas, pres->currentPict.size());
    EXPECT_EQ(area.width(), canvas.width());
    // 409 * 1080 / 1920 gives 230 rows, which leaves a bar of 38 above the picture and one below.
    EXPECT_LT(area.height(), canvas.height() - 60);
    EXPECT_EQ(image.pixelColor(canvas.width() / 2, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(canvas.width() / 2, canvas.height() - 3), QColor(Qt::black));
    EXPECT_TRUE(near(image.pixelColor(canvas.width() / 2, canvas.height() / 2), green));
    EXPECT_TRUE(near(image.pixelColor(canvas.width() / 2, area.top() + 2), green));
}

TEST(PreviewType, ComesFromThePreferenceWithLiveForUnknownValues) {
    // Only 1 selects the preview; 0 and the other values tried here, a negative one included, give
    // the live copy.
    const std::pair<qint32, int> cases[] = {
        {0, ControlPreview::LiveImage},  {1, ControlPreview::PreviewImage},
        {2, ControlPreview::LiveImage},  {-1, ControlPreview::LiveImage},
        {99, ControlPreview::LiveImage},
    };
    for (const auto& [stored, row] : cases)
        EXPECT_EQ(ControlPreview::typeFromPreference(stored), row) << stored;
}

TEST(KeyHelpText, TwoColumnsOfRightAlignedItalicKeysBesideTheTitle) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QFont italic = font;
    italic.setItalic(true);
    const int line = QFontMetrics(font).height();
    const QList<KeyHelp::Text> texts = KeyHelp::lines(font);

    ASSERT_FALSE(texts.isEmpty());
    const KeyHelp::Text& title = texts.first();
    EXPECT_EQ(title.text, QStringLiteral("Tastaturbefehle"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.x, 10);
    QFont bold = font;
    bold.setBold(true);
    EXPECT_EQ(title.y, 2 + QFontMetrics(bold).height());

    struct Row {
        const char* key;
        const char* description;
        int column; // where the description starts
        int row;    // 0 for the first row of its column
    };
    const Row rows[] = {
        {"Tab:", "Zur nächsten Folie wechseln", 80, 0},
        {"Shift-Tab:", "Zur letzten Folie zurück", 80, 1},
        {"Pfeiltasten:", "Vorwärts / Rückwärts navigieren", 80, 2},
        {"V:", "Vorschau ein- und ausblenden", 80, 3},
        {"B:", "Bildschirm auf \"Schwarz\" schalten", 500, 0},
        {"L:", "Logofolie ein- / ausblenden", 500, 1},
        {"Shift-F:", "Direkt zum ersten verknüpften Lied wechseln", 500, 2},
        {"E:", "Lied in die Präsentation einfügen", 500, 3},
    };
    // The title comes first, then each key followed by its description, 17 texts in all: entry i
    // has its key at 1 + 2i and its description at 2 + 2i. The left column's four rows precede the
    // right column's.
    ASSERT_EQ(texts.size(), 1 + 2 * std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const KeyHelp::Text& key = texts[int(1 + 2 * i)];
        const KeyHelp::Text& description = texts[int(2 + 2 * i)];
        SCOPED_TRACE(r.key);
        // A row takes a line height plus 3 pixels: with a line of 14, the rows lie 17, 34, 51 and
        // 68 below the title.
        const int y = title.y + 3 + (r.row + 1) * line + r.row * 3;
        EXPECT_EQ(key.text, QString::fromUtf8(r.key));
        EXPECT_TRUE(key.italic);
        EXPECT_FALSE(key.bold);
        // Keys are right aligned and end 5 pixels before their description, at 75 or 495. Their
        // width has to be measured in the italic font they are drawn in.
        EXPECT_EQ(key.x + QFontMetrics(italic).horizontalAdvance(key.text), r.column - 5);
        EXPECT_EQ(key.y, y);
        EXPECT_EQ(description.text, QString::fromUtf8(r.description));
        EXPECT_FALSE(description.italic || description.bold);
        EXPECT_EQ(description.x, r.column);
        EXPECT_EQ(description.y, y);
    }
}
