#pragma once
// The real save-as chooser: the desktop's file dialog, modal over the request's window.

#include "shell/SaveAsDialog.h"

class GuiSaveAsDialog final : public SaveAsDialog {
public:
    QString ShowModalWithin(const SaveAsRequest& request) override;
};
