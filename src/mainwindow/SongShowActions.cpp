/*
 * Carries a song, passed by file name, to the editor or to a show preparation window. A press is
 * first reduced to a Pressed value by a function that reads no preferences or windows itself, then
 * carried out in a switch. Every append goes through one helper that looks the name up in the
 * library first. Menu targets are built separately and come back later through appendToWindow.
 */
#include "mainwindow/SongShowActions.h"

#include "library/cRareNode.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/ConstantWindows.h"
#include "show/ShowWindows.h"

namespace SongShowActions {

Pressed pressedAction(bool insertByDoubleClick, bool showWindowOpen, bool createShow) {
    if (!insertByDoubleClick)
        return Pressed::Edit;
    // An open window outranks createShow: (true, true, true) gives AppendToFrontmost, (true,
    // false, true) AppendToNewShow.
    if (showWindowOpen)
        return Pressed::AppendToFrontmost;
    return createShow ? Pressed::AppendToNewShow : Pressed::Edit;
}

ShowPreparationWindow* getFrontmostShowVorbWin() {
    const QList<ShowPreparationWindow*> windows = ShowWindows::current().frontToBack();
    return windows.isEmpty() ? nullptr : windows.first();
}

namespace {
void appendIfKnown(ShowPreparationWindow& window, const QString& fileName) {
    if (const cRareNodePtr song = App().gibFolie(fileName))
        window.appendRare(song);
}
} // namespace

void handleRarePressed(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    // The same pointer decides the case and is dereferenced below, so AppendToFrontmost is reached
    // only with a non-null front.
    ShowPreparationWindow* front =
        prefs::mainInsertByDoubleClick ? getFrontmostShowVorbWin() : nullptr;
    switch (pressedAction(prefs::mainInsertByDoubleClick, front != nullptr,
                          prefs::mainInsertbyDoubleClickCreateShow)) {
    case Pressed::Edit:
        Constant::FolieEdit(fileName);
        break;
    case Pressed::AppendToFrontmost:
        appendIfKnown(*front, fileName);
        break;
    case Pressed::AppendToNewShow:
        newShowWithSong(fileName, false);
        break;
    }
}

void newShowWithSong(const QString& fileName, bool start) {
    ShowPreparationWindow* window = ShowWindows::current().neu();
    if (!window)
        return;
    appendIfKnown(*window, fileName);
    if (start)
        window->startShow(-1);
}

void appendToWindow(const QPointer<QObject>& window, const QString& fileName) {
    // QPointer turns null once its object is destroyed, so a target held since showTargets()
    // cannot dangle here.
    if (ShowPreparationWindow* w = ShowPreparationWindow::from(window.data()))
        appendIfKnown(*w, fileName);
}

QList<ShowTarget> showTargets() {
    QList<ShowTarget> targets;
    for (ShowPreparationWindow* w : ShowWindows::current().frontToBack())
        targets.append(
            {QStringLiteral("Zur Präsentation \"") + w->Title() + QStringLiteral("\" hinzufügen"),
             QPointer<QObject>(w->windowObject())});
    return targets;
}

} // namespace SongShowActions
