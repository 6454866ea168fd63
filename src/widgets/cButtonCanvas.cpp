/*
 * Keeps four prepared pictures and paints one of them, chosen by a transient look or by the look
 * rule. Mouse handlers call draw(), which stores the transient look in pending_; the next
 * paintEvent uses it once and clears it, so a later repaint falls back to lookRule(). The planes
 * exist only after open(), which showEvent runs before the first paint. The icon setters write
 * into those planes and rebuild the ARGB picture that paintEvent draws.
 */
#include "widgets/cButtonCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/ConstantWindows.h"

namespace {

// A mask as grey values; transparent parts of a mask count as white (background shows).
QImage maskPlane(const QImage& mask) {
    if (!mask.hasAlphaChannel())
        return mask.convertToFormat(QImage::Format_Grayscale8);
    // Drawing onto white resolves the mask's own alpha: a black pixel with alpha 0 ends as grey
    // 255, not 0, which compose() would turn into an opaque one.
    QImage flat(mask.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, mask);
    return flat.convertToFormat(QImage::Format_Grayscale8);
}

// The alpha is the inverted mask: grey 0 gives 255 (opaque), 100 gives 155 and 255 gives 0. The
// mask must be at least as large as the colour plane, because the loops run over the colour
// plane's size.
void compose(QImage& shown, const QImage& colour, const QImage& mask) {
    shown = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < shown.width(); ++x)
            line[x] = (line[x] & 0x00ffffff) | (uint(255 - m[x]) << 24);
    }
}

} // namespace

cButtonCanvas::cButtonCanvas(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void cButtonCanvas::open() {
    for (Picture& p : looks_) {
        // Fresh planes drop whatever was drawn before. With the mask at 0 a look is fully opaque,
        // so it is a plain white box until the host fills it.
        p.colour = QImage(size(), QImage::Format_RGB32);
        p.colour.fill(Qt::white);
        p.mask = QImage(size(), QImage::Format_Grayscale8);
        p.mask.fill(0);
        compose(p.shown, p.colour, p.mask);
    }
    // Set before the signal, so an initIcon handler already finds isOpened() true and planes it
    // can draw into.
    opened_ = true;
    emit initIcon();
}

void cButtonCanvas::showEvent(QShowEvent* event) {
    // The looks take the size the button has at its first show. A later resize does not refit
    // them; that takes another call of open().
    if (!opened_)
        open();
    QWidget::showEvent(event);
}

bool cButtonCanvas::usable() const {
    return isEnabled() && windowCounts();
}

bool cButtonCanvas::windowCounts() const {
    return !dimsWhenInactive || isActiveWindow();
}

// Column 0 and row 0 count as outside: a button 20 pixels wide accepts x from 1 to 19.
bool cButtonCanvas::inside(const QPoint& p) const {
    return p.x() > 0 && p.x() < width() && p.y() > 0 && p.y() < height();
}

// Disabled comes before the on-state, so a toggle that is on still looks disabled while it cannot
// be used.
cButtonCanvas::Look cButtonCanvas::lookRule() const {
    if (!usable())
        return Look::Disabled;
    return isOn() ? onLook() : Look::Normal;
}

const cButtonCanvas::Picture* cButtonCanvas::picture(Look look) const {
    switch (look) {
    case Look::Normal:
        return &looks_[0];
    case Look::Pressed:
        return &looks_[1];
    case Look::Disabled:
        return &looks_[2];
    case Look::Hover:
        return &looks_[3];
    case Look::None:
        break;
    }
    return nullptr;
}

// update() only schedules the paint; shown_ is set at once, so shownLook() gives the new look
// before the paint arrives.
void cButtonCanvas::draw(Look look) {
    pending_ = look;
    shown_ = look;
    update();
}

void cButtonCanvas::paintEvent(QPaintEvent*) {
    const Look look = pending_ != Look::None ? pending_ : lookRule();
    pending_ = Look::None;
    shown_ = look;
    const Picture* p = picture(look);
    if (!opened_ || !p)
        return;
    QPainter(this).drawImage(0, 0, p->shown);
}

// Raises no action, so a host may set the value from its own action handler without starting a
// loop.
void cButtonCanvas::setValue(bool v) {
    stickyzustand = v;
    // No transient look: the paint shows the rule as it stands then, so a value set before the
    // window is shown or active is not drawn disabled.
    pending_ = Look::None;
    shown_ = lookRule();
    update();
}

void cButtonCanvas::mousePressEvent(QMouseEvent* event) {
    // Cleared on every press, so pressing another button while the left one is held cancels the
    // click under way.
    releasePending_ = false;
    if (event->button() != Qt::LeftButton || !usable())
        return;
    // The action comes either on release or, with actOnMouseDown, right here; in the second case
    // releasePending_ stays false and the release does nothing.
    if (!actOnMouseDown) {
        draw(Look::Pressed);
        releasePending_ = true;
        return;
    }
    if (inside(event->position().toPoint()))
        emit action();
}

void cButtonCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!releasePending_ || event->button() != Qt::LeftButton)
        return;
    releasePending_ = false;
    // A release outside raises nothing, but the code below still replaces the pressed look.
    if (inside(event->position().toPoint()) && windowCounts())
        emit action();
    // The action may have disabled the button (its row removed): then it shows the rule's
    // disabled look, not the hover box.
    if (!usable()) {
        pending_ = Look::None;
        update();
        return;
    }
    if (isOn())
        draw(onLook());
    else if (opened_)
        draw(useHover ? Look::Hover : Look::Normal);
}

