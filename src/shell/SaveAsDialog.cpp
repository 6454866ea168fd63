#include "shell/SaveAsDialog.h"

namespace {

class CancellingSaveAs final : public SaveAsDialog {
public:
    QString ShowModalWithin(const SaveAsRequest&) override { return {}; }
};

CancellingSaveAs cancelling;
SaveAsDialog* installed = nullptr;

} // namespace

SaveAsDialog::~SaveAsDialog() = default;

SaveAsDialog& SaveAsDialog::current() {
    return installed ? *installed : cancelling;
}

void SaveAsDialog::install(SaveAsDialog* dialog) {
    installed = dialog;
}
