#include "presentation/gui/winShow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "display/cQtDisplayTimer.h"
#include "movie/gui/cQtMoviePlayer.h"
#include "prefs/prefs.h"
#include "presentation/PresentationRules.h"
#include "presentation/cAppleRemote.h"
#include "presentation/cPPTCommunicator.h"
#include "presentation/cPresentation.h"
#include "shell/AppState.h"
#include "shell/ProjectPictures.h"
#include "shell/ScreenSource.h"
#include "shell/gui/ChorMenuBar.h"

namespace {

// The canvas cvShow: paints and takes clicks for its window; never takes the focus and never
// erases, the picture covers it whole.
class OutputCanvas final : public QWidget {
public:
    explicit OutputCanvas(winShow* owner) : QWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("cvShow"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        owner_->paintCanvas(p);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Control-click is the contextual click, as the secondary button is.
        const bool contextual =
            e->button() == Qt::RightButton ||
            (e->button() == Qt::LeftButton && e->modifiers().testFlag(Qt::ControlModifier));
        if (e->button() == Qt::LeftButton || contextual)
            accepted_ = owner_->canvasMouseDown(contextual);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (accepted_) {
            accepted_ = false;
            owner_->canvasMouseUp();
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint at = e->position().toPoint();
        owner_->updatePointer(at.x() >= 0 && at.y() >= 0 && at.x() <= width() &&
                              at.y() <= height());
    }
    void enterEvent(QEnterEvent*) override { owner_->updatePointer(true); }
    void leaveEvent(QEvent*) override { owner_->updatePointer(false); }

private:
    winShow* owner_;
    bool accepted_ = false;
};

// The screen of the platform that carries these bounds (or stands at that index, main screen
// first); looked up at each use, never kept.
QScreen* platformScreen(int index, const QRect& bounds) {
    const QList<QScreen*> all = QGuiApplication::screens();
    // Separate X screens may have equal bounds: the index of the program's list decides first.
    const QList<ScreenInfo> listed = ScreenSource::current().screens();
    if (index >= 0 && index < listed.size())
        for (QScreen* s : all)
            if (listed[index].id != 0 && ScreenSource::identity(s) == listed[index].id)
                return s;
    for (QScreen* s : all)
        if (s->geometry() == bounds)
            return s;
    QList<QScreen*> ordered;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        ordered << primary;
    for (QScreen* s : all)
        if (!ordered.contains(s))
            ordered << s;
    return ordered.value(index, nullptr);
}

} // namespace

winShow::winShow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winShow"));
    setWindowTitle(QStringLiteral("cl-Präsentationsfenster"));
    setMinimumSize(64, 64);
    resize(300, 300);
    setFocusPolicy(Qt::StrongFocus);

    cvShow = new OutputCanvas(this);
    cvShow->setGeometry(0, 0, 300, 300);

    tiStart = new QTimer(this);
    tiStart->setSingleShot(true);
    tiStart->setInterval(20);
    connect(tiStart, &QTimer::timeout, this, [this] {
        if (!initialized) {
            App().presenting = true;
            initialized = true;
        }
        if (!appleremote) {
            appleremote = new cAppleRemote(this);
            appleremote->isOpenInExclusiveMode = true;
            appleremote->cp = pres;
            // Remote buttons arrive as keys: they are the remote's only while the output or
            // the control window is the active window.
            appleremote->takesKeys = [this] {
                const QWidget* active = QApplication::activeWindow();
                if (!active)
                    return false;
                if (active == this)
                    return true;
                PresentationControl* control = pres ? pres->wc.get() : nullptr;
                return control && active == dynamic_cast<QWidget*>(control);
            };
            if (prefs::AppleRemoteUse)
                appleremote->startListening();
        }
        if (pres)
            pres->startSequence();
    });

