/*
 * Answers each request with a newly allocated winShowVorl, loaded through its own edit or itemEdit
 * before it is returned. Missing arguments give null and are checked before the allocation, so no
 * half-prepared window is left behind.
 */
#include "templateeditor/gui/TemplateEditorWindows.h"

#include "templateeditor/gui/winShowVorl.h"

LayoutEditorWindow* TemplateEditorWindows::edit(cSEditPrefs& pane,
                                                const std::shared_ptr<cShow>& show) {
    if (!show)
        return nullptr;
    auto* editor = new winShowVorl;
    editor->edit(pane, show);
    return editor;
}

LayoutEditorWindow* TemplateEditorWindows::itemEdit(cSEditPrefs& pane,
                                                    const std::shared_ptr<cShow>& show,
                                                    const std::shared_ptr<cShowItem>& item) {
    if (!show || !item)
        return nullptr;
    auto* editor = new winShowVorl;
    editor->itemEdit(pane, show, item);
    return editor;
}
