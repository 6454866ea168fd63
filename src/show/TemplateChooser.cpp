#include "show/TemplateChooser.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTemplateChooser, "chor.show.chooser")

namespace {

class NoChooser final : public TemplateChooser {
public:
    void selectNeu(cShow&, ShowPreparationWindow*) override {
        qCInfo(lcTemplateChooser) << "no template chooser, the show keeps its template";
    }
    void ShowModal() override {}
};

} // namespace

TemplateChooser::~TemplateChooser() = default;

TemplateChooser& TemplateChooser::fallback() {
    static NoChooser none;
    return none;
}
