#pragma once
// The gui's presentation windows: output and control windows, the screen choice, the end
// question, the minimised window, the song chooser, the strophe-order and the linked-song
// dialog.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

#include "presentation/PresentationWindows.h"

class GuiPresentationWindows final : public PresentationWindows {
public:
    // Makes the main window visible (the main window lies above this layer).
    std::function<void()> mainWindowShower;
    // Opens the song chooser for the presentation over `parent` (the chooser lies above this
    // layer); the chooser window, or null.
    std::function<QWidget*(cPresentation&, int row, QWidget* parent)> songInsertOpener;

    PresentationOutput* createOutputWindow() override;
    PresentationControl* createControlWindow() override;
    void selectScreen(cPresentation& pres) override;
    bool askEnd(cPresentation& pres) override;
    void showMinimized(const cPresentationPtr& pres) override;
    void closeMinimized() override;
    void showMainWindow() override;
    void openSongInsert(cPresentation& pres, int row) override;
    void closeSongInsert(cPresentation& pres) override;
    void openStropheOrder(cPresentation& pres) override;
    void openLinkedSongs(cPresentation& pres) override;

private:
    // The song choosers opened for each presentation, until it ends.
    QList<std::pair<const cPresentation*, QPointer<QWidget>>> songInserts_;
};
