/*
 * Creates the windows' side of the seams and hands it to the core. The constructor builds one
 * Implementations object and installs the address of each member in its seam; core code then
 * reaches the windows through current(), and the destructor takes the addresses out again before
 * the objects go. appServices and menuCommands do not depend on that object: they return tables of
 * functions, the first for the application shell and the second for the menu, whose entries look
 * up their window or seam when they are called.
 */
#include "app/gui/AppWiring.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QUrl>

#include "app/StartupActions.h"
#include "app/activation.h"
#include "app/gui/CCLIImportAction.h"
#include "app/gui/winAction.h"
#include "app/gui/winTipps.h"
#include "display/PictureLibrary.h"
#include "exchange/gui/SyncFolderDialog.h"
#include "exchange/gui/winImport.h"
#include "exchange/gui/winImportSingle.h"
#include "exchange/gui/winSync.h"
#include "library/LibraryFolders.h"
#include "library/LibraryHosts.h"
#include "library/LibraryLoading.h"
#include "library/SongCache.h"
#include "library/SongChooser.h"
#include "library/abcftnList.h"
#include "library/gui/winBuchConvert.h"
#include "library/gui/winLibraryFolderSelect.h"
#include "mainwindow/gui/MainWindow.h"
#include "movie/gui/MovieStillReader.h"
#include "platform/Seam.h"
#include "platform/UrlOpener.h"
#include "prefs/gui/winPref.h"
#include "prefs/prefs.h"
#include "presentation/gui/DesktopSleepInhibitor.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/ccLiedOptionen.h"
#include "presentation/gui/winShow.h"
#include "shell/AppInfo.h"
#include "shell/LoadProgress.h"
#include "shell/MenuModel.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/DesktopColourChooser.h"
#include "shell/gui/DesktopFileChooser.h"
#include "shell/gui/GuiDialogs.h"
#include "shell/gui/GuiSaveAsDialog.h"
#include "shell/gui/WinException.h"
#include "shell/gui/WinStartup.h"
#include "shell/gui/winInfo.h"
#include "shell/gui/winUpdateChecking.h"
#include "show/TemplateChooser.h"
#include "showeditor/gui/ShowPresentationAdapter.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winRareInsert.h"
#include "slides/gui/DesktopFileOpener.h"
#include "songeditor/gui/SongEditorImports.h"
#include "songeditor/gui/SongEditorWindows.h"
#include "songeditor/gui/saveDialog.h"
#include "templateeditor/gui/DialogTemplateSaving.h"
#include "templateeditor/gui/TemplateEditorWindows.h"
#include "templateeditor/gui/winSelectVorlageChooser.h"
#include "widgets/BringUp.h"
#include "widgets/PrinterDialog.h"

