/*
 * Supplies the ShowWindows used where no show windows exist: it lists none, and asking it for one
 * logs a warning and returns null, which callers must expect.
 */
#include "show/ShowWindows.h"

#include <QLoggingCategory>
#include <QObject>

Q_LOGGING_CATEGORY(lcShowWindows, "chor.show.windows")

namespace {
class NoShowWindows final : public ShowWindows {
public:
    QList<ShowPreparationWindow*> frontToBack() override { return {}; }
    ShowPreparationWindow* neu() override {
        qCWarning(lcShowWindows) << "no show preparation window for a new show";
        return nullptr;
    }
    ShowPreparationWindow* open() override {
        qCWarning(lcShowWindows) << "no show preparation window to open a show";
        return nullptr;
    }
};
} // namespace

ShowPreparationWindow::~ShowPreparationWindow() = default;

ShowPreparationWindow* ShowPreparationWindow::from(QObject* window) {
    // Null, or an object that is no show preparation window, gives null.
    return dynamic_cast<ShowPreparationWindow*>(window);
}

ShowWindows::~ShowWindows() = default;

ShowWindows& ShowWindows::fallback() {
    // Created on the first call and shared by all later ones.
    static NoShowWindows none;
    return none;
}
