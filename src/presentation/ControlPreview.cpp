/*
 * Paints the small picture of the running presentation in the control window, together with the
 * marks for its mode and freeze state, and lays out the keyboard help. paint() normally scales the
 * presentation's current picture into the canvas. When the output is frozen or in a special mode
 * and the preview type is chosen, it has the presentation draw into a private picture instead and
 * frames that in red. This private picture, its painter and its display depend on each other in
 * that order, so they are built and torn down together.
 */
#include "presentation/ControlPreview.h"

#include <QFontMetrics>
#include <QPainter>

#include "presentation/cPresentation.h"
#include "shell/ProjectPictures.h"
#include "shell/ZRPictureExt.h"

namespace {

constexpr int markSide = 54;
constexpr int ringWidth = 3;

// The mark icons with their masks applied, made once.
const QImage& markIcon(QImage& (*picture)()) {
    struct Entry {
        QImage& (*picture)();
        QImage icon;
    };
    // Keyed by the address of the picture function, so each icon is composed once. The returned
    // reference points into this list and should be used at once, because a later append can move
    // the entries.
    static QList<Entry> made;
    for (const Entry& e : made)
        if (e.picture == picture)
            return e.icon;
    made.append({picture, ZRPictureExt::CompositePictureAndMaskImage(picture())});
    return made.last().icon;
}

// Returns the function that supplies the icon, not the icon itself. A mode without an icon gives
// nullptr, and drawMark() then leaves the disc empty.
QImage& (*modeIcon(qint32 mode))() {
    switch (mode) {
    case 1:
        return p_tb_show_black;
    case 2:
        return p_tb_show_white;
    case 3:
        return p_tb_show_inhalt;
    case 5:
        return p_tb_show_logo;
    default:
        return nullptr;
    }
}

// A red disc of side 54 at `at`, a white one of side 48 inside it, the icon (when any) at its
// own size 10 pixels right of and 11 below the corner.
void drawMark(QPainter& g, const QPoint& at, QImage& (*icon)()) {
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 0, 0));
    g.drawEllipse(QRect(at, QSize(markSide, markSide)));
    g.setBrush(QColor(255, 255, 255));
    g.drawEllipse(QRect(at + QPoint(ringWidth, ringWidth),
                        QSize(markSide - 2 * ringWidth, markSide - 2 * ringWidth)));
    if (icon)
        g.drawImage(at + QPoint(10, 11), markIcon(icon));
}

void drawPlaceholder(QPainter& g, const QSize& size) {
    g.fillRect(QRect(QPoint(0, 0), size), QColor(0, 0, 255));
    // Centres a logo taken to be 128 pixels square: a width of 500 puts it at 186. On a canvas
    // narrower than 128 the offset turns negative and the edges are clipped.
    const int left = int((size.width() - 128) / 2.0);
    const int top = int((size.height() - 128) / 2.0);
    g.drawImage(QPoint(left, top), p_clLogo());
}

} // namespace

ControlPreview::ControlPreview() = default;

ControlPreview::~ControlPreview() {
    // The display refers to the painter, the painter to the picture.
    previewGrph.reset();
    // A QImage must not be destroyed while a painter is active on it; ending the painter here
    // keeps that true whatever the order of the members.
    if (painter_)
        painter_->end();
}

// Any stored value other than PreviewImage falls back to the live picture, so an unknown number in
// the preferences does no harm.
int ControlPreview::typeFromPreference(qint32 stored) {
    return stored == PreviewImage ? PreviewImage : LiveImage;
}

// While this is false, paint() shows the current picture whichever type is chosen.
bool ControlPreview::typeMatters(const cPresentation* cs) {
    return cs && cs->grph && (cs->grph->drawMode > 0 || cs->grph->isfreeze);
}

// Fits the picture in whole and centres it: 1920 x 1080 on a canvas of 400 x 300 becomes 400 x 225
// at (0, 37). An empty size on either side gives the full canvas, which avoids scaling by zero.
QRect ControlPreview::pictureArea(const QSize& canvas, const QSize& picture) {
    if (picture.isEmpty() || canvas.isEmpty())
        return QRect(QPoint(0, 0), canvas);
    const QSize fitted = picture.scaled(canvas, Qt::KeepAspectRatio);
    return QRect(
        QPoint((canvas.width() - fitted.width()) / 2, (canvas.height() - fitted.height()) / 2),
        fitted);
}

// The disc is 54 wide, so an offset of 75 leaves 21 pixels to the right and bottom edges.
QPoint ControlPreview::modeMark(const QSize& canvas) {
    return {canvas.width() - 75, canvas.height() - 75};
}

