// What the screen shows of the template editor, grabbed from the window system (a real X server
// under xvfb-run, see tests/CMakeLists.txt). With CHOR_SCREENSHOTS set to a folder the grab is
// also written there as a PNG file for a look.
#include "support/TestSupport.h"
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "itemeditors/gui/cSEditPrefs.h"
#include "prefs/prefs.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/gui/cSIEditCanvas.h"
#include "templateeditor/gui/winShowVorl.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

QImage grabbed(QWidget* top) {
    QApplication::processEvents();
    QImage image =
        top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("CHOR_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + top->objectName() + QStringLiteral(".png"));
    return image;
}

QRect inWindow(QWidget* w, QWidget* top) {
    const qreal dpr = top->devicePixelRatioF();
    const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    return QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect();
}

// Share of the rectangle's pixels that have this colour.
double share(const QImage& image, QRect r, QRgb colour) {
    int hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            hits += image.pixel(x, y) == colour ? 1 : 0;
    return double(hits) / double(r.width() * r.height());
}

} // namespace

// The bar of icons across the top, the template's black background filling the 4:3 canvas left
// of the pane, and the pane's light sections on the right.
TEST(TemplateEditorScreen, BarCanvasAndPane) {
    prefs::fensterpositionenMerken = false;
    auto show = std::make_shared<cShow>();
    show->vorl->openCLStandardVorlage(4, QStringLiteral("Verdana"));
    QWidget host;
    cSEditPrefs pane(&host);
    auto* w = new winShowVorl;
    w->edit(pane, show);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_SOON(w->toolbar->height() == 37);

    const QImage image = grabbed(w);
    const QRect canvas = inWindow(w->cvEdit, w);
    const QRect pane_ = inWindow(w->editPrefs, w);
    const QRect bar = inWindow(w->toolbar, w);
    EXPECT_EQ(canvas.width() * 3 / 4, canvas.height());
    EXPECT_LE(canvas.right() + 10, pane_.left());
    EXPECT_GE(canvas.top(), bar.bottom());

    // The canvas: mostly the black background; the white text boxes' words drawn on it.
    EXPECT_GT(share(image, canvas, qRgb(0, 0, 0)), 0.8);
    EXPECT_LT(share(image, canvas, qRgb(0, 0, 0)), 1.0);
    // The pane: light, not the canvas's black.
    EXPECT_LT(share(image, pane_.adjusted(0, 0, -20, 0), qRgb(0, 0, 0)), 0.2);
    // The bar: icons in more than one colour over its skin.
    QSet<QRgb> colours;
    for (int x = bar.left(); x < bar.left() + 300; ++x)
        colours.insert(image.pixel(x, bar.top() + bar.height() / 2));
    EXPECT_GT(colours.size(), 4);

    w->saved = true;
    w->close();
}
