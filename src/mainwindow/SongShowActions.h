#pragma once
// What the main window does with one song toward the show preparation windows: opening it by
// double click or Return, presenting it in a new show, and adding it to an open one. The main
// window's lists, menus and toolbar call these; the windows are reached through ShowWindows.

#include <QList>
#include <QPointer>
#include <QString>

#include "show/ShowPreparationWindow.h"

namespace SongShowActions {

// What a double click or Return on a song does, by the two preferences and whether a show
// preparation window is open.
enum class Pressed { Edit, AppendToFrontmost, AppendToNewShow };
Pressed pressedAction(bool insertByDoubleClick, bool showWindowOpen, bool createShow);

// The frontmost open show preparation window, none when none is open.
ShowPreparationWindow* getFrontmostShowVorbWin();

// `main.handleRarePressed`: nothing for an empty name; otherwise the song editor, or the song
// appended to the frontmost show preparation window or to a new one, as the preferences
// mainInsertByDoubleClick and mainInsertbyDoubleClickCreateShow decide. A name the library
// does not know still reaches the editor; it is appended nowhere.
void handleRarePressed(const QString& fileName);

// "Lied präsentieren" (start true) and "Neue Präsentation mit diesem Lied anlegen": a new show
// preparation window with a new show holding the song, if the library knows it; with start the
// presentation starts at that last item. Nothing when no window could be made.
void newShowWithSong(const QString& fileName, bool start);

// Appends the song to the show of that window when the window is still open and the library
// knows the song.
void appendToWindow(const QPointer<QObject>& window, const QString& fileName);

// One menu item per open show preparation window, frontmost first: the caption
// Zur Präsentation "<title>" hinzufügen and the window it adds to.
struct ShowTarget {
    QString caption;
    QPointer<QObject> window;
};
QList<ShowTarget> showTargets();

} // namespace SongShowActions
