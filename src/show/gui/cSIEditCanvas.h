#pragma once
// The layout canvas: shows the slide objects of one object container (a layout template, or a
// show item with a layout of its own) as they look on the output, scaled to the control, and
// on an editable canvas lets the mouse and the keyboard select, move, resize, nudge, delete
// and reorder them. The template editor embeds an editable one; the show preparation window,
// the song editor and the text-rare dialog embed preview canvases (not editable: a second
// click close in time and place is reported as a double click instead).
//
// Drawing: the container is drawn through `display` into the off-screen picture
// `bufferpict`, once per change; the selection mark (a frame in 8899CC with white 6-pixel
// handles with black 4-pixel cores on the four corners of the stored box) is drawn into that
// picture too. paintEvent only copies the picture and, while a drag is under way, draws its
// feedback rectangle (kept as state) over it. A drag changes neither the object nor the
// picture; the release applies it and redraws once.
//
// Geometry: xf and yf are the pixels of one per cent of the output's width and height
// (width / 100, height / 100); the arithmetic of hits, drags and nudges is in
// show/CanvasEditing.h.
//
// Binding: the host sets `editable`, `vorlage` and `schritt`, then setData(container). The
// canvas holds the container but never copies or frees it; a container that notifies of its
// changes (a show item) gets the canvas as an observer until another container is bound.
// Binding another container clears the selection.
//
// Events go to the host as signals; an unconnected signal does nothing. The host's window as a
// movie-player host (what the canvas's displays hand to movie objects) comes from the source
// set with setEditWinSource; without one the displays have none.
//
// Failures: a redraw of the picture catches what the drawing throws and reports it in the
// error list as "Fehler in csieditcanvas: <kind> (<phase>)"; the canvas keeps working. The
// editing operations let their exceptions go to the caller.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "display/cPicture.h"
#include "display/csObjectAktuaNotification.h"
#include "prefs/csShowStyleChangedReceiver.h"
#include "show/CanvasEditing.h"

class cDisplay;
class cMoviePlayerHost;
class cSEditableContainer;
class cSObject;
class cSVorlage;

class cSIEditCanvas : public QWidget,
                      public csShowStyleChangedReceiver,
                      public csObjectAktuaNotification {
    Q_OBJECT
public:
    using ContainerPtr = std::shared_ptr<cSEditableContainer>;
    using ObjectPtr = std::shared_ptr<cSObject>;
    using TickSource = std::function<qint64()>;
    using EditWinSource = std::function<cMoviePlayerHost*()>;

    // Opens the canvas: scales of its present size, a preview display over it without a
    // picture yet, and the registration for style changes.
    explicit cSIEditCanvas(QWidget* parent = nullptr);
    // Gives the style-change registration back. A bound show item keeps no reference to the
    // canvas that outlives it.
    ~cSIEditCanvas() override;

    double xf = 0;
    double yf = 0;
    // The object hit by the last press; it becomes the selection on release.
    ObjectPtr downobj;
    ObjectPtr selObj;
    // Index of selObj in the container; -1 when nothing is selected.
    qint32 selObjindex = -1;
    qint32 downObjIndex = -1;
    // Drag mode of the current press (CanvasEditing::DragMode); kept until the next press.
    qint32 msresize = 0;
    // The canvas image; null until the first redraw.
    QImage bufferpict;
    qint32 mdx = 0;
    qint32 mdy = 0;
    // The selected object's normalised box in pixels at the last press.
    qint32 ox = 0;
    qint32 oy = 0;
    qint32 ow = 0;
    qint32 oh = 0;
    // Mouse editing on; off on the preview canvases.
    bool editable = true;
    // The show template handed to the container for drawing and for beginDisplay.
    std::shared_ptr<cSVorlage> vorlage;
    // The last click on a canvas that is not editable (ticks of 1/60 s, pixels).
    qint64 lastClickTicks = 0;
    qint32 lastClickX = 0;
    qint32 lastClickY = 0;
    // The step of the container that is drawn.
    qint32 schritt = 0;
    std::shared_ptr<cDisplay> display;
    // Guards repaint, repaintSelectedObject and Paint against nested calls.
    bool isdrawing = false;
    qint32 ShowChangedHandlerID = 0;

    ContainerPtr data() const { return data_; }
    // Detaches and cleans up the container shown so far, binds v (beginDisplay on the
    // canvas's display, observer of a show item), clears the selection when v is another
    // container, and repaints.
    void setData(ContainerPtr v);

    // A new picture and display at the present size, then a redraw (the scales stay).
    void begin();
    // New scales, picture and display after the control's size changed; redraw with the
    // selection. A control without area is left without display.
    void resized();
    // Redraws the picture with the selection mark and shows it. Dropped while drawing.
    void repaint();
    // Redraws the picture, with the mark when `withSelection`, and shows it.
    void repaintSelectedObject(bool withSelection);
    // Adds the mark to the present picture and shows it.
    void paintSelection();
    // Draws the selection mark of selObj into g.
    void do_paintselection(QPainter& g);

    // Selects the container's object at index (an index past the last or below 0 does
    // nothing).
    void doSelect(qint32 index);
    // Opens the picture chooser over `parent`; the chosen picture becomes a new object.
    void choosePictureToInsert(QWidget* parent);
    // Appends a new picture object for the entry to the container, redraws and selects it. An
    // error (no container) is reported, not raised.
    void insertPicture(const cPicturePtr& entry);
    // Removes the object at index (0 .. last) from the container and keeps the selection on
    // the same object.
    void deleteObject(qint32 index);
    void deleteSelected();
    // Layer order of the selected object; nothing without a selection or at the end the move
    // leads to.
    void selMoveForward();
    void selMoveBackward();
    void selMoveFront();
    void selMoveBack();

    void updatedStyle() override;
    void objectUpdated(csAktuaNotifier* changed) override;

    // The control's own events, in pixels. MouseDown answers whether drag and release of
    // this press are wanted; KeyDown always answers false (the key goes on to the parent).
    bool MouseDown(qint32 X, qint32 Y);
    void MouseDrag(qint32 X, qint32 Y);
    void MouseUp(qint32 X, qint32 Y);
    bool KeyDown(int key, bool shift);
    void Paint(QPainter& g);

    void setEditWinSource(EditWinSource source);
    void setTickSource(TickSource ticks);

    // The drag feedback rectangle drawn over the picture, while a drag shows one.
    std::optional<CanvasEditing::PixelBox> dragFeedback() const { return feedback_; }

signals:
    // The selection changed; none when nothing is selected now.
    void SelectItem(ObjectPtr object);
    // Start and end of every redraw of the picture; g paints into the picture.
    void PaintBackground(QPainter* g);
    void paintFinished(QPainter* g);
    // The mouse or an arrow key moved or resized the object.
    void ObjectResizedOrMoved(ObjectPtr object);
    // Second of two clicks close in time and place on a canvas that is not editable.
    void DoubleClick(qint32 X, qint32 Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void repaintBuffer();
    std::shared_ptr<cDisplay> newDisplay();
    QImage newPicture() const;
    void computeScales();
    void clearSelection();

    ContainerPtr data_;
    EditWinSource editWin_;
    TickSource ticks_;
    std::optional<CanvasEditing::PixelBox> feedback_;
    bool pressActive_ = false;
    QSize scaledSize_;
};
