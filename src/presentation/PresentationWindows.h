#pragma once
// The windows of a running presentation as the presentation (cPresentation) drives them: the
// full-screen output window winShow, the operator's control window winShowSteuerung, and the
// small dialogs (screen choice, end question, the minimised window). The gui implements them
// and installs the factory seam PresentationWindows in the wiring; tests install fakes.
//
// The presentation holds its windows Guarded (platform/Guarded.h): a window that closes or is
// destroyed on its own reads as none from then on.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/Guarded.h"
#include "platform/Seam.h"

class QObject;
class cDisplayTimer;
class cMoviePlayerHost;
class MoviePlayerID;
class cPresentation;
using cPresentationPtr = std::shared_ptr<cPresentation>;

// What the output and the control window have in common: the presentation shows, hides and
// closes both, and either parents the presentation's dialogs (`wa`).
class PresentationWindow : public GuardedTarget {
public:
    virtual ~PresentationWindow();
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // Closes the window; it is destroyed once control returns to the event loop.
    virtual void closeWindow() = 0;
    // Left, top, width and height of the window's frame in desktop coordinates.
    virtual QRect frameBounds() const = 0;
    // The window as a parent for dialogs (a QWidget in the gui).
    virtual QObject* dialogParent() = 0;
};

// The output window winShow.
class PresentationOutput : public PresentationWindow {
public:
    // `pres`: the window keeps the presentation until it is destroyed.
    virtual void bind(const cPresentationPtr& pres) = 0;
    // The window's background (the show template's colour until the first picture).
    virtual void setBackgroundColor(const QColor& color) = 0;
    // Full screen on the screen of that index (in ScreenSource's list) with these bounds. It
    // asks for no focus of its own: the window manager gives a window shown the focus by its own
    // rules, and the control window, where it is open, keeps it.
    virtual void showFullScreenOn(int screen, const QRect& bounds) = 0;
    // An ordinary window with these bounds.
    virtual void showAsWindow(const QRect& bounds) = 0;
    virtual bool isWindowVisible() const = 0;
    // Every timer off, the movie stopped and removed, the sleep inhibition given back.
    virtual void beenden() = 0;
    // Starts tiStart (20 ms, once): its action is cPresentation::startSequence.
    virtual void startTiStart() = 0;
    // Starts tiClose (1 ms, once): its action is cPresentation::askClose(0).
    virtual void startTiClose() = 0;
    // The size of the canvas cvShow in device pixels: the size of the output picture.
    virtual QSize canvasSize() const = 0;
    // Paints the presentation's picture onto the canvas before returning.
    virtual void publish() = 0;
    virtual cDisplayTimer* tiCopyright() = 0;
    virtual cDisplayTimer* tiAutoupdate() = 0;
    // The window as its display's `win`, and its movie player `theMoviePlayer`.
    virtual cMoviePlayerHost* movieHost() = 0;
    virtual MoviePlayerID* theMoviePlayer() = 0;
    // While covered, the movie player is kept out of sight: a screen mode paints the whole
    // output and the audience sees that picture only. The movie stays loaded, in place and
    // running, so uncovering shows it at once where it stood.
    virtual void coverMoviePlayer(bool covered) = 0;
};

// The control window winShowSteuerung.
class PresentationControl : public PresentationWindow {
public:
    // Binds the window to the presentation (`cs`) and registers it with the show.
    virtual void start(const cPresentationPtr& pres) = 0;
    // Rebuilds the item list; rebuilds the step list of the selected item.
    virtual void aktua() = 0;
    virtual void smallaktua() = 0;
    // tiAktuaPreview off and on again (single, 50 ms).
    virtual void restartPreviewTimer() = 0;
    // The selected row of the item list lbSi; -1 when none.
    virtual int selectedItemRow() const = 0;
    // Selects that row of the item list; none when there is no such row.
    virtual void selectItemRow(int row) = 0;
    // Moves the window's client area (not its frame) to that corner: the remembered position
    // names the client area.
    virtual void moveTo(const QPoint& topLeft) = 0;
    // The size of the preview canvas cvShow.
    virtual QSize previewCanvasSize() const = 0;
    // The output's movie player started (true) or stopped (false).
    virtual void moviePlay(bool playing) = 0;
};

// Creates the presentation's windows and runs its dialogs. A seam (platform/Seam.h): the
// fallback has no windows, cancels the screen choice and refuses to end without asking.
class PresentationWindows : public Seam<PresentationWindows> {
public:
    virtual ~PresentationWindows();

    // A new, hidden output window; nullptr when there is none.
    virtual PresentationOutput* createOutputWindow() = 0;
    // A new control window; nullptr when the presentation runs without one.
    virtual PresentationControl* createControlWindow() = 0;
    // "Bildschirmauswahl", modal: writes the chosen screen into showScreenNr (-44 when
    // cancelled) and, when asked to remember it, into the show's preferedMonitor.
    virtual void selectScreen(cPresentation& pres) = 0;
    // "Show beenden", modal over `wa`: true when the operator chose "OK".
    virtual bool askEnd(cPresentation& pres) = 0;
    // The small window "Präsentation fortsetzen ..." for a presentation whose windows are
    // hidden; closeMinimized closes it when it is open.
    virtual void showMinimized(const cPresentationPtr& pres) = 0;
    virtual void closeMinimized() = 0;
    // Makes the main window visible.
    virtual void showMainWindow() = 0;
    // The song-insert dialog for the running show, preselecting `row`.
    virtual void openSongInsert(cPresentation& pres, int row) = 0;
    // Closes the presentation's song-insert dialog when it is open (the presentation ends).
    virtual void closeSongInsert(cPresentation& pres) = 0;
    // The strophe-order dialog for the current song item.
    virtual void openStropheOrder(cPresentation& pres) = 0;
    // A new linked-song dialog "Sprachen / Verknüpfte Lieder" for the current item, not modal,
    // centred over the window that parents the presentation's dialogs.
    virtual void openLinkedSongs(cPresentation& pres) = 0;

    static PresentationWindows& fallback();
};
