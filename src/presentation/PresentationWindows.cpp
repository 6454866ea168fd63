/*
 * Supplies the PresentationWindows that fallback() hands out. It creates no window, opens no
 * dialog and answers at once, with warnings logged where a request had to be turned down.
 */
#include "presentation/PresentationWindows.h"

#include <QLoggingCategory>

#include "presentation/cPresentation.h"

Q_LOGGING_CATEGORY(lcPresentation, "chor.presentation")

namespace {

class NoPresentationWindows final : public PresentationWindows {
public:
    PresentationOutput* createOutputWindow() override {
        qCWarning(lcPresentation) << "no output window to present in";
        return nullptr;
    }
    // No warning here, because a presentation may run without a control window and null is an
    // ordinary answer.
    PresentationControl* createControlWindow() override { return nullptr; }
    void selectScreen(cPresentation& pres) override {
        qCWarning(lcPresentation) << "no screen choice: the start is cancelled";
        // The function returns nothing, so the cancellation has to be written into the
        // presentation; otherwise an earlier value of the field could pass for a choice.
        pres.showScreenNr = cPresentation::ScreenChoiceCancelled;
    }
    bool askEnd(cPresentation&) override {
        qCWarning(lcPresentation) << "no end question: the presentation goes on";
        return false;
    }
    void showMinimized(const cPresentationPtr&) override {}
    void closeMinimized() override {}
    void showMainWindow() override {}
    void openSongInsert(cPresentation&, int row) override {
        qCWarning(lcPresentation) << "no song-insert dialog for row" << row;
    }
    void closeSongInsert(cPresentation&) override {}
    void openStropheOrder(cPresentation&) override {
        qCWarning(lcPresentation) << "no strophe-order dialog";
    }
    void openLinkedSongs(cPresentation&) override {
        qCWarning(lcPresentation) << "no linked-song dialog";
    }
};

} // namespace

// Each class declares no other virtual function with a body, so under the Itanium C++ ABI these
// definitions place the vtables in this file.
PresentationWindow::~PresentationWindow() = default;
PresentationWindows::~PresentationWindows() = default;

PresentationWindows& PresentationWindows::fallback() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static NoPresentationWindows none;
    return none;
}
