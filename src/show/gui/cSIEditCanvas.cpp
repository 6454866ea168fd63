/*
 * Keeps a rendered picture of a container's objects and turns mouse and key input into changes of
 * those objects. setData binds the container; redraws run through repaintBuffer, which lends the
 * display's layers a painter on bufferpict, and paintEvent copies the result to the screen. A
 * press settles on a drag mode or a hit object, and the release applies it. selObj and selObjindex
 * describe one selection and have to change together, as do downobj and downObjIndex. The scales
 * must fit the present size before drawing or hit testing, since both use xf and yf.
 */
#include "show/gui/cSIEditCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "display/cDisplay.h"
#include "platform/Exceptions.h"
#include "platform/TickClock.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "show/PictureChooser.h"
#include "show/cSEditableContainer.h"
#include "show/cSVorlage.h"
#include "show/gui/winSelectPicture.h"
#include "slides/cSObject.h"

namespace {

const QColor kFrameColour(0x88, 0x99, 0xCC);

// Binds both layers of the display to a painter over the canvas picture for one drawing and
// unbinds them after it, so no layer outlives its painter.
class LayerBinding {
public:
    LayerBinding(std::shared_ptr<cDisplay> display, QImage& picture)
        : display_(std::move(display)), painter_(&picture) {
        display_->background = &painter_;
        display_->foreground = &painter_;
    }
    // This body runs before painter_ is destroyed, so the layers are null by the time the painter
    // ends.
    ~LayerBinding() {
        display_->background = nullptr;
        display_->foreground = nullptr;
    }
    LayerBinding(const LayerBinding&) = delete;
    LayerBinding& operator=(const LayerBinding&) = delete;

private:
    std::shared_ptr<cDisplay> display_;
    QPainter painter_;
};

// Sets the flag for the lifetime of the guard, also when an exception leaves early; a
// canvas whose flag stayed set would never draw again.
class DrawingGuard {
public:
    explicit DrawingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // The flag goes to false, not to its former value, so guards must not be nested; users test
    // the flag before making one.
    ~DrawingGuard() { flag_ = false; }
    DrawingGuard(const DrawingGuard&) = delete;
    DrawingGuard& operator=(const DrawingGuard&) = delete;

private:
    bool& flag_;
};

// An outline of the box in the way of the canvas's drawing: the pixels from left to
// left + width - 1 (the box normalised first); an empty box draws nothing.
void outline(QPainter& g, const CanvasEditing::PixelBox& b, const QColor& colour) {
    const QRect r = QRect(b.left, b.top, b.width, b.height).normalized();
    // Widened before abs, because the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const qint64 w = std::abs(qint64(b.width));
    const qint64 h = std::abs(qint64(b.height));
    if (w == 0 || h == 0)
        return;
    g.setPen(QPen(colour, 1));
    g.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the size it is given: a box with
    // left 10 and width 5 is passed on as width 4 and covers pixels 10 to 14.
    g.drawRect(QRect(r.left(), r.top(), int(w - 1), int(h - 1)));
}

} // namespace

cSIEditCanvas::cSIEditCanvas(QWidget* parent) : QWidget(parent), ticks_(&TickClock::ticks) {
    computeScales();
    display = std::make_shared<cDisplay>();
    display->isPreview = true;
    ShowChangedHandlerID = prefs::registerShowStyleChangedHandler(this);
}

cSIEditCanvas::~cSIEditCanvas() {
    prefs::unregisterShowStyleChangedHandler(ShowChangedHandlerID);
}

void cSIEditCanvas::computeScales() {
    // A control 400 pixels wide gives xf = 4.0, so 25 per cent lies at pixel 100.
    xf = width() / 100.0;
    yf = height() / 100.0;
    // Records which size the scales belong to, so that resizeEvent can tell whether they are out
    // of date.
    scaledSize_ = size();
}

void cSIEditCanvas::setEditWinSource(EditWinSource source) {
    editWin_ = std::move(source);
    // The present display is updated at once; later ones ask the source again in newDisplay.
    if (display)
        display->winVorb = editWin_ ? editWin_() : nullptr;
}

