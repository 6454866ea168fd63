/*
 * Runs a show: places the output and control windows, steps through items and their rares, and
 * paints the current step into a picture that the output publishes. The position is the pair mSinr
 * (item) and rareNr_ (step); navigation sets them one before the target and lets getNextSi and
 * getNextRareItem count up and draw through aktuaScreen. start() opens the windows and
 * startSequence() then makes the display; until that exists, drawing and mode switches are
 * ignored. askClose() leaves the item, clears the display and only then closes the windows.
 */
#include "presentation/cPresentation.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "library/SongChanges.h"
#include "prefs/prefs.h"
#include "presentation/PresentationRules.h"
#include "presentation/SongOptionsRules.h"
#include "shell/AppInfo.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ScreenSource.h"
#include "slides/MoviePlayerID.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"

namespace {

// Keeps the order of the screen list, so one index is valid in both.
QList<QRect> screenBounds() {
    QList<QRect> bounds;
    for (const ScreenInfo& s : ScreenSource::current().screens())
        bounds.append(s.bounds);
    return bounds;
}

} // namespace

// A replaceable function that by default asks the system for the keys held right now; without a
// GUI application it reports none.
std::function<Qt::KeyboardModifiers()> cPresentation::keyboardModifiers = [] {
    return qGuiApp ? QGuiApplication::queryKeyboardModifiers() : Qt::NoModifier;
};

namespace {
// The modifiers of the key event being handled, empty outside of one. It is shared by all
// presentations, and KeyEventModifiers sets and restores it.
std::optional<Qt::KeyboardModifiers> keyEventModifiers;
} // namespace

