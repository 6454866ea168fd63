/*
 * Runs one frameless window in two roles. As the start-up screen, a chain of timers carries it on:
 * armStart leads to tiStart_Action, which loads the data, then ticlose_Action works out how long
 * to stay, and tiWaitsometime_Action shows the main window and closes this one. As the about box,
 * showasinfowin sets infowinmode, which turns on the credits, the clickable addresses, the version
 * text that changes under the mouse, and closing by click, Escape or loss of focus. The loading
 * code reports its progress through setMaximum, setValue and setStatus.
 */
#include "shell/gui/WinStartup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>

#include "platform/UrlOpener.h"
#include "prefs/prefs.h"
#include "shell/AppInfo.h"
#include "shell/AppState.h"
#include "shell/ProjectPictures.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "widgets/SingleWindow.h"

namespace {

// An empty `family` keeps the label's inherited font family. The size is in pixels, to match the
// fixed pixel geometry.
QLabel* whiteLabel(QWidget* parent, const QString& text, const QRect& geometry,
                   const QString& family, int px, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    QFont f = label->font();
    if (!family.isEmpty())
        f.setFamily(family);
    f.setPixelSize(px);
    f.setBold(bold);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    return label;
}

} // namespace

WinStartup* WinStartup::instance() {
    // Shown as the about box it runs no start-up; the running application's services are there
    // all the same.
    return SingleWindow<WinStartup>::instance([] {
        return new WinStartup(AppShell::current() ? AppShell::current()->services()
                                                  : AppServices());
    });
}

WinStartup::WinStartup(const AppServices& services, const StartupClock& clock)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), services_(services), clock_(clock) {
    SingleWindow<WinStartup>::claim(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("chorallumiant"));
    setFixedSize(577, 324);

    const QString verdana = QStringLiteral("Verdana");
    stVersion = whiteLabel(this, {}, {20, 194, 206, 19}, verdana, 14);
    stVersion->setText(StartupRules::versionText);
    stCopyright = whiteLabel(this, AppInfo::copyright, {20, 283, 243, 23}, verdana, 14);
    stLadefolien =
        whiteLabel(this, QStringLiteral("Lade Lieder ..."), {423, 268, 133, 20}, {}, 12, true);
    stLadefolien->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stLadefolien->hide();
    stHTVCP = whiteLabel(this, StartupRules::creditEntry(AppInfo::credits, 1), {289, 279, 267, 27},
                         {}, 10);
    stHTVCP->setAlignment(Qt::AlignRight | Qt::AlignTop);
    stHTVCP->hide();
    ProgBarStart = new QProgressBar(this);
    ProgBarStart->setGeometry(387, 287, 170, 12);
    ProgBarStart->setTextVisible(false);
    // A range of 0 to 0 makes Qt show a busy bar until setMaximum gives a real maximum.
    ProgBarStart->setRange(0, 0);
    ProgBarStart->setValue(0);

    tiVersion = new cCountTimer(this);
    tiVersion->setInterval(1500);
    stWeb = whiteLabel(this, AppInfo::webAddress, {20, 225, 243, 23}, verdana, 14);
    stEmail = whiteLabel(this, AppInfo::supportAddress, {21, 246, 242, 23}, verdana, 14);
    // The addresses are read and clicked whole: a label grows to its text where the font is
    // wider than the one it was laid out for.
    for (QLabel* l : {stWeb, stEmail})
        l->resize(std::max(l->width(), l->fontMetrics().horizontalAdvance(l->text()) + 2),
                  l->height());
    tiStart = new QTimer(this);
    tiStart->setInterval(1);
    tiThanks = new cCountTimer(this);
    tiThanks->setInterval(2000);
    ticlose = new QTimer(this);
    ticlose->setInterval(100);
    tiWaitsometime = new QTimer(this);
    tiWaitsometime->setInterval(1000);

    connect(tiStart, &QTimer::timeout, this, [this] { tiStart_Action(); });
    connect(ticlose, &QTimer::timeout, this, [this] { ticlose_Action(); });
    connect(tiWaitsometime, &QTimer::timeout, this, [this] { tiWaitsometime_Action(); });
    connect(tiVersion, &QTimer::timeout, this, [this] { tiVersion_Action(); });
    connect(tiThanks, &QTimer::timeout, this, [this] { tiThanks_Action(); });
    // A QLabel has no signals for hovering or pressing, so eventFilter watches these three.
    for (QLabel* l : {stVersion, stWeb, stEmail})
        l->installEventFilter(this);

    Constant::centerWindowOnMainScreen(this);

    backdrop_ = p_startupscreen();

    // Opening.
    startup = clock_.msecs();
    // Has to come after the labels and backdrop_ are set: it hides and moves the labels and
    // replaces the picture.
    if (StartupRules::isAlternateDay(clock_.today()))
        showAlternateBackdrop();
}

// The single shot lets the caller return to the event loop first; the loading in tiStart_Action
// then runs from there, once.
void WinStartup::armStart() {
    tiStart->setSingleShot(true);
    tiStart->start();
}

// Painted at once with repaint(), here and in the next two methods: update() would wait for the
// event loop, which tiStart_Action holds up while it loads.
void WinStartup::setMaximum(int maximum) {
    ProgBarStart->setMaximum(maximum);
    ProgBarStart->repaint();
}