// The wiring's own implementations. Named, not anonymous: the wiring's parts hold them, and a
// class with external linkage may not hold members of a file-local type in a unity unit.
namespace AppWiringParts {

// The start-up action window, created when the first check reports a row.
class ActionWindow final : public ActionWindowHost {
public:
    // Each of the three calls asks winAction for its instance anew, so this class holds no window
    // pointer that could go stale.
    void Show() override { winAction::instance()->Show(); }
    StartupActions& actions() override { return winAction::instance()->actions(); }
    void startTiStart() override { winAction::instance()->startTiStart(); }
};

// Opens what a row of the action window leads to. Each information text gets a window of its own,
// while the import reuses the single winImport instance.
class StartupWindows final : public StartupActionTargets {
public:
    void showInfo(const QString& text, const QString& markup) override {
        auto* info = new winInfo;
        info->showInfo(text, markup);
    }
    void buchConvertBegin(const QList<cRareNodePtr>& songs) override {
        // The songs arrive as a plain list and are turned into the linked form that the conversion
        // window takes.
        winBuchConvert::beginAndShow(abcftnList::fromList(songs));
    }
    void importBegin(const QString& folder) override {
        winImport* w = winImport::instance();
        w->show();
        w->begin(folder);
    }
};

// The main window's side of the library's loading; while the window is closed there is no
// list to rebuild (it is built anew when the window opens).
class MainWindowLibraryHost final : public LibraryWindowHost {
public:
    // existing() gives null while there is no main window and does not create one, so a library
    // load in the background never opens the window by itself. The next two methods follow the
    // same rule.
    void setSthchanged() override {
        if (MainWindow* w = MainWindow::existing())
            w->songList().sthchanged = true;
    }
    void aktuaFoils() override {
        if (MainWindow* w = MainWindow::existing())
            w->aktuaFoils();
    }
    void startRefresh() override {
        if (MainWindow* w = MainWindow::existing())
            w->startRefresh();
    }
    // Needs no main window: the check reads the library and reports through ActionWindowHost,
    // which leads back to ActionWindow above.
    void XMLConvert() override { activation::XMLConvert(); }
};

class WindowSongChooser final : public SongChooser {
public:
    void openForLink(SongLinkTarget& editor) override { winRareInsert::openForLink(editor); }
    void closeForLink(SongLinkTarget& editor) override { winRareInsert::closeForLink(editor); }
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void openUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

} // namespace AppWiringParts

// Owns every installed implementation. The seams get plain addresses of these members, so the
// object must stay in place for as long as they are installed. A new seam needs a member here and
// an install line in the constructor.
struct AppWiring::Implementations {
    GuiDialogs dialogs;
    GuiSaveAsDialog saveAs;
    DesktopFileChooser fileChooser;
    DesktopColourChooser colourChooser;
    DesktopFileOpener fileOpener;
    MovieStillReader movieStills;
    AppWiringParts::DesktopUrlOpener urlOpener;
    AppWiringParts::ActionWindow actionWindow;
    AppWiringParts::StartupWindows startupWindows;
    AppWiringParts::MainWindowLibraryHost libraryHost;
    SongEditorWindows songEditors;
    AppWiringParts::WindowSongChooser songChooser;
    SongSaveDialogWindow songSave;
    SongEditorImports songImports;
    SongEditorTitleDialogs importTitles;
    SongEditorWizardImports wizardImports;
    ShowWindowRegistry showWindows;
    SyncFolderDialog syncFolder;
    winSelectVorlageChooser templateChooser;
    TemplateEditorWindows layoutEditors;
    DialogTemplateSaving templateSaving;
    GuiPresentationWindows presentationWindows;
    DesktopSleepInhibitor sleepInhibitor;
    SongOptionsPaneFactory songOptionsPanes;
    QtPrinterDialog printerDialog;
};

// The parts are built in the initialiser, so every address exists before the first install. They
// live on the heap and AppWiring cannot be copied, so the addresses stay valid until the
// destructor.
AppWiring::AppWiring() : parts_(std::make_unique<Implementations>()) {
    UserDialogs::install(&parts_->dialogs);
    SaveAsDialog::install(&parts_->saveAs);
    FileChooser::install(&parts_->fileChooser);
    ColourChooser::install(&parts_->colourChooser);
    LinkedFileOpener::install(&parts_->fileOpener);
    MovieStills::install(&parts_->movieStills);
    UrlOpener::install(&parts_->urlOpener);
    ActionWindowHost::install(&parts_->actionWindow);
    StartupActionTargets::install(&parts_->startupWindows);
    LibraryWindowHost::install(&parts_->libraryHost);
    SongEditorHost::install(&parts_->songEditors);
    SongChooser::install(&parts_->songChooser);
    SongSaveDialog::install(&parts_->songSave);
    ImportSingleEditors::install(&parts_->songImports);
    ImportTitleDialog::install(&parts_->importTitles);
    ImportWizardEditors::install(&parts_->wizardImports);
    ShowWindows::install(&parts_->showWindows);
    SyncFolderChooser::install(&parts_->syncFolder);
    TemplateChooser::install(&parts_->templateChooser);
    LayoutEditors::install(&parts_->layoutEditors);
    TemplateSaving::install(&parts_->templateSaving);
    // Both openers are filled in before the install below, so code that comes through the seam
    // finds them set. They let the presentation windows reach the main window and the song
    // inserter without including either.
    parts_->presentationWindows.mainWindowShower = [] { MainWindow::main()->setVisible(true); };
    parts_->presentationWindows.songInsertOpener = [](cPresentation& pres, int row,
                                                      QWidget* parent) -> QWidget* {
        return winRareInsert::openForPresentation(pres, row, parent);
    };
    PresentationWindows::install(&parts_->presentationWindows);
    SleepInhibitor::install(&parts_->sleepInhibitor);
    SongOptionsPanes::install(&parts_->songOptionsPanes);
    PrinterDialog::install(&parts_->printerDialog);
    // The maker is a function, not an object held in parts_, so it has its own setter and the
    // destructor clears it separately.
    ShowPresentation::setMaker(ShowPresentationAdapter::make);
    // Comes last, when all seams are installed, so a menu command cannot run into a fallback that
    // is still waiting for its implementation.
    AppMenu::instance().bindApplicationCommands(menuCommands());
}

// The order runs backwards from the constructor: the menu lets go of its commands first, then the
// seams drop their addresses. parts_ is destroyed only after this body, so the implementations are
// still alive while the seams are reset.
AppWiring::~AppWiring() {
    AppMenu::instance().unbindApplicationCommands();
    // Every seam, so that none is left holding one of the implementations destroyed here.
    Seams::resetAll();
    ShowPresentation::setMaker({});
}

// No entry captures anything, so the table can be copied and kept without regard to the life of an
// AppWiring object. That is why this can be static.
AppServices AppWiring::appServices() {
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
    // Does more than the menu command of the same name in menuCommands: it marks the song list as
    // changed before the window appears and hides one menu item.
    s.showMainWindow = [] {
        MainWindow* w = MainWindow::main();
        w->songList().sthchanged = true;
        AppMenu::instance().setItemVisible(MenuNames::AblageHauptfensterzeigen, false);
        w->show();
    };
    s.activationStartup = [] { activation::startup(); };
    s.activationActivate = [](bool show) { activation::activate(show); };
    s.startRemotes = [] { winShow::startRemotes(); };
    s.stopRemotes = [] { winShow::stopRemotes(); };
    // The window is a local object: exec holds the caller until the user closes it, and it is
    // destroyed on return.
    s.showException = [](const QString& report) {
        WinException window(report);
        window.exec();
    };
    s.showPreferences = [] { appPrefs(); };
    s.openShowFile = [](const QString& file) { ShowWindowRegistry::openFile(file); };
    s.openRareToEdit = [](const QString& file) { return Library::openRareToEdit(file); };
    // Calls Qt's quit directly, whereas the menu's quit asks the shell first. Binding the menu to
    // this one would skip requestQuit.
    s.quit = [] { QCoreApplication::quit(); };
    return s;
}

// Commands that concern the whole program go through the running AppShell and do nothing when
// there is none; the others open their window or call their seam directly.
MenuCommandServices AppWiring::menuCommands() {
    MenuCommandServices s;
    s.about = [] {
        // There is no separate window for this command: the start-up window's instance is shown
        // again and then switched over.
        WinStartup* w = WinStartup::instance();
        w->show();
        w->showasinfowin();
    };
    s.quit = [] {
        if (AppShell* shell = AppShell::current())
            shell->requestQuit();
    };
    s.newSong = [] { SongEditorHost::current().newSongEditor(); };
    s.newShow = [] { ShowWindows::current().neu(); };
    s.openShow = [] { ShowWindows::current().open(); };
    s.showMainWindow = [] { MainWindow::main()->show(); };
    // The page layout makes a round trip: from the preferences into a temporary printer, through
    // the dialog that edits that printer, and back. Only the value in memory changes here;
    // prefs::save is not called.
    s.pageSetup = [] {
        QPrinter printer;
        printer.setPageLayout(prefs::pagesetup);
        // Over the window the command came from.
        QPageSetupDialog dialog(&printer, QApplication::activeWindow());
        // What the dialog wrote into the printer is kept whether the user confirmed or not.
        dialog.exec();
        prefs::pagesetup = printer.pageLayout();
    };
    s.preferences = [] {
        if (AppShell* shell = AppShell::current())
            shell->appPrefs();
    };
    s.updateCheck = [] { bringUp(winUpdateChecking::instance()); };
    // Goes through the seam and not straight to QDesktopServices, so whatever is installed as
    // UrlOpener decides what happens to the address.
    s.website = [] { UrlOpener::current().openUrl(QUrl(AppInfo::webAddress)); };
    s.tips = [] { bringUp(winTipps::instance()); };
    s.synchronise = [] { winSync::openAndStart(); };
    // Each call makes a new import window, unlike the commands around it that fetch an existing
    // instance.
    s.importClipboard = [] { (new winImportSingle)->getClipText(); };
    s.importCCLI = [] { CCLIImportAction::importierenCCLI(); };
    s.openWindows = [] { return AppMenu::instance().openWindows(); };
    s.kindOf = &AppMenu::kindOf;
    return s;
}
