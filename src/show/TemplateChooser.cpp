/*
 * Supplies the behaviour used when no real chooser is installed: requests are logged or ignored
 * and return at once, leaving show, item and pane untouched. The three pane requests have such
 * bodies in the base class, so a chooser is obliged to override only selectNeu and ShowModal.
 */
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

void TemplateChooser::getForShow(const std::shared_ptr<cShow>&, TemplateChooserPane&,
                                 ShowPreparationWindow*) {
    qCInfo(lcTemplateChooser) << "no template chooser, the show keeps its template";
}

void TemplateChooser::getForShowItem(const std::shared_ptr<cShowItem>&, TemplateChooserPane&,
                                     QObject*) {
    qCInfo(lcTemplateChooser) << "no template chooser, the item keeps its layout";
}

void TemplateChooser::getLogofolie(const std::shared_ptr<cShow>&, TemplateChooserPane&,
                                   ShowPreparationWindow*) {
    qCInfo(lcTemplateChooser) << "no template chooser, the show keeps its logo rare";
}

TemplateChooser& TemplateChooser::fallback() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static NoChooser none;
    return none;
}
