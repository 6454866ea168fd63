/*
 * Measures and paints a caption with an icon for each display mode. MakeIcon prepares the normal,
 * pressed, disabled and small pictures once, and Paint picks among them by state. Width and Paint
 * share tw and iw, which each of them recomputes, so their values belong to whichever ran last.
 * Font, colour and margins come from the bar when there is one, with fallbacks for a button that
 * has no bar yet. Subclasses hook in through MenuSelection, FocusLost and BackgroundPaint.
 */
#include "widgets/toolbar/ZRToolBarButton.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QStringList>

#include "shell/ProjectPictures.h"
#include "shell/ZRPictureExt.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// The platform's string drawing with a wrapping width: a text wider than `wrap` breaks at
// blanks into left-aligned lines, one line height apart.
void drawWrapped(QPainter& g, const QString& text, int x, int baseline, int wrap) {
    const QFontMetrics fm(g.font());
    if (fm.horizontalAdvance(text) <= wrap) {
        g.drawText(QPoint(x, baseline), text);
        return;
    }
    const QStringList words = text.split(QLatin1Char(' '));
    QString line;
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The test for an empty line keeps a first word wider than the limit from producing a
        // blank line above it. Such a word is drawn whole, since breaks fall at blanks and nowhere
        // else.
        if (!line.isEmpty() && fm.horizontalAdvance(candidate) > wrap) {
            g.drawText(QPoint(x, baseline), line);
            baseline += fm.height();
            line = word;
        } else {
            line = candidate;
        }
    }
    g.drawText(QPoint(x, baseline), line);
}

QColor disabledTextColour() {
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

} // namespace

ZRToolBarButton::ZRToolBarButton(const QString& caption)
    : ZRToolBarButton(caption, QImage(), QImage()) {}

ZRToolBarButton::ZRToolBarButton(const QString& caption, const QImage& icon)
    : ZRToolBarButton(caption, icon, QImage()) {}

ZRToolBarButton::ZRToolBarButton(const QString& caption, const QImage& icon, const QImage& mask)
    : ZRToolBarItem(Bare{}) {
    Text = caption;
    // The placeholder goes in as a mask without a picture, which sends MakeIcon down its
    // silhouette path.
    if (icon.isNull())
        MakeIcon(QImage(), TBPlaceholder());
    else
        MakeIcon(icon, mask);
    HasContextualMenu = false;
    pWidth = 4;
    tw = 0;
    iw = 0;
}

QString ZRToolBarButton::Caption() const {
    return Text;
}

void ZRToolBarButton::setCaption(const QString& caption) {
    Text = caption;
}

bool ZRToolBarButton::HasMenu() const {
    return HasContextualMenu;
}

void ZRToolBarButton::LooseFocus() {
    FocusLost();
}

void ZRToolBarButton::MenuAction(const QString& row) {
    MenuSelection(row);
}

void ZRToolBarButton::MenuSelection(const QString&) {}
void ZRToolBarButton::FocusLost() {}
bool ZRToolBarButton::BackgroundPaint(QPainter&, int, int, int, int, bool, int, bool) {
    return false;
}

QImage ZRToolBarButton::PreviewIcon(bool small) {
    return small ? smallIcon : NormalIcon;
}

void ZRToolBarButton::MakeIcon(const QImage& P, const QImage& M) {
    // With neither picture nor mask all four icons become null, and Width then counts the icon as
    // 0 pixels wide.
    if (P.isNull() && M.isNull()) {
        NormalIcon = PressedIcon = DisabledIcon = smallIcon = QImage();
        return;
    }
    if (P.isNull()) {
        NormalIcon = ZRPictureExt::silhouette(M);
    } else {
        // A picture of 32 bits brings its own mask; a mask given here replaces it.
        NormalIcon =
            P.hasAlphaChannel() || !M.isNull()
                ? P.convertToFormat(QImage::Format_ARGB32)
                : P.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
        if (!M.isNull())
            ZRPictureExt::drawIntoMask(NormalIcon, M);
    }
    // The pressed, disabled and small icons below all derive from this picture, so mask and format
    // must be settled before this point.
    NormalIcon = NormalIcon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PressedIcon = NormalIcon.copy();
    {
        // Pressed: the normal icon under black of opacity 119/255, its mask unchanged.
        QPainter darken(&PressedIcon);
        // SourceAtop keeps the alpha of what is already there, so clear pixels stay clear instead
        // of turning into a dark box. An opaque white pixel goes from 255 to 255 - 119 = 136.
        darken.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        darken.fillRect(PressedIcon.rect(), QColor(0, 0, 0, 0x77));
    }
    DisabledIcon = ZRPictureExt::Ghost(NormalIcon);
    smallIcon = ZRPictureExt::ResizeTo(NormalIcon, 16, 16);
}

int ZRToolBarButton::SW(const QString& s) {
    // The first call fixes the font for later ones: a button measured before it has a bar keeps
    // the default font.
    if (!scratchFont)
        scratchFont = Parent ? Parent->textFont() : ZRToolbar::defaultTextFont();
    return QFontMetrics(*scratchFont).horizontalAdvance(s);
}