void cSIEditCanvas::setTickSource(TickSource ticks) {
    // An empty source falls back to TickClock, so MouseUp can call ticks_ without a test.
    ticks_ = ticks ? std::move(ticks) : TickSource(&TickClock::ticks);
}

std::shared_ptr<cDisplay> cSIEditCanvas::newDisplay() {
    auto d = std::make_shared<cDisplay>();
    d->winVorb = editWin_ ? editWin_() : nullptr;
    // Without its window's movie player, a movie is shown as its first picture.
    d->movieStillRead = [canvas = QPointer<cSIEditCanvas>(this)] {
        // The QPointer turns null when the canvas is destroyed, so a display that outlives it
        // finds nothing to repaint.
        if (canvas)
            canvas->repaint();
    };
    return d;
}

QImage cSIEditCanvas::newPicture() const {
    // A null image stands for a control without area; callers test isNull before drawing.
    if (width() <= 0 || height() <= 0)
        return {};
    QImage picture(width(), height(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it has to be filled before use.
    picture.fill(Qt::white);
    return picture;
}

// ---- binding ----

void cSIEditCanvas::setData(ContainerPtr v) {
    // The old container is released while data_ still names it. With no container, or one that
    // does not notify, the cast gives null and the step is skipped.
    if (auto* notifier = dynamic_cast<csAktuaNotifier*>(data_.get()))
        notifier->aktuaNotificationRemove(this);
    if (display && data_)
        data_->cleanup(*display);
    // Compared before the move, which empties v. Binding the same container again keeps the
    // selection but still runs cleanup and beginDisplay.
    const bool another = v != data_;
    data_ = std::move(v);
    // A null picture makes the repaint below start on a fresh white one, with nothing left of the
    // former container.
    bufferpict = QImage();
    if (another)
        clearSelection();
    if (data_) {
        if (display)
            data_->beginDisplay(*display, vorlage.get());
        if (auto* notifier = dynamic_cast<csAktuaNotifier*>(data_.get()))
            notifier->AktuaNotificationAdd(this);
    }
    repaint();
}

void cSIEditCanvas::clearSelection() {
    const bool hadSelection = selObj != nullptr;
    selObj = nullptr;
    selObjindex = -1;
    downobj = nullptr;
    downObjIndex = -1;
    msresize = CanvasEditing::NoDrag;
    // Ends a press under way as well, so its release is ignored and cannot act on the new
    // container.
    pressActive_ = false;
    feedback_.reset();
    if (hadSelection)
        emit SelectItem(nullptr);
}

// ---- drawing ----

void cSIEditCanvas::begin() {
    QImage picture = newPicture();
    bufferpict = picture;
    if (picture.isNull())
        return;
    display = newDisplay();
    repaintBuffer();
    update();
}

void cSIEditCanvas::resized() {
    computeScales();
    display = nullptr;
    bufferpict = newPicture();
    if (bufferpict.isNull())
        return;
    display = newDisplay();
    repaintBuffer();
    update();
    // repaintBuffer draws without the selection mark, so it is added afterwards.
    paintSelection();
}

void cSIEditCanvas::repaintBuffer() {
    // Tells the error report how far the redraw got: an exception from drawPreview is reported
    // with 8, a picture that could not be made with 3.
    int phase = 0;
    try {
        // Without a display, as after resized() on a control without area, a small white
        // placeholder takes the picture's place and nothing is drawn.
        if (!display) {
            phase = 1;
            bufferpict = QImage(100, 100, QImage::Format_RGB16);
            bufferpict.fill(Qt::white);
            return;
        }
        if (bufferpict.isNull()) {
            phase = 2;
            bufferpict = newPicture();
            phase = 3;
            if (bufferpict.isNull())
                throw NilObjectException();
            phase = 5;
        }
        // The local copy keeps one display for the whole drawing, even if a signal handler
        // replaces the member.
        const std::shared_ptr<cDisplay> target = display;
        LayerBinding layers(target, bufferpict);
        phase = 6;
        emit PaintBackground(target->background);
        phase = 7;
        if (data_) {
            phase = 8;
            data_->drawPreview(*target, xf, yf, vorlage.get(), schritt, true);
        }
        phase = 9;
        emit paintFinished(target->foreground);
    } catch (const std::exception& e) {
        Constant::gibFehler(QStringLiteral("Fehler in csieditcanvas: %1 (%2)")
                                .arg(Constant::getExceptionTypeName(e))
                                .arg(phase),
                            QString());
    } catch (...) {
        Constant::gibFehler(
            QStringLiteral("Fehler in csieditcanvas: RuntimeException (%1)").arg(phase), QString());
    }
}

void cSIEditCanvas::repaint() {
    // A request that arrives during drawing is dropped, not queued, so a change notice sent from
    // within the drawing cannot recurse.
    if (isdrawing)
        return;
    DrawingGuard guard(isdrawing);
    repaintBuffer();
    if (!bufferpict.isNull()) {
        // An image takes one active painter at a time; the one in repaintBuffer has ended by now.
        QPainter g(&bufferpict);
        do_paintselection(g);
    }
    update();
}

void cSIEditCanvas::repaintSelectedObject(bool withSelection) {
    if (isdrawing)
        return;
    DrawingGuard guard(isdrawing);
    if (bufferpict.isNull()) {
        update();
        return;
    }
    // The mark is part of the picture, so taking it off means redrawing everything without it.
    repaintBuffer();
    if (withSelection && !bufferpict.isNull()) {
        QPainter g(&bufferpict);
        do_paintselection(g);
    }
    update();
}

void cSIEditCanvas::paintSelection() {
    if (!bufferpict.isNull()) {
        QPainter g(&bufferpict);
        do_paintselection(g);
    }
    update();
}

void cSIEditCanvas::do_paintselection(QPainter& g) {
    if (!selObj)
        return;
    const CanvasEditing::PixelBox b = CanvasEditing::storedBox(*selObj, xf, yf);
    outline(g, b, kFrameColour);
    const qint32 right = b.left + b.width;
    const qint32 bottom = b.top + b.height;
    const QPoint corners[] = {{b.left, b.top}, {right, b.top}, {b.left, bottom}, {right, bottom}};
    // All white squares come before the black ones, so the cores stay visible where handles of a
    // small object overlap. A corner at x = 40 gets white on 37 to 42 and black on 38 to 41.
    for (const QPoint& c : corners)
        g.fillRect(c.x() - 3, c.y() - 3, 6, 6, Qt::white);
    for (const QPoint& c : corners)
        g.fillRect(c.x() - 2, c.y() - 2, 4, 4, Qt::black);
}

void cSIEditCanvas::Paint(QPainter& g) {
    if (isdrawing)
        return;
    DrawingGuard guard(isdrawing);
    if (bufferpict.isNull())
        repaintBuffer();
    if (!bufferpict.isNull())
        g.drawImage(0, 0, bufferpict);
}

void cSIEditCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Paint(g);
    if (feedback_) {
        const CanvasEditing::PixelBox b = *feedback_;
        outline(g, b, Qt::white);
        const QRect r = QRect(b.left, b.top, b.width, b.height).normalized();
        const qint64 w = std::abs(qint64(b.width));
        const qint64 h = std::abs(qint64(b.height));
        // The black outline lies one pixel inside the white one, so the feedback shows on light
        // and dark ground: for left 20 and width 10, white spans 20 to 29 and black 21 to 28.
        outline(g, {r.left() + 1, r.top() + 1, qint32(w - 2), qint32(h - 2)}, Qt::black);
    }
}

void cSIEditCanvas::resizeEvent(QResizeEvent*) {
    // The layout moved the control's edges: the host's call of resized().
    if (size() != scaledSize_)
        resized();
}

void cSIEditCanvas::updatedStyle() {
    repaint();
}

void cSIEditCanvas::objectUpdated(csAktuaNotifier*) {
    repaint();
}

// ---- mouse ----

bool cSIEditCanvas::MouseDown(qint32 X, qint32 Y) {
    // True lets the release through to MouseUp, where clicks on such a canvas are timed.
    if (!editable)
        return true;
    msresize = CanvasEditing::NoDrag;
    feedback_.reset();
    setFocus(Qt::MouseFocusReason);
    if (selObj) {
        ox = CanvasEditing::toPixel(selObj->absx(), xf);
        oy = CanvasEditing::toPixel(selObj->absy(), yf);
        ow = CanvasEditing::toPixel(selObj->absw(), xf);
        oh = CanvasEditing::toPixel(selObj->absh(), yf);
        // The selected object is asked first, so a press it claims is not tested against objects
        // lying above it.
        msresize = CanvasEditing::pressDragMode(*selObj, X, Y, xf, yf);
    }
    if (msresize != CanvasEditing::NoDrag) {
        mdx = X;
        mdy = Y;
        return true;
    }
    downobj = nullptr;
    downObjIndex = -1;
    if (data_) {
        // Runs from the last index down, because the end of the container is the front layer and
        // the frontmost hit should win.
        for (qint32 i = data_->ubdObject(); i >= 0; --i) {
            ObjectPtr o = data_->theObject(i);
            if (o && CanvasEditing::hits(*o, X, Y, xf, yf)) {
                downobj = o;
                downObjIndex = i;
                break;
            }
        }
    }
    if (downobj)
        return true;
    if (selObj) {
        selObj = nullptr;
        selObjindex = -1;
        emit SelectItem(nullptr);
        repaint();
    }
    // False leaves pressActive_ unset, so the drag and release of a press on empty ground are
    // ignored.
    return false;
}

void cSIEditCanvas::MouseDrag(qint32 X, qint32 Y) {
    if (msresize == CanvasEditing::NoDrag || !selObj)
        return;
    // Worked out from the press point each time, not from the last move, so rounding does not add
    // up.
    feedback_ = CanvasEditing::dragFeedback(*selObj, msresize, mdx, mdy, X, Y, xf, yf);
    update();
}

void cSIEditCanvas::MouseUp(qint32 X, qint32 Y) {
    if (!editable) {
        const qint64 now = ticks_();
        if (CanvasEditing::isDoubleClick(now, lastClickTicks, App().doubleClickTime, X, Y,
                                         lastClickX, lastClickY))
            emit DoubleClick(X, Y);
        // Stored after the comparison and on each click, so a third quick click is compared with
        // the second.
        lastClickTicks = now;
        lastClickX = X;
        lastClickY = Y;
        return;
    }
    feedback_.reset();
    if (msresize == CanvasEditing::NoDrag) {
        // The old selection is withdrawn first, so the host gets SelectItem with null and then
        // with the object, even when the same one is clicked again.
        if (selObj) {
            selObj = nullptr;
            selObjindex = -1;
            emit SelectItem(nullptr);
        }
        if (downobj) {
            selObj = downobj;
            selObjindex = downObjIndex;
            emit SelectItem(selObj);
        }
    } else if (CanvasEditing::releaseMoved(mdx, mdy, X, Y) && selObj) {
        // The copy keeps the object alive and known if a handler changes the selection.
        const ObjectPtr changed = selObj;
        CanvasEditing::applyDrag(*changed, msresize, mdx, mdy, X, Y, xf, yf);
        emit ObjectResizedOrMoved(changed);
    }
    repaint();
    downobj = nullptr;
    downObjIndex = -1;
}

void cSIEditCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    // Qt's default double-click handler calls mousePressEvent, so the second press of a pair
    // arrives here too.
    pressActive_ = MouseDown(p.x(), p.y());
}

