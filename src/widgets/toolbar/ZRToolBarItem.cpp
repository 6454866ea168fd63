/*
 * Holds the state that toolbar items share and turns the bar's public calls into protected hooks
 * that subclasses override. Draw leads to Paint, ItemAction to Action, Icon to PreviewIcon, and
 * setVisible to VisibilityChanged. Parent links the item to its bar and may be null, so code that
 * needs the bar tests it first.
 */
#include "widgets/toolbar/ZRToolBarItem.h"

#include <QPainter>

#include "shell/ZRPictureExt.h"
#include "widgets/toolbar/ZRToolbar.h"

ZRToolBarItem::ZRToolBarItem() : ZRToolBarItem(QVariant(QString())) {}

ZRToolBarItem::ZRToolBarItem(const QVariant& tag) : Tag(tag) {
    picon = ZRPictureExt::newPicture(16, 16);
    picon.fill(Qt::transparent);
}

ZRToolBarItem::ZRToolBarItem(Bare) {}

ZRToolBarItem::~ZRToolBarItem() = default;

QString ZRToolBarItem::Caption() const {
    return pCaption;
}

void ZRToolBarItem::setCaption(const QString& caption) {
    pCaption = caption;
}

void ZRToolBarItem::Draw(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) {
    Paint(g, x, y, pressed, mode, reordering);
}

bool ZRToolBarItem::HasMenu() const {
    return false;
}

int ZRToolBarItem::Height() const {
    return pHeight;
}

void ZRToolBarItem::setHeight(int height) {
    pHeight = height;
}

bool ZRToolBarItem::ItemAction() {
    // A disabled item returns false without reaching its hook, the same answer as an enabled item
    // that left the click unhandled.
    if (!pEnabled)
        return false;
    return Action();
}

void ZRToolBarItem::LooseFocus() {}

void ZRToolBarItem::MenuAction(const QString&) {}

int ZRToolBarItem::Width(int) {
    return pWidth;
}

void ZRToolBarItem::setWidth(int width) {
    pWidth = width;
}

QImage ZRToolBarItem::Icon(bool small) {
    const QImage p = PreviewIcon(small);
    // A null picture from the hook means the base icon is used, which is itself null for
    // subclasses built with Bare that set none.
    return p.isNull() ? picon : p;
}

QImage ZRToolBarItem::DragImage() {
    if (!Parent)
        return {};
    const int mode = Parent->Mode();
    const int w = Width(mode);
    const int h = Height();
    if (w <= 0 || h <= 0)
        return {};
    QImage pic = ZRPictureExt::newPicture(w, h);
    {
        // The painter must be finished before the picture is converted below, hence the inner
        // block. Drawing with reordering on makes items that show an outline in that state appear
        // in the picture.
        QPainter g(&pic);
        Draw(g, 0, 0, true, mode, true);
    }
    // White is the transparent colour of a drag picture.
    pic = pic.convertToFormat(QImage::Format_ARGB32);
    // The comparison ignores alpha, and a match clears the whole pixel: 0xFFFFFFFF becomes 0.
    // White inside an icon or caption turns transparent too.
    for (int y = 0; y < pic.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(pic.scanLine(y));
        for (int x = 0; x < pic.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return pic;
}

void ZRToolBarItem::setEnabled(bool enabled) {
    // An unchanged value returns early and spares the bar a repaint.
    if (enabled == pEnabled)
        return;
    pEnabled = enabled;
    if (Parent)
        Parent->Update();
}

void ZRToolBarItem::MoveItem(int value) {
    Moved(value);
}

void ZRToolBarItem::setVisible(bool visible) {
    // Stored before the hook runs, so an override already sees the new value through Visible().
    pVisible = visible;
    VisibilityChanged(visible);
}

int ZRToolBarItem::barHeight() const {
    return Parent ? Parent->height() : 0;
}

QImage ZRToolBarItem::PreviewIcon(bool) {
    return {};
}
bool ZRToolBarItem::Action() {
    return false;
}
void ZRToolBarItem::Paint(QPainter&, int, int, bool, int, bool) {}
void ZRToolBarItem::VisibilityChanged(bool) {}
void ZRToolBarItem::Moved(int) {}