// For a caption of 60 and an icon of 32 pixels, modes 0 to 4 give 76, 40, 87, 24 and 68 before the
// bar's margins are added. Mode -1 falls into the default branch and is measured like text alone.
int ZRToolBarButton::Width(int mode) {
    tw = SW(Text);
    if (Multiline && mode != 4 && tw > 128)
        tw = 128;
    iw = NormalIcon.isNull() ? 0 : NormalIcon.width();
    double base;
    switch (mode) {
    case 0:
        base = qMax(tw, iw) + 16;
        break;
    case 1:
        base = iw + 8;
        break;
    case 2:
        base = tw + iw / 2.0 + 3 + 8;
        break;
    case 3:
        base = iw / 2.0 + 8;
        break;
    default:
        base = tw + 8;
        break;
    }
    const int left = Parent ? Parent->Options.ItemsLeftMargin : 0;
    const int right = Parent ? Parent->Options.ItemsRightMargin : 0;
    pWidth = left + int(base) + right;
    return pWidth;
}

void ZRToolBarButton::Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) {
    if (Parent)
        x += Parent->Options.ItemsLeftMargin;
    const QFont barFont = Parent ? Parent->textFont() : g.font();
    const QColor textColour = Parent ? Parent->TextColor : QColor(Qt::black);
    g.save();
    g.setFont(barFont);
    // A disabled button does not show a press.
    const bool p = pressed && pEnabled;
    if (mode == -1) {
        g.restore();
        return;
    }
    // Painted before caption and icon so that a subclass's background lies beneath them. The
    // returned value is not used.
    BackgroundPaint(g, x, y, Width(mode), pHeight, p, mode, reordering);

    const double H = g.device() ? g.device()->height() : 0;
    // The rectangle is so large that an ordinary caption stays on one line. A third of the height
    // is later added to the middle to get from the centre to the text baseline.
    auto textHeight = [&g, this]() {
        return double(QFontMetrics(g.font())
                          .boundingRect(QRect(0, 0, 10000, 100000), Qt::TextWordWrap, Text)
                          .height());
    };
    const QColor caption = pEnabled ? textColour : disabledTextColour();

    if (mode == 4) {
        g.setFont(barFont);
        tw = SW(Text) + 1;
        const int tx = x + 4;
        // With y 0, a device height of 40 and a text height of 15 the baseline is 2 + 18 + 5 = 25.
        const int ty = int((y + 2) + (H - 4) / 2.0 + textHeight() / 3.0);
        // The grey copy, one pixel right and down, has to be drawn first so that the caption
        // covers it.
        if (p) {
            g.setPen(QColor(0x99, 0x99, 0x99));
            g.drawText(QPoint(tx + 1, ty + 1), Text);
        }
        g.setPen(caption);
        g.drawText(QPoint(tx, ty), Text);
        g.restore();
        return;
    }

    const QImage& icon = p ? PressedIcon : NormalIcon;
    int ih = 0;
    iw = 0;
    if (!icon.isNull()) {
        iw = icon.width();
        ih = icon.height();
        // The small modes draw large icons at half size, so 32 x 32 becomes 16 x 16; icons up to
        // 16 pixels keep their size.
        if ((mode == 2 || mode == 3) && (iw > 16 || ih > 16)) {
            iw = int(iw / 2.0);
            ih = int(ih / 2.0);
        }
    }

    tw = SW(Text) + (g.font().bold() ? 4 : 0);
    bool multi = false;
    // A long multiline caption is held to 128 pixels and set two pixels smaller. The lower bound
    // of 1 is there because Qt rejects pixel sizes of zero or less.
    if (Multiline && tw > 128) {
        tw = 128;
        QFont f = g.font();
        f.setPixelSize(qMax(1, f.pixelSize() - 2));
        g.setFont(f);
        multi = true;
    }

    if (mode == 0 || mode == 2) {
        const double h = textHeight();
        const int lineHeight = QFontMetrics(g.font()).height();
        int tx;
        int ty;
        if (mode == 0) {
            // Caption and icon are centred on the wider of the two. With x 0, a caption of 60 and
            // an icon of 32, the caption starts at 8 and the icon, further down, at 30 - 16 + 8 =
            // 22.
            tx = int((x + 8) + qMax(tw, iw) / 2.0 - tw / 2.0);
            ty = int((pHeight - 8) + h / 3.0);
            if (multi)
                ty = ty - lineHeight + 2;
        } else {
            tx = x + 4 + iw + 3;
            ty = int((y + 2) + (H - 4) / 2.0 + h / 3.0);
            if (multi)
                ty = ty - lineHeight + 4;
        }
        auto drawCaption = [&](int cx, int cy) {
            if (multi)
                ZRPictureExt::DrawCenteredString(g, Text, cx, cy, tw + 2, false);
            else
                drawWrapped(g, Text, cx, cy, tw + 2);
        };
        if (p) {
            g.setPen(QColor(0x99, 0x99, 0x99));
            drawCaption(tx + 1, ty + 1);
        }
        g.setPen(caption);
        drawCaption(tx, ty);
    }

    if (!icon.isNull()) {
        const QImage& shown = pEnabled ? icon : DisabledIcon;
        QPoint at;
        if (mode == 1 || mode == 2 || mode == 3)
            at = QPoint(x + 4, int(y + (H - 1) / 2.0 - ih / 2.0));
        else
            at = QPoint(int(x + qMax(iw, tw) / 2.0 - iw / 2.0 + 8), y + 4);
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        g.drawImage(QRect(at, QSize(iw, ih)), shown);
    }
    g.restore();
}
