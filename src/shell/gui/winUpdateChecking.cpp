/*
 * Runs one update check per window and shows the outcome on one of three stacked pages. A short
 * timer starts the request, whose finished signal leads to answered(), which turns to a page or
 * shows a message and closes. While isrunning is set, a cancel or close only hides the window,
 * notes the wish in shallclose and aborts the request; answered() then does the real closing. This
 * order matters because an accepted close deletes the window that the request reports to.
 */
#include "shell/gui/winUpdateChecking.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "platform/UrlOpener.h"
#include "shell/Constant.h"
#include "shell/UpdateRequest.h"
#include "shell/gui/LogoCanvas.h"
#include "widgets/SingleWindow.h"

namespace {

// Controls on the panel are placed in window pixels; the panel stands at 103, 14.
QRect onPanel(int left, int top, int width, int height) {
    // Turns window pixels into panel pixels: onPanel(113, 19, 337, 40) lies at 10, 5 on the panel
    // and keeps its size.
    return QRect(left - 103, top - 14, width, height);
}

} // namespace

winUpdateChecking* winUpdateChecking::instance() {
    return SingleWindow<winUpdateChecking>::instance([] {
        auto* w = new winUpdateChecking;
        w->show();
        return w;
    });
}

winUpdateChecking* winUpdateChecking::existing() {
    return SingleWindow<winUpdateChecking>::existing();
}

winUpdateChecking::winUpdateChecking()
    : QWidget(nullptr, Qt::Window), access_(UpdateCheck::Access::current()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VersionCheck"));
    resize(469, 129);
    QFont f12 = font();
    f12.setPixelSize(12);

    Canvas1 = new LogoCanvas(this);
    Canvas1->setGeometry(11, 14, 79, 95);

    panel = new QStackedWidget(this);
    auto* page0 = new QWidget(panel);
    auto* page1 = new QWidget(panel);
    auto* page2 = new QWidget(panel);
    panel->addWidget(page0);
    panel->addWidget(page1);
    panel->addWidget(page2);

    stInfo = new QLabel(QStringLiteral("Suche nach einer neueren Version ..."), page0);
    stInfo->setGeometry(onPanel(113, 19, 337, 40));
    stInfo->setFont(f12);
    stInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    progBar = new QProgressBar(page0);
    progBar->setGeometry(onPanel(146, 47, 260, 12));
    // A range of 0 to 0 makes Qt show a busy indicator instead of a percentage.
    progBar->setRange(0, 0);
    progBar->setTextVisible(false);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), page0);
    pbCancel->setGeometry(onPanel(366, 89, 84, 20));
    connect(pbCancel, &QPushButton::clicked, this, &winUpdateChecking::pbCancel_Action);

    stInfo1 =
        new QLabel(QStringLiteral("Sie haben die aktuellste Programmversion installiert."), page1);
    stInfo1->setGeometry(onPanel(113, 19, 337, 40));
    stInfo1->setFont(f12);
    stInfo1->setWordWrap(true);
    stInfo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pbClose = new QPushButton(QStringLiteral("Schließen"), page1);
    pbClose->setGeometry(onPanel(366, 89, 84, 20));
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);

    efUpdate = new QPlainTextEdit(page2);
    efUpdate->setReadOnly(true);
    pbLaden = new QPushButton(QStringLiteral("Laden..."), page2);
    connect(pbLaden, &QPushButton::clicked, this, &winUpdateChecking::pbLaden_Action);
    pbCloseFine = new QPushButton(QStringLiteral("Schließen"), page2);
    connect(pbCloseFine, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* b : {pbCancel, pbClose, pbLaden, pbCloseFine})
        b->setAutoDefault(false);

    panel->setCurrentIndex(0);
    panel->setGeometry(103, 14, 356, 107);

    // The timeout comes through the event loop, so the request starts after instance() has shown
    // the window.
    starttimer = new QTimer(this);
    starttimer->setSingleShot(true);
    starttimer->setInterval(10);
    connect(starttimer, &QTimer::timeout, this, &winUpdateChecking::starttimer_Action);
    starttimer->start();
}

void winUpdateChecking::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel keeps its margins to all four edges; on page 2 the text grows with it and the
    // buttons keep their distance to the right and bottom edges.
    panel->setGeometry(103, 14, width() - 113, height() - 22);
    // At the initial 469 by 129 the panel is 356 by 107, the size the page 2 positions are written
    // for, so nothing is shifted. When answered() sets the height to 470, ph becomes 448 and the
    // text field grows by 341, from 67 to 408 pixels.
    const int pw = panel->width(), ph = panel->height();
    efUpdate->setGeometry(onPanel(113, 14, 337, 67).adjusted(0, 0, pw - 356, ph - 107));
    pbLaden->setGeometry(onPanel(366, 89, 84, 20).translated(pw - 356, ph - 107));
    pbCloseFine->setGeometry(onPanel(274, 88, 80, 20).translated(pw - 356, ph - 107));
}

void winUpdateChecking::starttimer_Action() {
    // The pointer is not reset after an answer, so a second timeout would start nothing.
    if (request_)
        return;
    // Has to precede start(): an answer delivered from within that call clears the flag, and
    // setting it afterwards would leave it stuck.
    isrunning = true;
    request_ = new UpdateRequest(access_, this);
    connect(request_, &UpdateRequest::finished, this, &winUpdateChecking::answered);
    request_->start();
}

void winUpdateChecking::answered(const QByteArray& body) {
    // The request has returned: closing no longer has to cancel it.
    isrunning = false;
    // The user cancelled while the request ran. The body is dropped and the window, so far only
    // hidden, is closed and thereby deleted.
    if (shallclose) {
        close();
        return;
    }
    const UpdateCheck::Answer answer = UpdateCheck::read(body);
    switch (answer.kind) {
    case UpdateCheck::Answer::NoAnswer:
        Constant::myMsgBox(UpdateCheck::noAnswerMessage());
        close();
        return;
    case UpdateCheck::Answer::Invalid:
        Constant::myMsgBox(UpdateCheck::invalidMessage(answer));
        close();
        return;
    case UpdateCheck::Answer::UpToDate:
        panel->setCurrentIndex(1);
        break;
    case UpdateCheck::Answer::Newer:
        downloadpath = answer.downloadpath;
        efUpdate->setPlainText(UpdateCheck::newerText(answer));
        resize(width(), 470);
        panel->setCurrentIndex(2);
        break;
    }
}

// During a request the window stays alive, hidden, until answered() closes it. shallclose is set
// before abort(), so an answer arriving from within that call already finds it. With no request
// running, the window closes at once, and stopping the timer keeps a check from starting.
void winUpdateChecking::pbCancel_Action() {
    if (isrunning) {
        shallclose = true;
        hide();
        if (request_)
            request_->abort();
    } else {
        starttimer->stop();
        close();
    }
}

// Only an answer of kind Newer fills downloadpath, and the same answer brings up the page with
// this button.
void winUpdateChecking::pbLaden_Action() {
    UrlOpener::current().openUrl(UpdateCheck::downloadAddress(downloadpath, access_.server));
    close();
}

void winUpdateChecking::closeEvent(QCloseEvent* event) {
    // The first close during a request becomes a cancel and is ignored. The later one from
    // answered() passes this test, as isrunning is cleared and shallclose set by then.
    if (isrunning && !shallclose) {
        pbCancel_Action();
        event->ignore();
        return;
    }
    // Qt defers the deletion after a close, so a timer still pending could otherwise fire and
    // begin a request.
    starttimer->stop();
    event->accept();
}