void cSIEditCanvas::mouseMoveEvent(QMouseEvent* event) {
    // msresize outlasts the release, so pressActive_ is what tells a live drag from a finished
    // one.
    if (!pressActive_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    MouseDrag(p.x(), p.y());
}

void cSIEditCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressActive_)
        return;
    // Cleared first, so the press is over before MouseUp's signals run host code.
    pressActive_ = false;
    const QPoint p = event->position().toPoint();
    MouseUp(p.x(), p.y());
}

// ---- keyboard ----

bool cSIEditCanvas::KeyDown(int key, bool shift) {
    if (!selObj)
        return false;
    CanvasEditing::Nudge direction;
    switch (key) {
    case Qt::Key_Left:
        direction = CanvasEditing::Nudge::Left;
        break;
    case Qt::Key_Right:
        direction = CanvasEditing::Nudge::Right;
        break;
    case Qt::Key_Up:
        direction = CanvasEditing::Nudge::Up;
        break;
    case Qt::Key_Down:
        direction = CanvasEditing::Nudge::Down;
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        deleteSelected();
        return false;
    default:
        return false;
    }
    const ObjectPtr changed = selObj;
    CanvasEditing::nudge(*changed, direction, shift);
    repaintSelectedObject(true);
    emit ObjectResizedOrMoved(changed);
    return false;
}

