#pragma once
// The template chooser as the show model and the item settings pane reach it: every use goes
// to the one winSelectVorlage, created on first use.

#include "show/TemplateChooser.h"

class winSelectVorlageChooser final : public TemplateChooser {
public:
    void selectNeu(cShow& show, ShowPreparationWindow* window) override;
    void ShowModal() override;
    void getForShow(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                    ShowPreparationWindow* window) override;
    void getForShowItem(const std::shared_ptr<cShowItem>& item, TemplateChooserPane& pane,
                        QObject* parentWindow) override;
    void getLogofolie(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                      ShowPreparationWindow* window) override;
};
