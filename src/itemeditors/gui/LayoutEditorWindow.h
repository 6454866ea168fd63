#pragma once
// The layout editor (winShowVorl) as the item settings pane opens and keeps it. LayoutEditors
// makes a new editor on the show template or on one item's own layout (the logo rare too);
// the pane sets its title and brings it up. An editor that closes tells the pane that opened
// it through cSEditPrefs::layoutEditorClosed. Until the editor exists, the fallback reports
// the missing window and opens nothing.

#include <QString>
#include <memory>

#include "platform/Seam.h"

class QWidget;
class cSEditPrefs;
class cShow;
class cShowItem;

class LayoutEditorWindow {
public:
    virtual ~LayoutEditorWindow() = default;
    // The editor's window; the pane watches it to forget an editor that is gone.
    virtual QWidget* window() = 0;
    virtual void setTitle(const QString& title) = 0;
    // Shows the editor and brings it to the front.
    virtual void bringForward() = 0;
    // Refreshes its own pane and repaints its canvas.
    virtual void updatePrefs() = 0;
    // Asks the editor to close; false when it stays open (the user kept it).
    virtual bool askToClose() = 0;
};

class LayoutEditors : public Seam<LayoutEditors> {
public:
    virtual ~LayoutEditors() = default;
    // A new editor on a copy of the show's template, not yet shown; none when it cannot open.
    virtual LayoutEditorWindow* edit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show) = 0;
    // A new editor on a copy of one item's own layout, not yet shown.
    virtual LayoutEditorWindow* itemEdit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show,
                                         const std::shared_ptr<cShowItem>& item) = 0;
    static LayoutEditors& fallback();
};
