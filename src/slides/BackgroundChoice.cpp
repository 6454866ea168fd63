/*
 * Holds the choice between an own background, a template background and a single picture, and
 * paints the result. Changes go through ensureBack, which asks the host for a background when
 * there is none, then alter the shared object, repaint and report. Painting also records in usevl
 * which source was shown, and the context menu relies on that.
 */
#include "slides/BackgroundChoice.h"

#include <QPainter>
#include <cmath>

#include "slides/cSPicture.h"
#include "slides/csBackground.h"

BackgroundChoice::~BackgroundChoice() = default;

// The template background from an earlier call stays in force; the other overload replaces both.
void BackgroundChoice::load(const csBackgroundPtr& b) {
    back = b;
    repaintNow();
}

void BackgroundChoice::load(const csBackgroundPtr& b, const csBackgroundPtr& vl) {
    back = b;
    vlback = vl;
    repaintNow();
}

QColor BackgroundChoice::getColor() const {
    if (back)
        return back->c;
    if (vlback)
        return vlback->c;
    return QColor(0, 0, 0);
}

// Answers false when the host supplies nothing; the callers then stop without repainting or
// reporting.
bool BackgroundChoice::ensureBack() {
    if (!back)
        back = raiseCreateBack();
    return bool(back);
}

void BackgroundChoice::setColor(const QColor& c) {
    // Has to be read before ensureBack, which may fill `back` and hide the difference.
    const bool hadBack = bool(back);
    if (!ensureBack())
        return;
    back->c = c;
    // A background the host has just made keeps the picture it may have come with.
    if (hadBack)
        back->pic.reset();
    repaintNow();
    raiseAktua();
}

void BackgroundChoice::setPict(const cPicturePtr& p) {
    // In this mode the background is neither asked for nor touched.
    if (selectPict) {
        pict = p;
        repaintNow();
        raiseAktua();
        return;
    }
    if (!ensureBack())
        return;
    auto o = std::make_shared<cSPicture>();
    o->width(100);
    o->height(100);
    o->p = p;
    back->pic = o;
    repaintNow();
    raiseAktua();
}

void BackgroundChoice::resetToTemplate() {
    if (!vlback)
        return;
    // The host lets go first, so that it no longer holds the old background when aktua is raised.
    raiseClearBack();
    back.reset();
    repaintNow();
    raiseAktua();
}

QList<BackgroundChoice::MenuItem> BackgroundChoice::menuItems() const {
    const MenuItem picture{QStringLiteral("Bild auswählen"), ChoosePicture};
    if (selectPict)
        return {picture};
    QList<MenuItem> items{{QStringLiteral("Farbe auswählen"), ChooseColour}, picture};
    // usevl dates from the last painting, so the reset entry disappears only after the template
    // has actually been painted.
    if (!usevl && vlback)
        items.append({QStringLiteral("Auf Vorlage zurücksetzen"), ResetToTemplate});
    return items;
}

bool BackgroundChoice::opensOnRelease(int x, int y, int W, int H) {
    return 0 < x && x < W && 0 < y && y < H;
}

QRect BackgroundChoice::fitCentred(int W, int H, int pw, int ph) {
    if (pw <= 0 || ph <= 0 || W <= 0 || H <= 0)
        return {};
    // The smaller ratio makes both sides fit. A 400 x 300 picture in 200 x 100 gets s = 1/3, so
    // 133 x 100, and the left offset 33.5 becomes 33.
    const double s = std::min(double(W) / pw, double(H) / ph);
    const int w = int(std::lround(pw * s));
    const int h = int(std::lround(ph * s));
    return QRect(int((W - w) / 2.0), int((H - h) / 2.0), w, h);
}

namespace {

void drawFitted(QPainter& g, int W, int H, const QImage& picture) {
    const QRect r = BackgroundChoice::fitCentred(W, H, picture.width(), picture.height());
    if (r.isEmpty())
        return;
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(r, picture);
    g.restore();
}

// A rectangle outline over the pixels 1 .. W-2 and 1 .. H-2.
void drawFrame(QPainter& g, int W, int H) {
    // An outline drawn with a one-pixel pen covers one pixel more than the given size, hence W - 3
    // for a right edge at W - 2.
    g.drawRect(1, 1, W - 3, H - 3);
}

void drawCross(QPainter& g, int W, int H) {
    g.drawLine(1, 1, W - 2, H - 2);
    g.drawLine(1, H - 2, W - 2, 1);
}

} // namespace

void BackgroundChoice::paint(QPainter& g, int W, int H) {
    g.save();
    g.setPen(QPen(Qt::white, 0));
    g.setBrush(Qt::NoBrush);
    if (selectPict) {
        g.fillRect(0, 0, W, H, Qt::black);
        if (!pict) {
            drawFrame(g, W, H);
            drawCross(g, W, H);
        } else {
            drawFitted(g, W, H, pict->pict());
        }
        g.restore();
        return;
    }
    csBackgroundPtr shown;
    if (back) {
        shown = back;
        usevl = false;
    } else if (vlback) {
        shown = vlback;
        usevl = true;
    } else {
        // With neither background nothing is painted and usevl keeps its value.
        g.restore();
        return;
    }
    g.fillRect(0, 0, W, H, shown->c);
    if (shown->pic && shown->pic->p)
        drawFitted(g, W, H, shown->pic->p->thumbnail());
    // Drawn after the picture, which would otherwise cover it.
    drawFrame(g, W, H);
    if (usevl)
        drawCross(g, W, H);
    g.restore();
}
