#pragma once
// The template chooser (winSelectVorlage) as a new show reaches it: selectNeu prepares it
// for the show and its window, ShowModal runs it until it closes. OK applies the chosen
// template (through cShow::openVorlagenFile for a show file) and starts the window's tiOpen;
// Cancel leaves the template as it was. A seam (platform/Seam.h): the fallback shows nothing,
// so the show keeps its template.

#include <memory>

#include "platform/Seam.h"

class QObject;
class cShow;
class cShowItem;
class ShowPreparationWindow;

// What the chooser calls back in the item settings pane that opened it, once the user confirmed
// a choice. The pane is a QObject (dynamic_cast); a chooser keeps it by QPointer and calls
// nothing once it is gone.
class TemplateChooserPane {
public:
    virtual ~TemplateChooserPane() = default;
    virtual void aktuaVorlage() = 0;
    virtual void aktuaShowItem() = 0;
    virtual void aktuaLogoFolie() = 0;
    virtual void aktuaValue(bool show, bool objectOnly, bool always) = 0;
};

class TemplateChooser : public Seam<TemplateChooser> {
public:
    virtual ~TemplateChooser();
    virtual void selectNeu(cShow& show, ShowPreparationWindow* window) = 0;
    virtual void ShowModal() = 0;

    // Not modal; each returns at once. Replaces the show's template, then the pane's
    // aktuaVorlage and aktuaValue(true, false, false).
    virtual void getForShow(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                            ShowPreparationWindow* window);
    // Gives the item a new own layout from the chosen template, then the pane's aktuaShowItem
    // and aktuaValue(true, false, false).
    virtual void getForShowItem(const std::shared_ptr<cShowItem>& item, TemplateChooserPane& pane,
                                QObject* parentWindow);
    // Takes the logo rare of a chosen template or show file, then the pane's aktuaLogoFolie
    // and aktuaValue(true, false, false).
    virtual void getLogofolie(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                              ShowPreparationWindow* window);

    static TemplateChooser& fallback();
};
