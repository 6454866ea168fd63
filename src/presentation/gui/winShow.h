#pragma once
// The output window "cl-Präsentationsfenster": what the audience sees, full screen on the
// presentation screen. Its canvas cvShow paints the presentation's picture (or, before the
// first one, the logo on the template colour) in paintEvent only; the presentation publishes a
// new picture by repainting the canvas at once. It holds the movie player theMoviePlayer (a
// hidden child of the canvas), the timers through which the presentation defers its work, and
// the sleep inhibition from its creation until beenden or its destruction.
//
// Keys go to the presentation (Tab and Shift-Tab too, before Qt's focus chain); with the
// show's mouse control a click steps forward, a right click back. The mouse pointer is hidden
// over the output unless Shift is held. A close request ends the presentation through its
// askClose(2) and is refused while the presentation may not end.

#include <QTimer>
#include <QWidget>
#include <memory>

#include "display/DisplayHosts.h"
#include "platform/SleepInhibitor.h"
#include "presentation/PresentationCloseQuestion.h"
#include "presentation/PresentationWindows.h"
#include "slides/MoviePlayerID.h"

class cAppleRemote;
class cPresentation;
class cQtDisplayTimer;
class cTimerStartPPTPres;
class cQtMoviePlayer;

class winShow final : public QWidget,
                      public PresentationOutput,
                      public cMoviePlayerHost,
                      public PresentationCloseQuestion {
    Q_OBJECT
public:
    winShow();
    ~winShow() override;

    bool initialized = false;
    std::shared_ptr<cPresentation> pres;
    bool showMouse = false;
    bool CMMClick = false;

    QWidget* cvShow = nullptr;
    QTimer* tiStart = nullptr;
    QTimer* sleepTimer = nullptr;
    cQtMoviePlayer* theMoviePlayer_ = nullptr;
    cQtDisplayTimer* tiCopyright_ = nullptr;
    QTimer* tiClose = nullptr;
    QTimer* tiMovieStart = nullptr;
    cQtDisplayTimer* tiAutoupdate_ = nullptr;
    // 100 ms, off; nothing switches it on and its action is empty.
    cTimerStartPPTPres* TiStartPPTPres = nullptr;
    // The presenter remote, made by the start timer, released when the window closes.
    cAppleRemote* appleremote = nullptr;

    // The remotes of every open output window: listening on (the caller checked the
    // preference), or off.
    static void startRemotes();
    static void stopRemotes();

    void mouseCursorVisible(bool visible);
    bool sleepInhibited() const { return inhibition_.held(); }

    // PresentationOutput
    void showWindow() override;
    void hideWindow() override;
    void closeWindow() override;
    QRect frameBounds() const override;
    QObject* dialogParent() override { return this; }
    void bind(const cPresentationPtr& presentation) override;
    void setBackgroundColor(const QColor& color) override;
    void showFullScreenOn(int screen, const QRect& bounds) override;
    void showAsWindow(const QRect& bounds) override;
    bool isWindowVisible() const override { return isVisible(); }
    void beenden() override;
    void startTiStart() override;
    void startTiClose() override;
    QSize canvasSize() const override;
    void publish() override;
    cDisplayTimer* tiCopyright() override;
    cDisplayTimer* tiAutoupdate() override;
    cMoviePlayerHost* movieHost() override { return this; }
    MoviePlayerID* theMoviePlayer() override;
    void coverMoviePlayer(bool covered) override;

    // The canvas's painting and clicks.
    void paintCanvas(QPainter& p);
    bool canvasMouseDown(bool contextual);
    void canvasMouseUp();
    void updatePointer(bool inside);

protected:
    std::shared_ptr<cPresentation> closingPresentation() const override { return pres; }
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Full screen, without the request for the focus that QWidget::showFullScreen adds: the
    // window manager gives a window shown the focus by its own rules, and the operator's window
    // keeps it. On a projector that is an X screen of its own, without a window manager, that
    // request comes back to the program itself, which would take the output for its active
    // window while the keyboard and the window manager's focus stay with the control window.
    void showFullScreenLeavingFocus();

    QColor back_ = QColor(0x00, 0x00, 0x99);
    bool fullScreen_ = false;
    SleepInhibition inhibition_;
};
