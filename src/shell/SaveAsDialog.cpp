/*
 * Answers each save-as request with an empty path, the sign for cancelled, after logging its
 * title, from one static object created at first use.
 */
#include "shell/SaveAsDialog.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSaveAs, "chor.shell.saveas")

namespace {

class CancellingSaveAs final : public SaveAsDialog {
public:
    QString ShowModalWithin(const SaveAsRequest& request) override {
        qCInfo(lcSaveAs).noquote() << "no save-as chooser, cancelled:" << request.Title;
        return {};
    }
};

} // namespace

SaveAsDialog::~SaveAsDialog() = default;

SaveAsDialog& SaveAsDialog::fallback() {
    static CancellingSaveAs cancelling;
    return cancelling;
}