// Moving up by 60 leaves a gap of 6 pixels above the mode mark; without that mark the freeze mark
// takes its place.
QPoint ControlPreview::freezeMark(const QSize& canvas, bool belowIsTaken) {
    return modeMark(canvas) - QPoint(0, belowIsTaken ? 60 : 0);
}

void ControlPreview::makePreview(cPresentation& cs) {
    // The old display and painter have to go before previewPict is assigned, since the painter
    // still draws on the old picture.
    previewGrph.reset();
    if (painter_)
        painter_->end();
    painter_.reset();
    previewPict = QImage(cs.currentPict.size(), QImage::Format_RGB16);
    previewPict.fill(Qt::black);
    painter_ = std::make_unique<QPainter>(&previewPict);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    previewGrph = std::make_unique<cDisplay>(painter_.get());
    PresentationOutput* out = cs.ws;
    previewGrph->win = out ? out->movieHost() : nullptr;
    previewGrph->pres = &cs;
    previewGrph->isPreview = true;
}

void ControlPreview::paint(QPainter& g, const QSize& size, bool initialized, cPresentation* cs,
                           int type) {
    if (!initialized || !cs || cs->currentPict.isNull()) {
        drawPlaceholder(g, size);
        return;
    }
    const QRect canvas = pictureArea(size, cs->currentPict.size());
    // The matching restore() hands the painter back without the hints, pen and brush set below and
    // in drawMark().
    g.save();
    g.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    if (typeMatters(cs) && type == PreviewImage) {
        // The private picture is kept between paints and rebuilt only when the size of the
        // presentation's picture changes.
        if (!previewGrph || previewPict.size() != cs->currentPict.size())
            makePreview(*cs);
        cs->aktuaScreen(previewGrph.get(), true);
        g.drawImage(canvas, previewPict);
        // A frame of 2 pixels inside the picture's edge.
        const QColor red(255, 0, 0);
        const int l = canvas.left();
        const int t = canvas.top();
        const int w = canvas.width();
        const int h = canvas.height();
        g.fillRect(QRect(l, t, w, 2), red);
        g.fillRect(QRect(l, t + h - 2, w, 2), red);
        g.fillRect(QRect(l, t, 2, h), red);
        g.fillRect(QRect(l + w - 2, t, 2, h), red);
    } else {
        g.drawImage(canvas, cs->currentPict);
    }
    const qint32 mode = cs->grph ? cs->grph->drawMode : 0;
    if (mode > 0) {
        g.setRenderHint(QPainter::Antialiasing);
        // Marks are placed by the full widget size, not by the fitted picture, so they may stand
        // on the black border.
        drawMark(g, modeMark(size), modeIcon(mode));
    }
    if (cs->grph && cs->grph->isfreeze) {
        g.setRenderHint(QPainter::Antialiasing);
        drawMark(g, freezeMark(size, mode > 0), p_tb_show_freeze);
    }
    g.restore();
}

namespace KeyHelp {

QList<Text> lines(const QFont& font) {
    struct Row {
        const char* key;
        const char* description;
    };
    static const Row left[] = {
        {"Tab:", "Zur nächsten Folie wechseln"},
        {"Shift-Tab:", "Zur letzten Folie zurück"},
        {"Pfeiltasten:", "Vorwärts / Rückwärts navigieren"},
        {"V:", "Vorschau ein- und ausblenden"},
    };
    static const Row right[] = {
        {"B:", "Bildschirm auf \"Schwarz\" schalten"},
        {"L:", "Logofolie ein- / ausblenden"},
        {"Shift-F:", "Direkt zum ersten verknüpften Lied wechseln"},
        {"E:", "Lied in die Präsentation einfügen"},
    };
    QFont bold = font;
    bold.setBold(true);
    QFont italic = font;
    italic.setItalic(true);
    const QFontMetrics plainMetrics(font);
    const QFontMetrics italicMetrics(italic);

    QList<Text> out;
    // Each y is a text baseline, so the line height is added before a text is placed.
    int y = 2 + QFontMetrics(bold).height();
    out.append({QStringLiteral("Tastaturbefehle"), 10, y, true, false});
    y += 3;
    const int top = y;
    // Resets y so that both columns start at the same height below the heading. The array
    // parameter fixes four rows per column; a table of another length does not compile.
    auto column = [&](const Row(&rows)[4], int x) {
        y = top;
        for (const Row& r : rows) {
            y += plainMetrics.height();
            const QString key = QString::fromUtf8(r.key);
            // Right-aligns the key 5 pixels before the description, measured in the italic font it
            // is shown in: at x = 80 a key 60 wide starts at 15.
            out.append({key, x - 5 - italicMetrics.horizontalAdvance(key), y, false, true});
            out.append({QString::fromUtf8(r.description), x, y, false, false});
            y += 3;
        }
    };
    column(left, 80);
    column(right, 500);
    return out;
}

} // namespace KeyHelp