void cSIEditCanvas::keyPressEvent(QKeyEvent* event) {
    KeyDown(event->key(), event->modifiers().testFlag(Qt::ShiftModifier));
    event->ignore();
}

// ---- selection, deletion, layer order ----

void cSIEditCanvas::choosePictureToInsert(QWidget* parent) {
    winSelectPicture* w = winSelectPicture::instance();
    w->beginChoice(PictureChooser::ForCanvas, parent);
    connect(w, &winSelectPicture::pictureChosen, this, &cSIEditCanvas::insertPicture);
}

void cSIEditCanvas::insertPicture(const cPicturePtr& entry) {
    PictureChooser::insertReportingErrors([&] {
        const qint32 k = PictureChooser::appendToContainer(checkedDeref(data_.get()), entry);
        // Needed before doSelect, which redraws only if something was selected before and
        // otherwise just adds the mark to the present picture.
        repaint();
        doSelect(k);
    });
}

void cSIEditCanvas::doSelect(qint32 index) {
    if (!data_ || index < 0 || index > data_->ubdObject())
        return;
    // Removes the old mark while the selection is being replaced; paintSelection below only adds
    // one.
    if (selObj)
        repaintSelectedObject(false);
    selObjindex = index;
    selObj = data_->theObject(index);
    paintSelection();
    emit SelectItem(selObj);
}

