#pragma once
// Saves a show as a template through the save dialog over its show window.

#include "templateeditor/TemplateSaving.h"

class DialogTemplateSaving final : public TemplateSaving {
public:
    void saveAsTemplate(ShowPreparationWindow* window, cShow* show) override;
};
