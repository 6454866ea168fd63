#pragma once
// The show preparation window (winSVorb) as everything outside it reaches it: the main window
// and the song chooser put songs into its show, the song editor tells it of a saved song, the
// presentation returns to it, and the show's file operations use its title and its dialogs.
// The window implements it; tests use a recording fake (tests/support/FakeShowWindows.h).
//
// Windows that may close while someone holds them are kept as guarded references to
// windowObject() and turned back with from(); the running presentation holds it Guarded.

#include <QPoint>
#include <QString>
#include <memory>

#include "platform/Guarded.h"

class QObject;
class cRareNode;
class cShow;
class TemplateChooserPane;

class ShowPreparationWindow : public GuardedTarget {
public:
    virtual ~ShowPreparationWindow();

    // The window's title: "Neue Show" for a new show, else the show's name, with " [2]", " [3]"
    // ... while another show preparation window bears that title already. Also the suggested
    // file name of a save; set to the written file's name.
    virtual QString Title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    // The window the save dialog is shown within; may be null.
    virtual QObject* sheetParent() = 0;
    // Starts the timer tiOpen once (mode single).
    virtual void startOpenTimer() = 0;

    // The window itself, for guarded references (QPointer) and the program's window order.
    virtual QObject* windowObject() = 0;
    // The show it edits; null while it holds none.
    virtual std::shared_ptr<cShow> show() const = 0;
    // Shows the window and brings it to the front.
    virtual void bringToFront() = 0;
    // The screen that holds the window's centre, as an index into ScreenSource's list; -1 when
    // it is on none of them.
    virtual int screenIndex() const = 0;

    // Appends the library song to the show as a new song item after the last item.
    virtual void appendRare(const std::shared_ptr<cRareNode>& song) = 0;
    // Starts a presentation of the show at the given item, at its last item for a negative
    // number; false when the presentation holds no show.
    virtual bool startShow(int firstItem) = 0;
    // The song file of that name was saved: the show reloads the items showing it and the list
    // is rebuilt (a running presentation hears of it itself).
    virtual void changedSomeRare(const QString& fileName) = 0;
    // Whether the show is saved; setting false marks the window modified.
    virtual bool saved() const = 0;
    virtual void setSaved(bool saved) = 0;
    // Rebuilds the item list from the show and selects that row; a negative row keeps the
    // previous selection where it still exists.
    virtual void aktuaListe(int row) = 0;
    // Called by a presentation that the window started when it ends.
    virtual void returnFromShow() = 0;
    // The window's item settings pane, which a template chooser opened for a new show tells of
    // the chosen template; null for a window without one.
    virtual TemplateChooserPane* templatePane() { return nullptr; }

    // The show preparation window behind a guarded reference; null when it is gone or is none.
    static ShowPreparationWindow* from(QObject* window);
};
