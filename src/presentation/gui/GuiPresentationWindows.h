#pragma once
// The gui's presentation windows: output and control windows, the screen choice, the end
// question, the minimised window and the strophe-order dialog. The other dialogs of the running
// show (song insert, linked songs) are not there yet: they say in the error list that they are not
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
    bool changeVerknFolie(cPresentation& pres, bool direct, bool askIfNotDirect) override;
};
