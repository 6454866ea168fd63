#pragma once
// The running presentation: one per started show, from the show preparation window's start
// command to the end. It chooses the output screen, creates and places the output window and
// the control window, keeps the position in the show (current item `mSinr` and its step
// `rareNr`), renders every output frame into one picture through its display `grph`, hides and
// shows its windows while a linked file is open elsewhere, follows screens that come and go,
// and ends with the optional question, giving control back to the show preparation window.
//
// Position: `mSinr` 0 … U (U = sd->items_ubound()) is in an item, −1 before the first item, U + 1
// past the last (both show the empty rare), −2 only from a black start to the first step.
// `rareNr` counts the current item's steps from 0; −1 between entering an item and its first
// step. The presentation observes the current item only.
//
// Ownership: held by shared pointer (the show preparation window and the output window share
// it). It owns the output picture, its painter and the display; it refers to its windows and
// to the show preparation window through Guarded references, so a window that is gone is never
// called. Its windows are destroyed by the event loop after it closes them.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "display/DisplayHosts.h"
#include "display/cDisplay.h"
#include "display/csObjectAktuaNotification.h"
#include "platform/Guarded.h"
#include "presentation/PresentationWindows.h"
#include "presentation/SongInsertion.h"
#include "shell/ScreenSource.h"
#include "shell/WindowRules.h"
#include "show/ShowPreparationWindow.h"
#include "show/cShow.h"
#include "slides/LinkedFileOpener.h"

class QPainter;

