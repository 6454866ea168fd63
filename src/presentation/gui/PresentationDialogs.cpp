#include "presentation/gui/PresentationDialogs.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "presentation/PresentationRules.h"
#include "presentation/cPresentation.h"
#include "shell/ConstantWindows.h"
#include "shell/ScreenSource.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"
#include "widgets/lxPopUpMenu.h"

namespace {

constexpr Qt::WindowFlags dialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

// ---- selectPresentWin ----

selectPresentWin::selectPresentWin(QWidget* parent) : QDialog(parent, dialogFlags) {
    setObjectName(QStringLiteral("selectPresentWin"));
    setWindowTitle(QStringLiteral("Bildschirmauswahl"));
    setFixedSize(383, 161);
    StaticText1 = new QLabel(
        QStringLiteral(
            "Bitte wählen Sie den Bildschirm, auf dem die Präsentation angezeigt werden soll:"),
        this);
    StaticText1->setWordWrap(true);
    StaticText1->setGeometry(13, 13, 357, 37);
    StaticText2 = new QLabel(QStringLiteral("Bildschirm:"), this);
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText2->setGeometry(14, 56, 100, 20);
    pmScreen = new lxPopUpMenu(this);
    pmScreen->setObjectName(QStringLiteral("pmScreen"));
    pmScreen->setGeometry(121, 56, 185, 20);
    pbOK = Controls::pushButton(this, QStringLiteral("OK"), QRect(279, 121, 84, 20));
    pbOK->setDefault(true);
    pbCancel = Controls::pushButton(this, QStringLiteral("Abbrechen"), QRect(179, 121, 84, 20));
    chkSaveMonitor = new QCheckBox(QStringLiteral("Für diese Präsentation merken"), this);
    chkSaveMonitor->setGeometry(121, 84, 249, 20);
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
    connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
}

void selectPresentWin::go(cPresentation& presentation) {
    const QList<ScreenInfo> screens = ScreenSource::current().screens();
    pmScreen->clear();
    pmScreen->addItems(PresentationRules::screenChoiceRows(screens));
    cs = &presentation;
    ShowPreparationWindow* show = presentation.wvorb;
    pmScreen->setCurrentIndex(PresentationRules::screenChoicePreselection(
        int(screens.size()), show ? show->screenIndex() : -1,
        presentation.sd ? presentation.sd->preferedMonitor : -1));
    pmScreen->repaint();
}

void selectPresentWin::pbOK_Action() {
    if (cs) {
        cs->showScreenNr = pmScreen->currentIndex();
        if (chkSaveMonitor->isChecked() && cs->sd)
            cs->sd->preferedMonitor = pmScreen->currentIndex();
    }
    accept();
}

void selectPresentWin::pbCancel_Action() {
    if (cs)
        cs->showScreenNr = cPresentation::ScreenChoiceCancelled;
    QDialog::reject();
}

void selectPresentWin::reject() {
    pbCancel_Action();
}

// ---- winShowBeenden ----

winShowBeenden::winShowBeenden(QWidget* parent) : QDialog(parent, dialogFlags) {
    setObjectName(QStringLiteral("winShowBeenden"));
    setWindowTitle(QStringLiteral("Show beenden"));
    setFixedSize(452, 111);
    auto* Canvas1 = new QLabel(this);
    Canvas1->setGeometry(14, 14, 50, 50);
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    StaticText1 = new QLabel(QStringLiteral("Wollen Sie die Präsentation jetzt beenden?"), this);
    StaticText1->setGeometry(82, 14, 350, 20);
    pbOK = Controls::pushButton(this, QStringLiteral("OK"), QRect(348, 71, 84, 20));
    pbOK->setDefault(true);
    pbcancel = Controls::pushButton(this, QStringLiteral("Abbrechen"), QRect(246, 71, 84, 20));
    connect(pbOK, &QPushButton::clicked, this, [this] {
        if (cs)
            cs->canClose = true;
        accept();
    });
    connect(pbcancel, &QPushButton::clicked, this, [this] {
        if (cs)
            cs->canClose = false;
        QDialog::reject();
    });
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { cancelArmed_ = true; });
    Timer1->start(10);
}

void winShowBeenden::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && !cancelArmed_) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void winShowBeenden::reject() {
    if (!cancelArmed_)
        return;
    pbcancel->click();
}

// ---- winShowMinimized ----

winShowMinimized::winShowMinimized(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winShowMinimized"));
    setWindowTitle(QStringLiteral("Chorallumiant"));
    setFixedSize(192, 69);
    PushButton1 = Controls::pushButton(this, QStringLiteral("Präsentation fortsetzen ..."),
                                       QRect(0, 0, 191, 68));
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

void winShowMinimized::PushButton1_Action() {
    if (const std::shared_ptr<cPresentation> p = si.lock())
        if (p->hideallwins)
            p->fileShowWins();
    close();
}

winShowMinimized* winShowMinimized::instance() {
    return SingleWindow<winShowMinimized>::instance([] { return new winShowMinimized; });
}

winShowMinimized* winShowMinimized::existing() {
    return SingleWindow<winShowMinimized>::existing();
}

void winShowMinimized::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange)
        PushButton1->setEnabled(isActiveWindow());
    QDialog::changeEvent(e);
}

void winShowMinimized::keyPressEvent(QKeyEvent* e) {
    // The button is the default and the cancel button: Return, Enter and Escape press it.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (PushButton1->isEnabled())
            PushButton1->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
