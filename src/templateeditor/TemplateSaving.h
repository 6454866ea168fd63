#pragma once
// "Als Vorlage sichern ...": once the layout editor's question is answered, the show is saved
// as a template through the save dialog over its show window. A seam (platform/Seam.h): the
// wiring installs the dialog, tests a fake that records what was asked; the fallback logs the
// request and saves nothing.

#include "platform/Seam.h"

class ShowPreparationWindow;
class cShow;

class TemplateSaving : public Seam<TemplateSaving> {
public:
    virtual ~TemplateSaving();
    virtual void saveAsTemplate(ShowPreparationWindow* window, cShow* show) = 0;

    static TemplateSaving& fallback();
};
