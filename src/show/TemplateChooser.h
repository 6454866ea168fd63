#pragma once
// The template chooser (winSelectVorlage) as a new show reaches it: selectNeu prepares it
// for the show and its window, ShowModal runs it until it closes. OK applies the chosen
// template (through cShow::openVorlagenFile for a show file) and starts the window's tiOpen;
// Cancel leaves the template as it was. A seam (platform/Seam.h): the fallback shows nothing,
// so the show keeps its template.

#include "platform/Seam.h"

class cShow;
class ShowPreparationWindow;

class TemplateChooser : public Seam<TemplateChooser> {
public:
    virtual ~TemplateChooser();
    virtual void selectNeu(cShow& show, ShowPreparationWindow* window) = 0;
    virtual void ShowModal() = 0;

    static TemplateChooser& fallback();
};
