#pragma once
// Stand-in for the main window until it lands: an empty window with the program's menu bar
// and the remembered geometry. Closing it hides it while another program window is open; when it is
// the last visible window, closing it quits. Replace with the real main window.

#include <QMainWindow>

#include "shell/WindowRules.h"

class MainWindow : public QMainWindow, public KindedWindow {
    Q_OBJECT
public:
    WindowRules::WindowKind windowKind() const override { return WindowRules::WindowKind::Main; }

    // The open main window, or a new one.
    static MainWindow* main();
    // The open main window, nullptr when none was made and from the start of its destruction
    // (the events a window sends while it is taken apart must not reach it as a main window).
    static MainWindow* existing();
    ~MainWindow() override;

    // When set, the next list update rebuilds the song list.
    bool sthchanged = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MainWindow();
};