    // The desktop keeps screen and machine awake from now until beenden; the pulse takes the
    // inhibition again should it have been given back meanwhile.
    sleepTimer = new QTimer(this);
    sleepTimer->setInterval(20000);
    connect(sleepTimer, &QTimer::timeout, this,
            [this] { inhibition_.take(QStringLiteral("Präsentation läuft")); });
    inhibition_.take(QStringLiteral("Präsentation läuft"));
    sleepTimer->start();

    theMoviePlayer_ = new cQtMoviePlayer(cvShow);
    theMoviePlayer_->setObjectName(QStringLiteral("theMoviePlayer"));
    theMoviePlayer_->setGeometry(140, 173, 100, 100);
    theMoviePlayer_->setVisible(false);
    // The control window's movie page steers this player.
    theMoviePlayer_->setKeepsNeighbours(true);
    theMoviePlayer_->setMakesWayBack(true);
    connect(theMoviePlayer_, &cQtMoviePlayer::playingChanged, this, [this](bool playing) {
        if (pres)
            if (PresentationControl* c = pres->wc)
                c->moviePlay(playing);
    });
    // The movie object of the current item draws its blue box in place of a refused file.
    connect(theMoviePlayer_, &cQtMoviePlayer::movieRejected, this, [this] {
        if (pres)
            pres->aktuaScreen();
    });

    tiCopyright_ = new cQtDisplayTimer(
        [this](qint32 referer) {
            if (pres && pres->grph)
                pres->grph->TimerFired(referer);
        },
        this);
    tiClose = new QTimer(this);
    tiClose->setSingleShot(true);
    tiClose->setInterval(1);
    connect(tiClose, &QTimer::timeout, this, [this] {
        if (pres)
            pres->askClose(0);
    });
    tiMovieStart = new QTimer(this);
    tiMovieStart->setInterval(50);
    connect(tiMovieStart, &QTimer::timeout, this, [this] {
        if (theMoviePlayer_->movieID != 0)
            theMoviePlayer_->play();
    });
    TiStartPPTPres = new cTimerStartPPTPres(this);
    TiStartPPTPres->setInterval(100);
    tiAutoupdate_ = new cQtDisplayTimer(
        [this](qint32) {
            if (pres)
                pres->aktuaScreen();
        },
        this);

    // The output shows no menu bar; the menu's shortcuts work here as in every window.
    ChorMenuBar::installShortcuts(this);

    // What the Open event did: the presentation counts as running from here.
    App().presenting = true;
    initialized = true;
}

winShow::~winShow() {
    inhibition_.release();
    setCursor(Qt::ArrowCursor);
}

void winShow::mouseCursorVisible(bool visible) {
    showMouse = visible;
    updatePointer(true);
}

void winShow::updatePointer(bool inside) {
    const bool hidden =
        inside && !showMouse && !cPresentation::keyboardModifiers().testFlag(Qt::ShiftModifier);
    cvShow->setCursor(hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

// ---- PresentationOutput ----

void winShow::showWindow() {
    if (fullScreen_)
        showFullScreenLeavingFocus();
    else
        show();
}

void winShow::hideWindow() {
    hide();
}

void winShow::closeWindow() {
    close();
}

QRect winShow::frameBounds() const {
    return frameGeometry();
}

void winShow::bind(const cPresentationPtr& presentation) {
    pres = presentation;
}

void winShow::setBackgroundColor(const QColor& color) {
    back_ = color.isValid() ? color : QColor(0x00, 0x66, 0x00);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, back_);
    setPalette(palette);
    setAutoFillBackground(true);
    cvShow->update();
}

void winShow::showFullScreenOn(int screen, const QRect& bounds) {
    fullScreen_ = true;
    if (isFullScreen())
        showNormal();
    if (!windowHandle())
        create();
    if (QScreen* target = platformScreen(screen, bounds))
        windowHandle()->setScreen(target);
    setGeometry(bounds);
    showFullScreenLeavingFocus();
}

void winShow::showFullScreenLeavingFocus() {
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                   Qt::WindowFullScreen);
    setVisible(true);
}

void winShow::showAsWindow(const QRect& bounds) {
    fullScreen_ = false;
    setGeometry(bounds);
    show();
}