void cSIEditCanvas::deleteObject(qint32 index) {
    if (!data_ || index < 0 || index > data_->ubdObject())
        return;
    data_->removeObject(index);
    if (selObjindex == index) {
        selObj = nullptr;
        selObjindex = -1;
    } else if (index < selObjindex) {
        // Objects behind the removed one move down a place: with index 3 selected, deleting 1
        // leaves the same object at 2.
        --selObjindex;
    }
    emit SelectItem(selObj);
    repaint();
}

void cSIEditCanvas::deleteSelected() {
    if (selObj && data_ && selObjindex >= 0 && selObjindex <= data_->ubdObject())
        deleteObject(selObjindex);
}

void cSIEditCanvas::selMoveForward() {
    const qint32 i = selObjindex;
    if (!selObj || !data_ || i < 0 || i >= data_->ubdObject())
        return;
    const ObjectPtr o = data_->theObject(i);
    data_->removeObject(i);
    // With A, B, C and A selected, removal leaves B, C and inserting at 1 gives B, A, C. The local
    // pointer holds the object while it is out of the container.
    data_->insertObject(i + 1, o);
    doSelect(i + 1);
}

void cSIEditCanvas::selMoveBackward() {
    const qint32 i = selObjindex;
    if (!selObj || !data_ || i <= 0 || i > data_->ubdObject())
        return;
    const ObjectPtr o = data_->theObject(i);
    data_->removeObject(i);
    data_->insertObject(i - 1, o);
    doSelect(i - 1);
}

void cSIEditCanvas::selMoveFront() {
    const qint32 i = selObjindex;
    if (!selObj || !data_ || i < 0 || i >= data_->ubdObject())
        return;
    const ObjectPtr o = data_->theObject(i);
    data_->removeObject(i);
    data_->appendObject(o);
    // Read after the append, so it is the object's new index.
    doSelect(data_->ubdObject());
}

void cSIEditCanvas::selMoveBack() {
    const qint32 i = selObjindex;
    if (!selObj || !data_ || i <= 0 || i > data_->ubdObject())
        return;
    const ObjectPtr o = data_->theObject(i);
    data_->removeObject(i);
    // The objects formerly before it each move up one index.
    data_->insertObject(0, o);
    doSelect(0);
}
