#pragma once
// The second half of the helper module: which screen holds a point, where a window goes (at
// its remembered bounds or centred over its parent's screen), a lightened copy of a picture,
// copying a file into a folder under a free name, a file's extension, and opening a library
// song for editing. The placement rules work on a list of screen bounds so they can be checked
// with any screen layout; the wrappers that take a window are in shell/gui/ConstantWindowsGui.h.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <limits>

#include "platform/Seam.h"

class QObject;

// What opening a song for editing needs of the song editor. A seam (platform/Seam.h): the
// fallback logs the request and opens nothing.
class SongEditorHost : public Seam<SongEditorHost> {
public:
    virtual ~SongEditorHost();
    // Shows an open editor and brings it to the front.
    virtual void showEditor(QObject* editor) = 0;
    // Creates a song editor, asks it to open the library song of that file name with the main
    // window as its library window, and shows it unless it closed itself because the song could
    // not be opened. The editor enters itself into Constant::fensterRareEdit() once it shows
    // the song.
    virtual void openSongEditor(const QString& songFileName) = 0;
    // "Neues Lied" (the menu and the main window's toolbar): creates a song editor, starts a
    // new song in it (`newRare`) and shows it. Without an editor it logs the request.
    virtual void newSongEditor();

    static SongEditorHost& fallback();
};

namespace Constant {

// The full bounds of the screens, in the platform's order (index 0 is the main screen).
QList<QRect> screenBounds();

// The highest index of a screen that holds the point, both edges counting (a point on the
// border between two screens lies on both); -1 when none does.
int getCurrentScreen(const QList<QRect>& screens, int x, int y);
int getCurrentScreen(int x, int y);

// The left-top position that centres a window horizontally on the screen under its parent's
// left-top corner, a third of the free height down; a window larger than the screen goes to
// the screen's left or top edge. A parent on no screen counts as on the main screen; with no
// screen at all the window keeps its position.
QPoint centeredOnParentsScreen(const QList<QRect>& screens, const QRect& window,
                               const QRect& parent);

// The left-top position that centres a dialog over the window that asked for it (`parent`,
// its client area), kept on the screen under the parent's centre (the main screen when none
// holds it) with its title bar (`titleBar` px above the client area) on it.
QPoint centeredOverParent(const QList<QRect>& screens, const QRect& window, const QRect& parent,
                          int titleBar);

// The left-top position of a window's client area that centres the window with its title bar
// (`titleBar` px above the client area) on the main screen, the first of `screens`: the
// windows of the start (the splash, the library chooser) and the preferences. A window larger
// than the screen keeps to the screen's left edge and its title bar to the top edge. Without
// screens the window keeps its position.
QPoint centeredOnMainScreen(const QList<QRect>& screens, const QRect& window, int titleBar);

// The bounds a window gets from remembered bounds (left, top, width, height; 0 in any of them
// means nothing is remembered and the window stays as it is). The window moves to the
// remembered corner when that corner lies on a screen and either the remembered top-right
// corner 10 px down lies on a screen or at least 100 px of width and 10 px of height start on
// the corner's screen. With resize the width becomes the remembered width and the height the
// remembered height, cut at the bottom edge of the screen the window then stands on.
QRect initialWindowBounds(const QList<QRect>& screens, const QRect& window, int left, int top,
                          int width, int height, bool resize);

// Remembered bounds (a window's client area; its title bar stands `titleBar` px above it, its
// frame's lower border `frameBottom` px below it and its side borders `frameSide` px beside it)
// moved onto the screens that exist now: onto the screen that holds the most of them (the
// nearest when none does), the width and height cut to that screen, so the whole window and
// its frame are on it. Unchanged without screens.
QRect clampedToScreens(const QList<QRect>& screens, const QRect& bounds, int titleBar,
                       int frameBottom = 0, int frameSide = 0);

// Where a new window at `bounds` goes when a window of its kind already stands at its top-left
// corner (`taken`, client areas' corners): `step` px further down and right until the corner
// is free; when the window would leave its screen that way, the row starts over at the
// screen's top-left (the title bar kept on it) moved by one step more each time.
QPoint cascaded(const QList<QRect>& screens, const QRect& bounds, const QList<QPoint>& taken,
                int step, int titleBar);

// A 32-bit copy in which each colour component moves 60 % of its way towards 255 (black gives
// 153, white stays white); the alpha is kept. A null image when the copy cannot be made.
QImage lightenPicture(const QImage& picture);

// Copies a file into a folder. Results: 2 copied under its own name; 1 copied under the first
// free name of "<n><name>" for n = 0..100; -4 the copy failed; -5 no free name; -10 the file
// or the folder is missing. The copy is written to a temporary file in the target folder and
// renamed into place, so the folder never holds a half-written file and no name is
// overwritten. `copied` is set for 1 and 2 only. Only a regular file is copied (a FIFO, a
// device or a link to one fails with -4, checked right before the file is opened), and at most
// `limit` bytes of it: a file that holds more, or grows beyond it while it is copied, fails
// with -4 too.
int fileCopy(const QString& file, const QString& folder, QString& copied,
             qint64 limit = std::numeric_limits<qint64>::max());

// Copies a file into a folder under `name` in the same safe way. Results: 2 copied; 0 the
// name is taken; -4 the copy failed; -10 the file or the folder is missing.
int fileCopyAs(const QString& file, const QString& folder, const QString& name,
               qint64 limit = std::numeric_limits<qint64>::max());

// The part of the file's name from its last point on, point included (".rare"); "" for an
// empty path or a name without a point.
QString getFileExtension(const QString& file);

// Brings the open editor of that song to the front, or opens a new one.
void FolieEdit(const QString& songFileName);

} // namespace Constant
