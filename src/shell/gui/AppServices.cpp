/*
 * Fills every entry of AppServices with a lambda, so callers can call each without testing for an
 * empty function. Nothing runs while the table is built; windows and files are touched only when
 * an entry is called. A caller may replace single entries in the returned copy without affecting
 * later calls of defaults.
 */
#include "shell/gui/AppServices.h"

#include <QApplication>

#include "display/PictureLibrary.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLoading.h"
#include "library/SongCache.h"
#include "library/gui/winLibraryFolderSelect.h"
#include "mainwindow/MainWindow.h"
#include "prefs/prefs.h"
#include "shell/LoadProgress.h"
#include "shell/MenuModel.h"
#include "shell/activation.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/PendingWindows.h"
#include "shell/gui/WinException.h"
#include "shell/gui/winAction.h"

AppServices AppServices::defaults() {
    AppServices s;
    s.prefsLoad = [] { prefs::load(); };
    s.prefsSave = [] { prefs::save(); };
    s.chooseLibraryFolder = [] { winLibraryFolderSelect::chooseModal(); };
    s.createLibraryFolders = [] { Library::createLibraryFolders(); };
    s.readFirstFoils = [](LoadProgress* p) { Library::readFirstFoils(p); };
    s.readFirstPictures = [](LoadProgress* p) { PictureLibrary::readFirstPictures(p); };
    s.readFoils = [] { Library::readFoils(); };
    s.readPictures = [] { PictureLibrary::readPictures(); };
    s.bibliothekSave = [] { Library::bibliothekSave(); };
    // A cache that cannot be written is rebuilt at the next start.
    s.pictBibSave = [] { PictureLibrary::pictBibSave(); };
    s.showMainWindow = [] {
        MainWindow* w = MainWindow::main();
        // Set before show(), so that the flag already stands when the window handles being shown.
        w->sthchanged = true;
        AppMenu::instance().setItemVisible(MenuNames::AblageHauptfensterzeigen, false);
        w->show();
    };
    s.activationStartup = [] {
        // Installed ahead of the checks here and in activationActivate, so neither entry depends
        // on the other having run first.
        winAction::install();
        activation::startup();
    };
    s.activationActivate = [](bool show) {
        winAction::install();
        activation::activate(show);
    };
    s.startRemotes = [] {};
    s.stopRemotes = [] {};
    s.showException = [](const QString& report) {
        // The window can live on the stack because exec() returns only after it has been closed.
        WinException window(report);
        window.exec();
    };
    // The preferences window is not there yet; its accessor and `isinit` go here.
    s.showPreferences = [] {};
    s.openShowFile = [](const QString& file) {
        PendingWindows::report(QStringLiteral("winSVorb"), QStringLiteral("winSVorb.open ") + file);
    };
    // The int result is passed on unchanged, because the caller learns from it whether the file
    // was copied.
    s.openRareToEdit = [](const QString& file) { return Library::openRareToEdit(file); };
    s.quit = [] { QCoreApplication::quit(); };
    return s;
}