void cButtonCanvas::mouseMoveEvent(QMouseEvent* event) {
    // Moves with a button held are drags, which the button does not handle.
    if (event->buttons() != Qt::NoButton)
        return;
    if (usable() && opened_ && useHover)
        draw(Look::Hover);
}

void cButtonCanvas::enterEvent(QEnterEvent*) {
    if (usable() && opened_ && useHover)
        draw(Look::Hover);
}

void cButtonCanvas::leaveEvent(QEvent*) {
    if (usable())
        draw(isOn() ? onLook() : Look::Normal);
}

bool cButtonCanvas::event(QEvent* event) {
    // A window's activation reaches its children as WindowActivate and WindowDeactivate only.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void cButtonCanvas::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ActivationChange) {
        // A transient look (hover, pressed) ends with the change.
        pending_ = Look::None;
        update();
    }
    QWidget::changeEvent(event);
}

void cButtonCanvas::drawInto(Picture& target, const QImage& picture, const QImage& mask) {
    // A null colour plane means the looks are not made yet; pictures set before open() are
    // ignored, not kept for later.
    if (target.colour.isNull())
        return;
    // The picture is blended over what the plane holds, whereas mask rows replace the old ones. A
    // null image leaves its plane as it is.
    if (!picture.isNull())
        QPainter(&target.colour).drawImage(0, 0, picture);
    if (!mask.isNull()) {
        const QImage grey = maskPlane(mask);
        // Only the overlap is copied: a 30 x 10 mask on a 20 x 20 button sets the first 20 pixels
        // of the top 10 rows, and the other rows keep their values.
        const int w = std::min(grey.width(), target.mask.width());
        for (int y = 0; y < std::min(grey.height(), target.mask.height()); ++y)
            std::copy_n(grey.constScanLine(y), w, target.mask.scanLine(y));
    }
    compose(target.shown, target.colour, target.mask);
}

void cButtonCanvas::setIcon(const QImage& picture, const QImage& mask) {
    drawInto(looks_[0], picture, mask);
}
void cButtonCanvas::setActiveIcon(const QImage& picture, const QImage& mask) {
    drawInto(looks_[1], picture, mask);
}
void cButtonCanvas::setDisabledIcon(const QImage& picture, const QImage& mask) {
    drawInto(looks_[2], picture, mask);
}
void cButtonCanvas::setOverIcon(const QImage& picture, const QImage& mask) {
    drawInto(looks_[3], picture, mask);
}

void cButtonCanvas::fillLook(Picture& target, const QColor& fill, const QImage& picture,
                             const QImage& mask) {
    if (target.colour.isNull())
        return;
    // Filling first removes the previous glyph. The mask plane is not reset, so a null or smaller
    // mask leaves old values standing.
    target.colour.fill(fill);
    drawInto(target, picture, mask);
}

void cButtonCanvas::createIcons(const QImage& picture, const QImage& mask) {
    fillLook(looks_[0], QColor(255, 255, 255), picture, mask);
    fillLook(looks_[3], QColor(204, 204, 204), picture, mask);
    fillLook(looks_[1], QColor(255, 216, 0), picture, mask);
    // Without a lightened mask the disabled look keeps the plain outline.
    const QImage light = mask.isNull() ? QImage() : Constant::lightenPicture(mask);
    fillLook(looks_[2], QColor(255, 255, 255), picture, light.isNull() ? mask : light);
}