// The former value is saved before it is overwritten, so nested key events restore each other's
// modifiers in turn.
cPresentation::KeyEventModifiers::KeyEventModifiers(int qtKey, Qt::KeyboardModifiers modifiers)
    : was_(keyEventModifiers) {
    // Qt reports Shift+Tab as a key of its own, Backtab. Adding Shift here makes sure that
    // KeyDown's Tab case sees it as held and goes backward.
    if (qtKey == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    keyEventModifiers = modifiers;
}

cPresentation::KeyEventModifiers::~KeyEventModifiers() {
    keyEventModifiers = was_;
}

Qt::KeyboardModifiers cPresentation::heldModifiers() {
    return keyEventModifiers ? *keyEventModifiers : keyboardModifiers();
}

cPresentation::cPresentation(cShowPtr show) : sd(std::move(show)) {
    // songWatch_ is the context object of the connection: when it is destroyed together with the
    // presentation, the connection ends and the captured pointer is not used again.
    QObject::connect(&SongChanges::instance(), &SongChanges::songChanged, &songWatch_,
                     [this](const QString& songFile) { updatedRare(songFile); });
}

QString cPresentation::outputWaitingNote() {
    return QStringLiteral("Der Bildschirm der Präsentation ist nicht angeschlossen. Die "
                          "Präsentation bleibt verborgen, bis er wieder angeschlossen ist.");
}

cPresentation::~cPresentation() = default;

bool cPresentation::validItem(qint32 index) const {
    return sd && index >= 0 && index <= sd->items_ubound();
}

// Null also before the first item (-1, -2) and one past the last; the other methods treat null as
// the empty screen.
cShowItemPtr cPresentation::currentItem() const {
    return validItem(mSinr) ? sd->items(mSinr) : nullptr;
}

std::shared_ptr<cTimedShowItem> cPresentation::getCurrentSI() {
    return currentItem();
}

bool cPresentation::shiftHeld() const {
    return heldModifiers().testFlag(Qt::ShiftModifier);
}

// ---- start and end ----

void cPresentation::start(qint32 item, qint32 screen) {
    // One before the wanted item, because getNextSi counts up first: item 0 gives -1 and then 0.
    // With a black beginning -2 becomes -1, a place without an item, which draws the empty screen.
    mSinr = item - 1;
    if (mSinr == -1 && sd && sd->beginwithblack)
        mSinr = -2;
    showScreenNr = screen;
    PresentationWindows& windows = PresentationWindows::current();
    QList<ScreenInfo> screens = ScreenSource::current().screens();
    const QColor back = sd && sd->vorl && sd->vorl->back && sd->vorl->back->c.isValid()
                            ? sd->vorl->back->c
                            : QColor(0x00, 0x66, 0x00);
    // Returns to the preparation window when the start is cancelled or no output window could be
    // made.
    auto giveBack = [this] {
        if (ShowPreparationWindow* w = wvorb) {
            w->returnFromShow();
            w->bringToFront();
        }
    };

    if (screens.size() >= 2) {
        // Holding Alt at the start opens the choice even when the given screen is valid. The
        // choice arrives in showScreenNr.
        if (showScreenNr < 0 || showScreenNr >= screens.size() ||
            keyboardModifiers().testFlag(Qt::AltModifier)) {
            windows.selectScreen(*this);
            if (showScreenNr == ScreenChoiceCancelled) {
                giveBack();
                return;
            }
            // The list may have changed while the dialog was open.
            screens = ScreenSource::current().screens();
            if (showScreenNr < 0 || showScreenNr >= screens.size())
                showScreenNr = 0;
        }
        ws = windows.createOutputWindow();
        if (!ws) {
            giveBack();
            return;
        }
        App().presenting = true;
        ws->setBackgroundColor(back);
        placeOutput(showScreenNr, screens[showScreenNr].bounds);
        // The control window's fallback is screen 0, or screen 1 when the output occupies screen
        // 0.
        openControlWindow(showScreenNr == 0 ? 1 : 0);
    } else {
        showScreenNr = 0;
        ws = windows.createOutputWindow();
        if (!ws) {
            giveBack();
            return;
        }
        App().presenting = true;
        ws->setBackgroundColor(back);
        const QRect bounds = screens.isEmpty() ? QRect() : screens.first().bounds;
        const bool forced = prefs::forcedualview && AppInfo::StageCode < 3;
        if (forced)
            openControlWindow(0);
        if (PresentationControl* c = wc) {
            const QRect frame = c->frameBounds();
            const QSize canvas = c->previewCanvasSize();
            // With a control window on the only screen, the output becomes an ordinary window to
            // its right, as high as the preview and one and a half times as wide: a 400 x 300
            // preview gives 600 x 300.
            ws->showAsWindow(QRect(frame.left() + frame.width(), frame.top(),
                                   int(canvas.width() * 1.5), canvas.height()));
        } else {
            placeOutput(0, bounds);
        }
    }
    if (PresentationControl* c = wc)
        wa = c;
    else
        wa = ws.get();
    // Needs the final showScreenNr, and must precede the connection below, since screensChanged
    // compares against the remembered screen.
    rememberOutputScreen(screens);
    outputAway_ = false;
    QObject::connect(&ScreenSource::notice(), &ScreenNotice::screensChanged, &screenWatch_,
                     [this] { screensChanged(); });
    // shared_from_this requires that the presentation is already held by a shared pointer.
    ws->bind(shared_from_this());
    ws->startTiStart();
}

void cPresentation::openControlWindow(int fallbackScreen) {
    wc = PresentationWindows::current().createControlWindow();
    PresentationControl* c = wc;
    if (!c)
        return;
    // Placed before it is first shown: a window shown first and moved after is placed by the
    // program's own fitting (and the window manager) before the move reaches it.
    c->moveTo(PresentationRules::controlWindowPosition(
        screenBounds(), showScreenNr, fallbackScreen, prefs::fensterpositionenMerken,
        prefs::win_showsteuerung_pos_left, prefs::win_showsteuerung_pos_top,
        c->frameBounds().width()));
    c->showWindow();
    c->start(shared_from_this());
    c->showWindow();
}

void cPresentation::startSequence() {
    PresentationOutput* out = ws;
    // An existing display means the sequence already runs; a second call would restart the show.
    if (!out || grph)
        return;
    App().presenting = true;
    grph = std::make_unique<cDisplay>();
    // Comes after the display is made, because makePicture hands its painter to grph, and before
    // getNextSi, which draws the first step.
    makePicture(out->canvasSize());
    grph->win = out->movieHost();
    grph->pres = this;
    grph->tiCopyright = out->tiCopyright();
    grph->tiAutoupdate = out->tiAutoupdate();
    getNextSi(false, -1);
    if (PresentationControl* c = wc)
        c->showWindow();
    if (sd)
        sd->updatedStyle();
}

void cPresentation::makePicture(const QSize& size) {
    // A painter must be finished before the image it paints on is replaced, hence the order: end,
    // drop, new image, new painter.
    if (painter_)
        painter_->end();
    painter_.reset();
    currentPict = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // A picture made while the output is frozen shows black until the freeze ends.
    currentPict.fill(Qt::black);
    painter_ = std::make_unique<QPainter>(&currentPict);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    // The display keeps plain pointers to the painter, which would dangle if they were not renewed
    // with each picture.
    if (grph) {
        grph->background = painter_.get();
        grph->foreground = painter_.get();
    }
    // One percent of the width and of the height: 1920 x 1080 gives 19.2 and 10.8. Recalculated
    // with each picture, so drawing follows the output's size.
    xf = currentPict.width() / 100.0;
    yf = currentPict.height() / 100.0;
}

void cPresentation::placeOutput(int screen, const QRect& bounds) {
    outputFullScreen_ = true;
    outputScreenBounds_ = bounds;
    if (PresentationOutput* out = ws)
        out->showFullScreenOn(screen, bounds);
}

void cPresentation::outputResized() {
    PresentationOutput* out = ws;
    if (!out || !grph)
        return;
    const QSize size = out->canvasSize();
    // An unchanged size keeps the picture; a new one would be black until redrawn, and would stay
    // so during a freeze.
    if (size.isEmpty() || size == currentPict.size())
        return;
    makePicture(size);
    if (sd)
        sd->updatedStyle();
    aktuaScreen();
}

void cPresentation::screensChanged() {
    PresentationOutput* out = ws;
    if (!out)
        return;
    const QList<ScreenInfo> screens = ScreenSource::current().screens();
    const QList<QRect> bounds = screenBounds();
    // A negative result means that the output's screen is no longer among the connected ones.
    const int own = PresentationRules::findScreen(screens, outputScreen_, outputNameUnique_);
    if (own >= 0) {
        // Unchanged, or an ordinary window beside the control window: it stays where it is.
        if (!outputAway_ && (!outputFullScreen_ ||
                             (own == showScreenNr && screens[own].bounds == outputScreenBounds_)))
            return;
        // The output's own screen is (back) there: the output goes (back) onto it.
        outputAway_ = false;
        outputWaiting_ = false;
        showScreenNr = own;
        rememberOutputScreen(screens);
        placeOutput(own, screens[own].bounds);
        // placeOutput has just shown the window, so it is hidden again while the windows are meant
        // to be hidden. The same holds for the fallback screen below.
        if (hideallwins)
            out->hideWindow();
        outputResized();
        return;
    }
    // The output's screen is gone: another screen without the control window takes it, or
    // it waits hidden while the presentation goes on.
    outputAway_ = true;
    PresentationControl* control = wc;
    const int other = PresentationRules::fallbackOutputScreen(
        bounds, control != nullptr, control ? control->frameBounds().topLeft() : QPoint());
    if (other < 0) {
        outputWaiting_ = true;
        out->hideWindow();
        return;
    }
    outputWaiting_ = false;
    showScreenNr = other;
    placeOutput(other, screens[other].bounds);
    if (hideallwins)
        out->hideWindow();
    outputResized();
}

void cPresentation::rememberOutputScreen(const QList<ScreenInfo>& screens) {
    // An index outside the list yields an empty ScreenInfo. Whether the name occurs exactly once
    // is stored too, because findScreen takes it into account when it looks for the screen again.
    outputScreen_ = screens.value(showScreenNr);
    outputNameUnique_ = std::count_if(screens.begin(), screens.end(), [this](const ScreenInfo& s) {
                            return s.name == outputScreen_.name;
                        }) == 1;
}

void cPresentation::fileHideWins() {
    hideallwins = true;
    if (PresentationOutput* out = ws)
        out->hideWindow();
    // With a single screen the control window is not hidden here.
    if (ScreenSource::current().screens().size() >= 2)
        if (PresentationControl* c = wc)
            c->hideWindow();
    PresentationWindows::current().showMinimized(shared_from_this());
}

void cPresentation::fileShowWins() {
    // Without its screen the output would open over the operator's: it waits hidden until
    // the screen is back (screensChanged puts it there), and the operator is told.
    if (PresentationOutput* out = ws)
        if (!outputWaiting_)
            out->showWindow();
    if (PresentationControl* c = wc)
        c->showWindow();
    hideallwins = false;
    if (ws && outputWaiting_)
        Constant::myMsgBox(outputWaitingNote());
}

bool cPresentation::askBeforeClose() {
    if (canClose || !prefs::dialogShowBeenden)
        return true;
    const bool agreed = PresentationWindows::current().askEnd(*this);
    // Only agreed: the presentation runs until its windows close.
    canClose = false;
    return agreed;
}

// Code 1 leaves out closing the control window and code 2 closing the output window; any other
// code closes both.
void cPresentation::askClose(qint32 code) {
    canClose = false;
    // An agreement already given, or the preference against asking, spares the question. On
    // success canClose stays true, so a window that asks askBeforeClose while closing gets its yes
    // without a second dialog.
    canClose = takeAgreement() || !prefs::dialogShowBeenden ||
               PresentationWindows::current().askEnd(*this);
    if (!canClose)
        return;
    // The windows may hold the last references to this presentation.
    const cPresentationPtr keep = shared_from_this();
    QObject::disconnect(&ScreenSource::notice(), nullptr, &screenWatch_, nullptr);
    // The item is left and the display cleared while the windows (and the output's movie
    // player) still exist; the windows go afterwards.
    LeaveCurrentSI();
    if (grph)
        grph->clear();
    PresentationWindows::current().closeSongInsert(*this);
    if (code != 1)
        if (PresentationControl* c = wc)
            c->closeWindow();
    if (PresentationOutput* out = ws) {
        out->beenden();
        if (code != 2)
            out->closeWindow();
    }
    wa = nullptr;
    wc = nullptr;
    ws = nullptr;
    PresentationWindows::current().showMainWindow();
    if (ShowPreparationWindow* w = wvorb) {
        w->returnFromShow();
        w->bringToFront();
    }
    wvorb = nullptr;
    // Ended while hidden: the small window would otherwise call a presentation without
    // windows, and the program would count as presenting for good.
    PresentationWindows::current().closeMinimized();
    hideallwins = false;
    App().presenting = false;
}

void cPresentation::aktuaControlWindow() {
    if (PresentationControl* c = wc)
        c->aktua();
}

void cPresentation::updatedRare(const QString& songFile) {
    const cShowItemPtr item = currentItem();
    if (item && item->getType() == cShowItem::SongKind && item->hasRare(songFile)) {
        // The current step stays where the changed song still has it, else the song's last one.
        const qint32 last = item->gibAnzahlFolien() - 1;
        if (rareNr_ > last)
            rareNr_ = std::max<qint32>(0, last);
        aktuaScreen();
        aktuaControlWindow();
        return;
    }
    // Another item's song: the control window's row names it anew, and the row the operator
    // selected there stays selected.
    PresentationControl* control = wc;
    if (!control || !sd)
        return;
    for (qint32 i = 0; i <= sd->items_ubound(); ++i) {
        if (sd->items(i)->hasRare(songFile)) {
            const int selected = control->selectedItemRow();
            control->aktua();
            if (selected >= 0)
                control->selectItemRow(selected);
            return;
        }
    }
}

// A notice from the current item redraws the output. Any other item is one the presentation has
// left, so it stops observing it. The control window is refreshed in either case.
void cPresentation::objectUpdated(csAktuaNotifier* changed) {
    const cShowItemPtr item = currentItem();
    if (item && changed == item.get())
        aktuaScreen();
    else if (auto* other = dynamic_cast<cShowItem*>(changed))
        other->aktuaNotificationRemove(this);
    aktuaControlWindow();
}

// ---- navigation ----

void cPresentation::LeaveCurrentSI() {
    const cShowItemPtr item = currentItem();
    if (!item)
        return;
    if (grph)
        item->cleanup(*grph);
    item->aktuaNotificationRemove(this);
}

void cPresentation::getNextSi(bool atEnd, qint32 rare) {
    LeaveCurrentSI();
    const qint32 u = sd ? sd->items_ubound() : -1;
    // The place may run one past the last item, where the empty screen shows: with last index 2 it
    // goes from 2 to 3 and then stays at 3.
    if (mSinr <= u) {
        ++mSinr;
        rareNr_ = -1;
    }
    const cShowItemPtr item = currentItem();
    if (item) {
        // The step is set one short because getNextRareItem(false, 1) below adds it: at the end of
        // an item with 4 steps, 2 becomes 3, the last; for a wanted step 2, 1 becomes 2.
        if (atEnd)
            rareNr_ = item->gibAnzahlFolien() - 2;
        else if (rare >= 0)
            rareNr_ = rare - 1;
    }
    aktuaControlWindow();
    if (item) {
        if (grph) {
            if (grph->tiCopyright)
                grph->tiCopyright->switchOff();
            grph->StartNewItem();
            item->beginDisplay(*grph, sd->vorl.get());
        }
        getNextRareItem(false, 1);
        item->AktuaNotificationAdd(this);
    } else {
        aktuaScreen();
    }
}

void cPresentation::getNextRareItem(bool skipItemStep, qint32 step) {
    // The item is asked first whether it handles the step itself; if so, rareNr_ stays and only
    // the picture is renewed. Backward moves pass skipItemStep, since MoveRare has already asked
    // with -1.
    if (!skipItemStep)
        if (const cShowItemPtr item = currentItem())
            if (item->DisplayStep(rareNr_, step, grph.get(), false)) {
                aktuaScreen();
                if (PresentationControl* c = wc)
                    c->smallaktua();
                return;
            }
    rareNr_ += step;
    // Before the first item there are no steps to count, so a step enters the next place.
    if (mSinr < 0) {
        getNextSi(false, -1);
        return;
    }
    const qint32 u = sd ? sd->items_ubound() : -1;
    const cShowItemPtr item = currentItem();
    const qint32 n = item ? item->gibAnzahlFolien() : 0;
    if (rareNr_ < n)
        aktuaScreen();
    else if (sd && sd->autocontinue && mSinr <= u)
        getNextSi(false, -1);
    else
        rareNr_ -= 1;
    if (PresentationControl* c = wc)
        c->smallaktua();
}

void cPresentation::MoveRare(bool backward) {
    MoveRare(backward, heldModifiers());
}

void cPresentation::MoveRare(bool backward, Qt::KeyboardModifiers mods) {
    const bool jump = mods.testFlag(Qt::ShiftModifier) || mods.testFlag(Qt::ControlModifier);
    if (!backward) {
        // Without a current item there is no step count to jump by: a plain step.
        if (jump)
            if (const cShowItemPtr item = currentItem())
                rareNr_ = item->gibAnzahlFolien() - 3;
        getNextRareItem(false, 1);
        return;
    }
    if (const cShowItemPtr item = currentItem())
        if (item->DisplayStep(rareNr_, -1, grph.get(), false)) {
            aktuaScreen();
            if (PresentationControl* c = wc)
                c->smallaktua();
            return;
        }
    if (jump) {
        // Start again from before the first step; the step added by the call makes it 0.
        rareNr_ = -1;
        getNextRareItem(true, 1);
        return;
    }
    // Two back, because getNextRareItem adds one: 3 becomes 1 and then 2. From step 0 the value is
    // -2, which with autocontinue leads to the last step of the previous item; otherwise it is
    // raised to -1 and step 0 is shown again.
    rareNr_ -= 2;
    if (sd && sd->autocontinue && rareNr_ < -1 && mSinr > 0) {
        goToSi(mSinr - 1, -1, true);
        return;
    }
    if (rareNr_ < -1)
        rareNr_ = -1;
    getNextRareItem(true, 1);
}

void cPresentation::MoveSI(bool backward) {
    if (!backward) {
        getNextSi(false, -1);
        return;
    }
    // With a black beginning the place before the first item can be reached again; otherwise going
    // back stops at item 0, which then starts anew.
    const qint32 lowest = sd && sd->beginwithblack ? -1 : 0;
    goToSi(std::max(mSinr - 1, lowest), -1, false);
}

void cPresentation::goToSi(qint32 item, qint32 rare, bool atEnd) {
    // Must precede the change of mSinr; afterwards currentItem() would name another item and the
    // one on display would not be cleaned up.
    LeaveCurrentSI();
    mSinr = item - 1;
    getNextSi(atEnd, rare);
}

void cPresentation::aktuaItem() {
    aktuaScreen();
    if (PresentationControl* c = wc)
        c->aktua();
}

// ---- rendering ----

void cPresentation::aktuaScreen() {
    aktuaScreen(grph.get(), false);
}

qint32 cPresentation::emptyRareKind() const {
    // The layout's value is one higher than the kind, and 0 leaves the choice to the preferences:
    // 1 gives kind 0, 2 gives kind 1. Kind 0 adds nothing of its own, 1 is black, higher ones are
    // the logo.
    if (sd && sd->vorl && sd->vorl->StdLeereFolie >= 1)
        return sd->vorl->StdLeereFolie - 1;
    return prefs::Show_LeereFolie;
}

void cPresentation::fillBlack(cDisplay* display) {
    QPainter* p = display->foreground;
    if (!p || !p->device())
        return;
    p->fillRect(QRect(0, 0, p->device()->width(), p->device()->height()), Qt::black);
}

void cPresentation::aktuaScreen(cDisplay* display, bool offscreenOnly) {
    // A display without painter (before the output's start made one) is ignored.
    if (!display || !sd || !display->foreground || !display->background)
        return;
    // A freeze skips only the painting. The unchanged picture is still published below.
    if (!display->isfreeze) {
        switch (display->drawMode) {
        case 0:
            aktuaScreenDrawNormal(display, mSinr, rareNr_, emptyRareKind());
            break;
        case 1:
            fillBlack(display);
            break;
        case 2: {
            QPainter* p = display->foreground;
            p->fillRect(QRect(0, 0, p->device()->width(), p->device()->height()), Qt::white);
            break;
        }
        case 3:
        case 5: {
            cShowItem empty;
            const cShowItemPtr item = display->drawMode == 3 ? currentItem() : sd->logofolie;
            drawOver(*display, item ? *item : empty, item && display->drawMode == 3 ? -1 : rareNr_);
            break;
        }
        default:
            break;
        }
    }
    // Painting for another display ends here when offscreenOnly is set, so neither the output nor
    // the preview timer is touched.
    if (offscreenOnly || currentPict.isNull())
        return;
    if (PresentationOutput* out = ws)
        out->publish();
    if (PresentationControl* c = wc)
        c->restartPreviewTimer();
}

void cPresentation::drawOver(const cDisplay& display, cShowItem& item, qint32 step) {
    // A display with the output's painters only: an item drawn there that lacks the step, or
    // has a movie, cannot end or take over the movie and the redraws of the current item,
    // which go on beneath the mode's picture.
    cDisplay over;
    over.background = display.background;
    over.foreground = display.foreground;
    item.draw(over, xf, yf, sd->vorl.get(), step, true, false);
}

void cPresentation::aktuaScreenDrawNormal(cDisplay* display, qint32 itemIndex, qint32 rareIndex,
                                          qint32 kind) {
    cSVorlage* vorl = sd->vorl.get();
    const cShowItemPtr item = validItem(itemIndex) ? sd->items(itemIndex) : nullptr;
    // An item with something to show at this step is drawn as it is. Otherwise the kind decides:
    // black, the logo, or, for kind 0 or a show without a logo, the item itself or an empty one.
    if (item && !item->drawIsEmpty(rareIndex, vorl)) {
        item->draw(*display, xf, yf, vorl, rareIndex, true, false);
        return;
    }
    if (kind == 1) {
        fillBlack(display);
        return;
    }
    if (kind != 0 && sd->logofolie) {
        sd->logofolie->draw(*display, xf, yf, vorl, rareIndex, true, false);
        return;
    }
    if (item)
        item->draw(*display, xf, yf, vorl, rareIndex, true, false);
    else
        cShowItem().draw(*display, xf, yf, vorl, rareIndex, true, false);
}

void cPresentation::drawModeActionHandler(qint32 mode) {
    // A switch before the output's start made the display is ignored.
    if (!grph)
        return;
    if (mode == 4)
        grph->isfreeze = !grph->isfreeze;
    else
        grph->drawMode = grph->drawMode == mode ? 0 : mode;
    // Every mode but normal paints over the whole output, where the movie player would stand
    // above its picture. The freeze paints nothing and leaves the player as it is.
    if (PresentationOutput* out = ws)
        out->coverMoviePlayer(grph->drawMode != 0);
    aktuaScreen();
}

void cPresentation::togglePreview() {
    const cShowItemPtr item = currentItem();
    if (!item)
        return;
    if (item->vorschauanzeige != 0) {
        item->vorschauanzeige = 0;
        item->aktuaChange();
        return;
    }
    // The item's own layout goes before the show's. A current item exists only with a show, so sd
    // is not null here.
    cSVorlage* layout = item->Layout ? item->Layout.get() : sd->vorl.get();
    if (!layout)
        return;
    // Iterates over a copy, because aktuaChange calls observers from within the loop. With several
    // content objects the last one decides the value.
    const auto objects = layout->objects;
    for (const auto& object : objects)
        if (auto* content = dynamic_cast<cSVorlContent*>(object.get())) {
            item->vorschauanzeige = content->VorschauAktiv ? -1 : 1;
            item->aktuaChange();
        }
}

// ---- keys ----

bool cPresentation::changeVerknFolie(bool direct, bool askIfNotDirect) {
    const cShowItemPtr item = currentItem();
    if (!item || item->getType() != cShowItem::SongKind || !wa)
        return false;
    bool switched = false;
    if (direct) {
        // Only the first link is tried; the library is the only place songs are found.
        const auto rare = std::dynamic_pointer_cast<cSLiedFolie>(item->objects.value(0));
        const cFoliePtr song = rare ? rare->firstSong() : nullptr;
        if (song && !song->verknFolien.isEmpty())
            switched = SongOptionsRules::switchSong(*item, *rare, song->verknFolien.first());
    }
    if (!switched && askIfNotDirect)
        PresentationWindows::current().openLinkedSongs(*this);
    return true;
}

// Control characters are matched by the code of the first character, letters and command names by
// the whole text regardless of case.
bool cPresentation::KeyDown(const QString& key) {
    const bool shift = shiftHeld();
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case 27:
        if (PresentationOutput* out = ws)
            out->startTiClose();
        return true;
    case 29:
    case 12:
    case 31:
        MoveRare(false);
        return true;
    case 28:
    case 11:
    case 30:
        MoveRare(true);
        return true;
    case 9:
        if (!shift) {
            getNextSi(false, -1);
            return true;
        }
        LeaveCurrentSI();
        // Two back, as getNextSi adds one: item 3 becomes 1 and then 2. The lower limit is -2 with
        // a black beginning, which shows that beginning, and -1 without, which starts item 0
        // again.
        mSinr -= 2;
        if (sd && sd->beginwithblack) {
            if (mSinr < -2)
                mSinr = -2;
        } else if (mSinr < -1) {
            mSinr = -1;
        }
        getNextSi(false, -1);
        return true;
    case 32: {
        if (!shift) {
            getNextRareItem(false, 1);
            return true;
        }
        const cShowItemPtr item = currentItem();
        // On a movie Shift+Space starts or stops the player, or makes a plain step if there is
        // none. On other items it goes to the next item.
        if (item && item->getType() == cShowItem::MovieKind) {
            PresentationOutput* out = ws;
            MoviePlayerID* player = out ? out->theMoviePlayer() : nullptr;
            if (!player)
                getNextRareItem(false, 1);
            else if (player->isPlaying())
                player->stop();
            else
                player->play();
            return true;
        }
        getNextSi(false, -1);
        return true;
    }
    default:
        break;
    }
    auto is = [&key](const char* text) {
        return key.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    };
    if (is("L")) {
        drawModeActionHandler(5);
        return true;
    }
    if (is("E") || is("~InsertRare")) {
        int row = -1;
        PresentationControl* c = wc;
        const int selected = c ? c->selectedItemRow() : -1;
        // A row selected in the control window goes before the show's position. Without one the
        // row follows the current item, and the black beginning (-1) gives 1, the same as item 0,
        // instead of 0.
        if (c && selected >= 0 && sd && selected <= sd->items_ubound() + 1)
            row = selected + 1;
        else if (mSinr == -1)
            row = 1;
        else
            row = mSinr + 1;
        PresentationWindows::current().openSongInsert(*this, row);
        return true;
    }
    if (is("V")) {
        togglePreview();
        return true;
    }
    if (is("S")) {
        const cShowItemPtr item = currentItem();
        if (item && item->getType() == cShowItem::SongKind && wa)
            PresentationWindows::current().openStropheOrder(*this);
        return false;
    }
    // Shift switches to the first linked song at once and opens the dialog only if that fails;
    // without Shift the dialog opens straight away.
    if (is("F"))
        return changeVerknFolie(shift, true);
    if (is("I")) {
        drawModeActionHandler(3);
        return true;
    }
    if (is("B") || is(".")) {
        drawModeActionHandler(1);
        return true;
    }
    if (is("W") || is(",")) {
        drawModeActionHandler(2);
        return true;
    }
    return false;
}
