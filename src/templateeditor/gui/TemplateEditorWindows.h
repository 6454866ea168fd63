#pragma once
// The layout editors as the item settings pane opens them: each request makes a new template
// editor window on a working copy, not yet shown. Installed by the wiring.

#include "itemeditors/gui/LayoutEditorWindow.h"

class TemplateEditorWindows final : public LayoutEditors {
public:
    LayoutEditorWindow* edit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show) override;
    LayoutEditorWindow* itemEdit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show,
                                 const std::shared_ptr<cShowItem>& item) override;
};
