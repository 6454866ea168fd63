#pragma once
// The gui's presentation windows: output and control windows, the screen choice, the end
// question, the minimised window, the strophe-order and the linked-song dialog. The song-insert
// dialog of the running show is not there yet: it says in the error list that it is not
// available.

#include <functional>

#include "presentation/PresentationWindows.h"

class GuiPresentationWindows final : public PresentationWindows {
public:
    // Makes the main window visible (the main window lies above this layer).
    std::function<void()> mainWindowShower;

    PresentationOutput* createOutputWindow() override;
    PresentationControl* createControlWindow() override;
    void selectScreen(cPresentation& pres) override;
    bool askEnd(cPresentation& pres) override;
    void showMinimized(const cPresentationPtr& pres) override;
    void closeMinimized() override;
    void showMainWindow() override;
    void openSongInsert(cPresentation& pres, int row) override;
    void openStropheOrder(cPresentation& pres) override;
    void openLinkedSongs(cPresentation& pres) override;
};
