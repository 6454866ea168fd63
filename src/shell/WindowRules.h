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

// A window whose close may ask the user something first (unsaved changes, the end of a running
// presentation). Quitting asks every such window before it closes any, so that an "Abbrechen"
// anywhere leaves every window open where it was.
class CloseQuestion {
public:
    virtual ~CloseQuestion();
    // Asks what the window's close would ask and does what the answers say (saves, or lets the
    // changes or the presentation go), without closing anything. True when the window may
    // close; its next close then asks nothing again.
    virtual bool agreeToClose() = 0;
    // The close agreed to does not follow (another window's question was cancelled): the
    // window's next close asks again.
    virtual void closeCancelled() = 0;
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
