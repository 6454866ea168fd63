#pragma once
// The rules of the application commands that look at the open windows, over a front-to-back
// list of window kinds, and the program's own front-to-back list of its windows (the window
// system keeps none that a program can read).

#include <QList>
#include <QObject>
#include <QPointer>

namespace WindowRules {

enum class WindowKind { Main, Import, SongEditor, ShowPreparation, Other };

enum class CloseAction { Nothing, HideMain, Close };
struct CloseStep {
    CloseAction action = CloseAction::Nothing;
    int index = -1;
};

// "Schließen": the frontmost window that is not the import window; the main window is
// hidden, any other is asked to close; nothing when only import windows (or none) are open.
CloseStep schliessen(const QList<WindowKind>& frontToBack);

// Synchronising must wait while any song editor or show preparation window is open.
bool syncBlocked(const QList<WindowKind>& openWindows);

inline const QString syncBlockedMessage = QStringLiteral(
    "Sie müssen erst alle Präsentations- sowie Lied-Editorfenster schließen, bevor Sie mit dem "
    "Synchronisieren begnnen können.");

} // namespace WindowRules

// A window that is one of the kinds the application commands tell apart declares it by
// implementing this; every other window counts as WindowKind::Other.
class KindedWindow {
public:
    virtual ~KindedWindow();
    virtual WindowRules::WindowKind windowKind() const = 0;
};

// A window (or the model behind several windows) whose close may ask the user something first:
// unsaved changes, the end of a running presentation. A close of several windows (the quit, a
// show window with its layout editors) asks every one of them before it closes any, so that an
// "Abbrechen" anywhere leaves every window open where it was. The agreement a window gave is
// kept here until the close it was given for, or until another window's "Abbrechen" withdraws
// it: the window's own close then asks nothing again, and nothing is asked twice.
class CloseQuestion {
public:
    virtual ~CloseQuestion();
    // Asks what the close would ask, unless it was agreed to already, and does what the
    // answers say (saves, or lets the changes or the presentation go) without closing
    // anything. True when it may close.
    bool agreeToClose();
    // The close agreed to does not follow: the next close asks again.
    void closeCancelled();
    // For the close itself: true when it was agreed to before, and the agreement is used up.
    bool takeAgreement();
    bool hasAgreed() const { return agreed_; }

    // Windows that close with this one and whose questions come before its own, because their
    // answers may change what it has to ask (a show window's layout editors write into the
    // show).
    virtual QList<QObject*> askedBefore() const { return {}; }
    // A window hidden only for a while (a show window while its presentation runs): it is
    // still open, and a close of every window asks it with the shown ones.
    virtual bool openWhileHidden() const { return false; }

protected:
    // The questions themselves; true when the user lets the window close.
    virtual bool askBeforeClose() = 0;
    // An agreement given is withdrawn; what the questions left agreed elsewhere goes with it.
    virtual void agreementWithdrawn() {}

private:
    bool agreed_ = false;
};

// The program's windows, frontmost first. A window moves to the front when it is activated or
// shown and leaves the list when it is hidden or destroyed.
class WindowStack {
public:
    void raise(QObject* window);
    void remove(QObject* window);
    // Live windows only, frontmost first.
    QList<QObject*> frontToBack() const;
    QObject* front() const;

private:
    void prune() const;
    mutable QList<QPointer<QObject>> windows_;
};