void WinStartup::setValue(int value) {
    ProgBarStart->setValue(value);
    ProgBarStart->repaint();
}

void WinStartup::setStatus(const QString& text) {
    stLadefolien->setText(text);
    stLadefolien->repaint();
}

// Each status text is set before the step it announces, as that step blocks the window. The
// closing timer starts only after both reads have returned.
void WinStartup::tiStart_Action() {
    services_.readFirstFoils(this);
    setStatus(QStringLiteral("Lade Bilder..."));
    services_.readFirstPictures(this);
    setStatus(QStringLiteral("Starte ..."));
    App().fullyloaded = true;
    App().buecheraktua = false;
    App().kategorieaktua = false;
    // The menu item "Hauptfenster zeigen" is hidden here once the menu bar exists.
    ticlose->setSingleShot(false);
    ticlose->start();
}

// Stopping the repeating timer makes this run once. The wait is worked out from two stored
// preferences and the milliseconds since the constructor took `startup`.
void WinStartup::ticlose_Action() {
    ticlose->stop();
    const int period = StartupRules::waitPeriod(prefs::startup_last, prefs::startup_this,
                                                clock_.msecs() - startup);
    tiWaitsometime->setSingleShot(true);
    // The period given here replaces the interval of 1000 set in the constructor.
    tiWaitsometime->start(period);
}

void WinStartup::tiWaitsometime_Action() {
    // Shown before close(), because by default Qt quits when the last visible window closes.
    services_.showMainWindow();
    // WA_DeleteOnClose deletes the object later, from the event loop, so services_ and the signal
    // can still be used below.
    close();
    services_.activationStartup();
    emit startupFinished();
}

void WinStartup::showasinfowin() {
    // Asks for the keys held at this moment; keyboardModifiers() would give the state known from
    // the last event.
    showasinfowin(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

void WinStartup::showasinfowin(bool shiftHeld) {
    // Set first, as the mouse, key, activation and hover handlers all go by this flag.
    infowinmode = true;
    if (shiftHeld)
        showAlternateBackdrop();
    stLadefolien->hide();
    ProgBarStart->hide();
    // Shows credit entry 1, set in the constructor, until the timer brings the next one after 2000
    // ms.
    stHTVCP->show();
    tiThanks->setSingleShot(false);
    tiThanks->start();
}

void WinStartup::showAlternateBackdrop() {
    backdrop_ = p_alternatestartupscreen();
    stVersion->hide();
    stEmail->hide();
    stCopyright->hide();
    stWeb->move(stWeb->x(), 283);
    setWindowTitle(QStringLiteral("chorallumiant ") + AppInfo::version);
    // The picture is drawn in paintEvent, so the new one needs a repaint to appear.
    update();
}

// Each tick shows the text for the current count and stores the count for the next tick, so the
// sequence itself lies in StartupRules::versionStep.
void WinStartup::tiVersion_Action() {
    const QString buildDate =
        QLocale::system().toString(AppInfo::BuildDate().date(), QLocale::ShortFormat);
    const StartupRules::VersionStep step = StartupRules::versionStep(tiVersion->count, buildDate);
    stVersion->setText(step.text);
    tiVersion->count = step.nextCount;
}

void WinStartup::tiThanks_Action() {
    // The count moves on before the entry is read, so the label and the count stay in step.
    tiThanks->count = StartupRules::nextCreditCount(AppInfo::credits, tiThanks->count);
    stHTVCP->setText(StartupRules::creditEntry(AppInfo::credits, tiThanks->count));
}

void WinStartup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The blue ground shows when there is no picture, or through its transparent parts.
    p.fillRect(rect(), QColor(51, 102, 153));
    if (!backdrop_.isNull())
        p.drawImage(rect(), backdrop_);
}

void WinStartup::mousePressEvent(QMouseEvent* event) {
    if (infowinmode)
        close();
    else
        QWidget::mousePressEvent(event);
}

// This is a QWidget with a dialog flag, not a QDialog, so Escape does not close it by itself.
void WinStartup::keyPressEvent(QKeyEvent* event) {
    if (infowinmode && event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void WinStartup::changeEvent(QEvent* event) {
    // Only the about box closes when another window becomes active; the start-up screen has to
    // stay until its timers are through.
    if (event->type() == QEvent::ActivationChange && infowinmode && !isActiveWindow())
        close();
    QWidget::changeEvent(event);
}

bool WinStartup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stVersion) {
        if (event->type() == QEvent::Enter && infowinmode) {
            tiVersion->setSingleShot(false);
            tiVersion->start();
        } else if (event->type() == QEvent::Leave) {
            // Leaving restores the plain version text in either mode, whatever step the timer had
            // reached.
            tiVersion->stop();
            stVersion->setText(StartupRules::versionText);
        }
    } else if (event->type() == QEvent::MouseButtonPress && infowinmode) {
        if (watched == stWeb)
            UrlOpener::current().openUrl(QUrl(AppInfo::webAddress));
        else if (watched == stEmail)
            UrlOpener::current().openUrl(QUrl(QStringLiteral("mailto:") + AppInfo::supportAddress));
        // True swallows the press on an address; passed on, it could reach mousePressEvent and
        // close the about box.
        return watched == stWeb || watched == stEmail;
    }
    return QWidget::eventFilter(watched, event);
}
