#include "shell/gui/AppServices.h"

#include <QApplication>

#include "display/PictureLibraryStartup.h"
#include "library/LibraryStartup.h"
#include "library/gui/winLibraryFolderSelect.h"
#include "mainwindow/MainWindow.h"
#include "prefs/prefs.h"
#include "shell/gui/WinException.h"

AppServices AppServices::defaults() {
    AppServices s;
    s.prefsLoad = [] { prefs::load(); };
    s.prefsSave = [] { prefs::save(); };
    s.chooseLibraryFolder = [] { winLibraryFolderSelect::chooseModal(); };
    s.createLibraryFolders = [] { LibraryStartup::createLibraryFolders(); };
    s.readFirstFoils = [](LoadProgress* p) { LibraryStartup::readFirstFoils(p); };
    s.readFirstPictures = [](LoadProgress* p) { PictureLibraryStartup::readFirstPictures(p); };
    s.readFoils = [] { LibraryStartup::readFoils(); };
    s.readPictures = [] { PictureLibraryStartup::readPictures(); };
    s.bibliothekSave = [] { LibraryStartup::bibliothekSave(); };
    s.pictBibSave = [] { PictureLibraryStartup::pictBibSave(); };
    s.showMainWindow = [] {
        MainWindow* w = MainWindow::main();
        w->sthchanged = true;
        w->show();
    };
    s.activationStartup = [] {};
    s.activationActivate = [](bool) {};
    s.startRemotes = [] {};
    s.stopRemotes = [] {};
    s.showException = [](const QString& report) {
        WinException window(report);
        window.exec();
    };
    s.quit = [] { QCoreApplication::quit(); };
    return s;
}
