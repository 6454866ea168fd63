#pragma once
// What the start-up, the activation and the quit of the application call in the other
// subsystems. The wiring (app/gui/AppWiring.h) fills it with the real operations; tests replace
// single entries to record the order or to keep windows and files out of the way.

#include <QString>
#include <functional>

class LoadProgress;

struct AppServices {
    std::function<void()> prefsLoad;
    std::function<void()> prefsSave;
    // Shown modally when no library folder is known; sets the library folder.
    std::function<void()> chooseLibraryFolder;
    std::function<void()> createLibraryFolders;
    std::function<void(LoadProgress*)> readFirstFoils;
    std::function<void(LoadProgress*)> readFirstPictures;
    std::function<void()> readFoils;
    std::function<void()> readPictures;
    std::function<void()> bibliothekSave;
    std::function<void()> pictBibSave;
    // Marks the main window's song list for rebuilding and shows the window.
    std::function<void()> showMainWindow;
    // The start-up action checks after the splash, and their repetition on activation.
    std::function<void()> activationStartup;
    std::function<void(bool)> activationActivate;
    // The remote controls of the open output windows.
    std::function<void()> startRemotes;
    std::function<void()> stopRemotes;
    // Shows the exception window with the report and waits until it is closed.
    std::function<void(const QString&)> showException;
    // Brings up the preferences window and lets it write the user's changes.
    std::function<void()> showPreferences;
    // Documents handed over: a new show preparation window loading a show file, and the
    // library's opening of a song file in a new song editor (1 when it copied the file into
    // the songs folder first).
    std::function<void(const QString&)> openShowFile;
    std::function<int(const QString&)> openRareToEdit;
    // Ends the event loop once every window agreed to close.
    std::function<void()> quit;
};
