/*
 * Asks for one title without blocking and hands the answer to a TitleCaller at most once. A caller
 * gets the dialog from forCaller, fills it with prepare, sets neu, li and neueFolie, and then
 * calls showFor; the answer comes back later through titleAccepted or titleCancelled. answered_ is
 * the latch that both ways out share. Since the callback may destroy the calling window and this
 * dialog with it, the fields are copied before the call and the dialog is touched afterwards only
 * through a QPointer.
 */
#include "songeditor/gui/winRareTitle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "songeditor/TitleCaller.h"

winRareTitle::winRareTitle(QWidget* window, TitleCaller* caller) : QDialog(window), mw(caller) {
    setObjectName(QStringLiteral("winRareTitle"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Folientitel"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(394, 93);
    stTitel = new QLabel(QStringLiteral("Titel "), this);
    stTitel->setGeometry(13, 13, 368, 20);
    efTitel = new QLineEdit(this);
    efTitel->setGeometry(13, 36, 368, 22);
    efTitel->installEventFilter(this);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(199, 65, 84, 20);
    // Keeps Abbrechen from becoming the default button when focused, so Enter stays with OK.
    pbCancel->setAutoDefault(false);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(297, 65, 84, 20);
    pbOK->setDefault(true);
    connect(pbOK, &QPushButton::clicked, this, &winRareTitle::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winRareTitle::pbCancel_Action);
}

winRareTitle* winRareTitle::forCaller(QWidget* window, TitleCaller* caller) {
    // An answered dialog may still be a child while it waits for deletion, so it is skipped.
    if (window)
        for (QObject* child : window->children())
            if (auto* open = qobject_cast<winRareTitle*>(child); open && !open->answered_) {
                open->mw = caller;
                return open;
            }
    return new winRareTitle(window, caller);
}

void winRareTitle::prepare(const QString& prompt, const QString& title, const QString& proposal) {
    stTitel->setText(prompt);
    setWindowTitle(title);
    efTitel->setText(proposal);
    efTitel->setSelection(0, int(proposal.size()));
    efTitel->setFocus();
}

void winRareTitle::showFor() {
    // Set before show(), because Qt does not apply a changed modality to a visible window.
    setWindowModality(neueFolie ? Qt::NonModal : Qt::WindowModal);
    show();
    raise();
    activateWindow();
    efTitel->setFocus();
}

bool winRareTitle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == efTitel && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral("<")) {
        QApplication::beep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void winRareTitle::pbOK_Action() {
    if (answered_)
        return;
    answered_ = true;
    const QPointer<winRareTitle> self(this);
    TitleCaller* caller = mw;
    const QString text = efTitel->text();
    const bool isNew = neu, chain = neueFolie;
    const int row = li;
    // Hidden first, as the caller may open the next dialog from within titleAccepted.
    hide();
    if (caller)
        caller->titleAccepted(text, isNew, row, chain);
    if (self)
        close();
}

void winRareTitle::pbCancel_Action() {
    // Esc also ends in reject(), so cancelling has a single path.
    reject();
}

void winRareTitle::reject() {
    if (answered_)
        return;
    answered_ = true;
    TitleCaller* caller = mw;
    const bool chain = neueFolie;
    const QPointer<winRareTitle> self(this);
    QDialog::reject();
    if (caller)
        caller->titleCancelled(chain);
    if (self)
        close();
}
