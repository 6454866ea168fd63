#pragma once
// The application object's menu commands: the items that work whatever window is in front.
// Most of them bring up the window of another part and hand over to it; the windows are
// reached through MenuCommandServices, which the wiring (app/gui/AppWiring.h) fills, so that
// tests record the calls instead. "Schließen" and
// "Mit lokalem Ordner ..." look at the program's open windows themselves.

#include <QList>
#include <QWidget>
#include <functional>

#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"

struct MenuCommandServices {
    std::function<void()> about;    // the splash window as about box
    std::function<void()> quit;     // the one quit path
    std::function<void()> newSong;  // a new song editor on a new song, the main window its caller
    std::function<void()> newShow;  // a new show preparation window on a new show
    std::function<void()> openShow; // a new show preparation window asking for a show file
    std::function<void()> showMainWindow; // shows (or creates) the main window
    std::function<void()> pageSetup;      // the page setup dialog for the shared page setup
    std::function<void()> preferences;
    std::function<void()> updateCheck;
    std::function<void()> website;
    std::function<void()> tips;
    std::function<void()> synchronise;     // the synchronisation window, asking for the folder
    std::function<void()> importClipboard; // a new single-song import window with the clipboard
    std::function<void()> importCCLI;      // asks for a CCLI SongSelect file and imports it
    // The program's visible windows, frontmost first.
    std::function<QList<QWidget*>()> openWindows;
    // What kind of window it is (main window, import window, song editor, show preparation).
    std::function<WindowRules::WindowKind(const QObject*)> kindOf;
};

class AppMenuCommands {
public:
    explicit AppMenuCommands(MenuCommandServices services);

    // Binds the sixteen commands to their items in `target`, in the order of the start-up.
    void _ApplicationAddMenuHandlers(MenuTarget& target);

    bool _AppleUeberChorallumiant_Action();
    bool _FileQuit_Action();
    bool _AblageNeueFolie_Action();
    bool _AblageNeueShow_Action();
    bool _AblageSchliessen_Action();
    bool _AblageShowoeffnen_Action();
    bool _AblageHauptfensterzeigen_Action();
    bool _AblagePapierformat_Action();
    bool _BearbeitenVoreinstellungen_Action();
    bool _HelpNachUpdatesuchen_Action();
    bool _HelpZurWebsitegehen_Action();
    bool _HelpTippsanzeigen_Action();
    bool _SynchronisierenMitlokalemOrdner_Action();
    bool _ImportierenFolieClipboard_Action();
    bool _ImportierenFolieauseinerPowerPointDatei_Action();
    bool _AblageImportierenCCLI_Action();

private:
    QList<QWidget*> openWindows() const;
    QList<WindowRules::WindowKind> kindsOf(const QList<QWidget*>& windows) const;
    MenuCommandServices services_;
};

inline const QString powerPointImportMessage = QStringLiteral(
    "Der Import von PowerPoint - Dateien wird leider nur unter Windows unterstützt.");