void winShow::beenden() {
    for (QTimer* t : findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        t->stop();
    tiCopyright_->switchOff();
    tiAutoupdate_->switchOff();
    if (theMoviePlayer_->movieID != 0 || theMoviePlayer_->isPlaying()) {
        theMoviePlayer_->stop();
        theMoviePlayer_->setMovie(QString());
        theMoviePlayer_->movieID = 0;
    }
    inhibition_.release();
}

void winShow::startRemotes() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* output = qobject_cast<winShow*>(w); output && output->appleremote)
            output->appleremote->startListening();
}

void winShow::stopRemotes() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* output = qobject_cast<winShow*>(w); output && output->appleremote)
            output->appleremote->stopListening();
}

void winShow::startTiStart() {
    tiStart->start();
}

void winShow::startTiClose() {
    tiClose->start();
}

QSize winShow::canvasSize() const {
    return cvShow->size() * cvShow->devicePixelRatioF();
}

void winShow::publish() {
    cvShow->repaint();
}

cDisplayTimer* winShow::tiCopyright() {
    return tiCopyright_;
}

cDisplayTimer* winShow::tiAutoupdate() {
    return tiAutoupdate_;
}

MoviePlayerID* winShow::theMoviePlayer() {
    return theMoviePlayer_;
}

void winShow::coverMoviePlayer(bool covered) {
    theMoviePlayer_->setCovered(covered);
}

// ---- canvas ----

void winShow::paintCanvas(QPainter& p) {
    if (pres && !pres->currentPict.isNull()) {
        QImage picture = pres->currentPict;
        picture.setDevicePixelRatio(cvShow->devicePixelRatioF());
        p.drawImage(0, 0, picture);
        return;
    }
    p.fillRect(cvShow->rect(), back_);
    const QImage& logo = p_clLogo();
    p.drawImage(QRect((cvShow->width() - 128) / 2, (cvShow->height() - 128) / 2, 128, 128), logo);
}

bool winShow::canvasMouseDown(bool contextual) {
    if (!pres || !pres->sd || !pres->sd->maussteuerung)
        return false;
    CMMClick = contextual;
    return true;
}

void winShow::canvasMouseUp() {
    if (!pres)
        return;
    // The Control of a Control-click makes it contextual; it does not also ask for the jump
    // to the first or last rare that Control gives the arrow keys.
    Qt::KeyboardModifiers modifiers = cPresentation::keyboardModifiers();
    if (CMMClick)
        modifiers &= ~Qt::ControlModifier;
    pres->MoveRare(CMMClick, modifiers);
}

// ---- events ----

bool winShow::event(QEvent* e) {
    // Tab and Shift-Tab change items: they reach the presentation before Qt's focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(e);
}

void winShow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Shift) {
        updatePointer(cvShow->underMouse());
        return;
    }
    if (!pres) {
        e->ignore();
        close();
        return;
    }
    // Keep the presentation for the whole key: Escape may end it.
    const cPresentationPtr keep = pres;
    const QString key = PresentationRules::keyText(e->key(), e->text());
    const cPresentation::KeyEventModifiers held(e->key(), e->modifiers());
    if (key.isEmpty() || !keep->KeyDown(key))
        e->ignore();
}

void winShow::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Shift)
        updatePointer(cvShow->underMouse());
    QWidget::keyReleaseEvent(e);
}

void winShow::closeEvent(QCloseEvent* e) {
    // The presentation keeps the agreement this window passed on.
    takeAgreement();
    if (pres && !pres->canClose) {
        const cPresentationPtr keep = pres;
        keep->askClose(2);
        if (!keep->canClose) {
            e->ignore();
            return;
        }
    }
    beenden();
    if (appleremote) {
        appleremote->stopListening();
        appleremote->cp.reset();
        delete appleremote;
        appleremote = nullptr;
    }
    cvShow->unsetCursor();
    e->accept();
}

void winShow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    cvShow->setGeometry(rect());
    if (pres)
        pres->outputResized();
}
