#include "show/TemplateChooser.h"

namespace {

class NoChooser final : public TemplateChooser {
public:
    void selectNeu(cShow&, ShowPreparationWindow*) override {}
    void ShowModal() override {}
};

NoChooser none;
TemplateChooser* installed = nullptr;

} // namespace

TemplateChooser::~TemplateChooser() = default;

TemplateChooser& TemplateChooser::current() {
    return installed ? *installed : none;
}

void TemplateChooser::install(TemplateChooser* chooser) {
    installed = chooser;
}