class cPresentation : public cDisplayPresentation,
                      public csObjectAktuaNotification,
                      public cFileHidingPresentation,
                      public SongInsertPresentation,
                      public CloseQuestion,
                      public std::enable_shared_from_this<cPresentation> {
public:
    // Screen number after the operator cancelled the screen choice.
    static constexpr qint32 ScreenChoiceCancelled = -44;

    explicit cPresentation(cShowPtr show);
    ~cPresentation() override;
    cPresentation(const cPresentation&) = delete;
    cPresentation& operator=(const cPresentation&) = delete;

    Guarded<PresentationOutput> ws;
    Guarded<PresentationWindow> wa;
    qint32 mSinr = 0;
    qint32 showScreenNr = 0;
    Guarded<PresentationControl> wc;
    Guarded<ShowPreparationWindow> wvorb;
    cShowPtr sd;
    bool hideallwins = false;
    double xf = 0;
    double yf = 0;
    std::unique_ptr<cDisplay> grph;
    QImage currentPict;
    bool canClose = false;

    // The keyboard's modifiers at the moment of the call; tests replace it.
    static std::function<Qt::KeyboardModifiers()> keyboardModifiers;
    // While it lives, the modifiers a key event carried stand for the keyboard's: by the time
    // the key is handled the user may have let go of Shift already (a quick Shift-Tab). Back
    // tab is always shifted.
    class KeyEventModifiers {
    public:
        KeyEventModifiers(int qtKey, Qt::KeyboardModifiers modifiers);
        ~KeyEventModifiers();
        KeyEventModifiers(const KeyEventModifiers&) = delete;
        KeyEventModifiers& operator=(const KeyEventModifiers&) = delete;

    private:
        std::optional<Qt::KeyboardModifiers> was_;
    };
    // The modifiers of the key event being handled, else the keyboard's.
    static Qt::KeyboardModifiers heldModifiers();

    // ---- start and end ----
    // Chooses the screen (asking with two or more screens when `screen` is not valid or Alt is
    // held), creates and places the windows and arms the output's start timer. The first item
    // is drawn by startSequence when that timer fires.
    void start(qint32 item, qint32 screen);
    // The output window's start timer: the picture and the display at the canvas's size, the
    // first item (or the black rare), the control window shown, text layouts made anew.
    void startSequence();
    void fileHideWins() override;
    // Shows the windows again; the output only while it has a screen, else the operator gets
    // outputWaitingNote().
    void fileShowWins();
    static QString outputWaitingNote();
    // The end, with the question when the preferences ask for it. `code`: 0 the output's
    // Escape or the show preparation window, 1 the control window's close, 2 the output
    // window's close. With canClose false afterwards nothing changed.
    void askClose(qint32 code);
    // A saved or reloaded song: the output and the control window show it when the current
    // item holds it; when another item does, the control window's rows name it.
    void updatedRare(const QString& songFile);
    void objectUpdated(csAktuaNotifier* changed) override;
    // The output canvas changed its size (another screen): the picture, xf and yf are made
    // anew at the new size, the text layouts dropped and the output redrawn.
    void outputResized();

    // ---- navigation ----
    void getNextRareItem(bool skipItemStep, qint32 step) override;
    void getNextSi(bool atEnd, qint32 rare) override;
    void MoveRare(bool backward);
    // The same with the modifiers given: Shift or Control jump to the last rare forward and to
    // the first backward.
    void MoveRare(bool backward, Qt::KeyboardModifiers modifiers);
    void MoveSI(bool backward);
    void goToSi(qint32 item, qint32 rare, bool atEnd) override;
    qint32 siNr() const override { return mSinr; }
    void updateSiNr(qint32 item) override { mSinr = item; }
    std::shared_ptr<cTimedShowItem> getCurrentSI() override;
    cShowItemPtr currentItem() const;
    void aktuaItem();
    qint32 rareNr() const override { return rareNr_; }
    // The control window's step list and the show preparation window set the step directly.
    void setRareNr(qint32 rare) { rareNr_ = rare; }

    // ---- the song chooser's insertion (SongInsertPresentation) ----
    cShowPtr presentedShow() const override { return sd; }
    void aktuaControlWindow() override;
    ShowPreparationWindow* returnWindow() const override { return wvorb; }

    // ---- rendering ----
    void aktuaScreen() override;
    void aktuaScreen(cDisplay* display, bool offscreenOnly);
    void aktuaScreenDrawNormal(cDisplay* display, qint32 itemIndex, qint32 rareIndex,
                               qint32 emptyRareKind);
    void drawModeActionHandler(qint32 mode);
    // What an empty rare shows: 0 the layout without content, 1 black, 2 the logo rare.
    qint32 emptyRareKind() const;
    void togglePreview();

    // ---- keys ----
    // A key text (see PresentationRules::keyText) or "~InsertRare"; true when taken.
    bool KeyDown(const QString& key);
    // The switch of the current song item to a linked song: `direct` tries the first link
    // of its song in the library, `askIfNotDirect` opens the linked-song dialog when no
    // direct switch was made. False, with nothing done, without a current song item or
    // without the window that parents the dialogs; true otherwise.
    bool changeVerknFolie(bool direct, bool askIfNotDirect);

private:
    // "Show beenden", asked without ending anything. The presentation's agreement to end
    // (CloseQuestion::agreeToClose) is shared by its windows and the show window it was started
    // from: "Show beenden" comes once however many of them a close asks, and the askClose that
    // follows ends it without asking again.
    bool askBeforeClose() override;
    void LeaveCurrentSI();
    // Creates, places, binds and shows the control window when there is to be one.
    void openControlWindow(int fallbackScreen);
    bool validItem(qint32 index) const;
    bool shiftHeld() const;
    void makePicture(const QSize& size);
    void fillBlack(cDisplay* display);
    // A screen mode's picture of an item (hidden content, the logo rare) over the output.
    void drawOver(const cDisplay& display, cShowItem& item, qint32 step);
    void screensChanged();
    // The output full screen on that screen; remembered for the screen notices.
    void placeOutput(int screen, const QRect& bounds);
    // Remembers screens[showScreenNr] as the output's screen.
    void rememberOutputScreen(const QList<ScreenInfo>& screens);

    qint32 rareNr_ = 0;
    std::unique_ptr<QPainter> painter_;
    // The output's screen, kept while the output is away from it (the screen went away), and
    // whether its name told it apart from the other screens then.
    ScreenInfo outputScreen_;
    bool outputNameUnique_ = false;
    bool outputAway_ = false;
    // Away with no other screen to take it: hidden until its screen is back.
    bool outputWaiting_ = false;
    bool outputFullScreen_ = false;
    QRect outputScreenBounds_;
    QObject screenWatch_;
    // Hears the library announce a saved or reloaded song, after every show took it, so the
    // show's items hold the new song when the presentation looks.
    QObject songWatch_;
};
