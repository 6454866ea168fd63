/*
 * Carries out the application's menu commands, mostly by calling one callback of services_.
 * _ApplicationAddMenuHandlers registers each command in a MenuTarget, through which AppMenu later
 * runs it. Closing and synchronising first ask WindowRules about the kinds of the open windows,
 * and the PowerPoint import only shows a message. The bool of a command is not a sign of success:
 * only quitting and opening a show return true, the others return false even after doing their
 * work.
 */
#include "shell/gui/AppMenuCommands.h"

#include "shell/Constant.h"
#include "shell/MenuModel.h"
#include "shell/WindowRules.h"
#include "shell/gui/AppMenu.h"

AppMenuCommands::AppMenuCommands(MenuCommandServices services) : services_(std::move(services)) {}

void AppMenuCommands::_ApplicationAddMenuHandlers(MenuTarget& target) {
    using namespace MenuNames;
    const std::pair<QString, bool (AppMenuCommands::*)()> bindings[] = {
        {AppleUeberChorallumiant, &AppMenuCommands::_AppleUeberChorallumiant_Action},
        {FileQuit, &AppMenuCommands::_FileQuit_Action},
        {AblageNeueFolie, &AppMenuCommands::_AblageNeueFolie_Action},
        {AblageNeueShow, &AppMenuCommands::_AblageNeueShow_Action},
        {AblageSchliessen, &AppMenuCommands::_AblageSchliessen_Action},
        {AblageShowoeffnen, &AppMenuCommands::_AblageShowoeffnen_Action},
        {AblageHauptfensterzeigen, &AppMenuCommands::_AblageHauptfensterzeigen_Action},
        {AblagePapierformat, &AppMenuCommands::_AblagePapierformat_Action},
        {BearbeitenVoreinstellungen, &AppMenuCommands::_BearbeitenVoreinstellungen_Action},
        {HelpNachUpdatesuchen, &AppMenuCommands::_HelpNachUpdatesuchen_Action},
        {HelpZurWebsitegehen, &AppMenuCommands::_HelpZurWebsitegehen_Action},
        {HelpTippsanzeigen, &AppMenuCommands::_HelpTippsanzeigen_Action},
        {SynchronisierenMitlokalemOrdner,
         &AppMenuCommands::_SynchronisierenMitlokalemOrdner_Action},
        {ImportierenFolieClipboard, &AppMenuCommands::_ImportierenFolieClipboard_Action},
        {ImportierenFolieauseinerPowerPointDatei,
         &AppMenuCommands::_ImportierenFolieauseinerPowerPointDatei_Action},
        {AblageImportierenCCLI, &AppMenuCommands::_AblageImportierenCCLI_Action},
    };
    // Each handler holds the bare this pointer, so the target's handlers must be dropped or
    // replaced before this object dies; AppMenu::unbindApplicationCommands keeps that order. The
    // method pointer is copied, as the table ends with this function.
    for (const auto& [name, method] : bindings)
        target._AddMenuHandler(name, [this, method] { return (this->*method)(); });
}

namespace {
// Calling an empty std::function throws, so a service left unset makes its command do nothing
// instead.
void run(const std::function<void()>& f) {
    if (f)
        f();
}
} // namespace

// The result has one kind for each window in the same order, so an index chosen by WindowRules
// fits the window list as well. Without a kindOf service the windows are asked directly.
QList<WindowRules::WindowKind> AppMenuCommands::kindsOf(const QList<QWidget*>& windows) const {
    QList<WindowRules::WindowKind> kinds;
    for (QWidget* w : windows)
        kinds << (services_.kindOf ? services_.kindOf(w) : AppMenu::kindOf(w));
    return kinds;
}

// Without the service the list is empty; it does not fall back to AppMenu's own list.
QList<QWidget*> AppMenuCommands::openWindows() const {
    return services_.openWindows ? services_.openWindows() : QList<QWidget*>();
}

bool AppMenuCommands::_AppleUeberChorallumiant_Action() {
    run(services_.about);
    return false;
}

bool AppMenuCommands::_FileQuit_Action() {
    run(services_.quit);
    return true;
}

bool AppMenuCommands::_AblageNeueFolie_Action() {
    run(services_.newSong);
    return false;
}

bool AppMenuCommands::_AblageNeueShow_Action() {
    run(services_.newShow);
    return false;
}

bool AppMenuCommands::_AblageShowoeffnen_Action() {
    run(services_.openShow);
    return true;
}

bool AppMenuCommands::_AblageSchliessen_Action() {
    // The list is read once and used for both the decision and the index, since a second reading
    // could return another order.
    const QList<QWidget*> windows = openWindows();
    // The index is used only when there is something to close; with Nothing it need not point at a
    // window.
    const WindowRules::CloseStep step = WindowRules::schliessen(kindsOf(windows));
    // Both end in the window's close request: the main window's hides it and shows "Hauptfenster
    // zeigen" while another window is open, or quits when it is the last one.
    if (step.action != WindowRules::CloseAction::Nothing)
        windows[step.index]->close();
    return false;
}

bool AppMenuCommands::_AblageHauptfensterzeigen_Action() {
    run(services_.showMainWindow);
    // The item is hidden even when no service is set. If the service has hidden it already,
    // setItemVisible finds no change and sends no signal.
    AppMenu::instance().setItemVisible(MenuNames::AblageHauptfensterzeigen, false);
    return false;
}

bool AppMenuCommands::_AblagePapierformat_Action() {
    run(services_.pageSetup);
    return false;
}

bool AppMenuCommands::_BearbeitenVoreinstellungen_Action() {
    run(services_.preferences);
    return false;
}

bool AppMenuCommands::_HelpNachUpdatesuchen_Action() {
    run(services_.updateCheck);
    return false;
}

bool AppMenuCommands::_HelpZurWebsitegehen_Action() {
    run(services_.website);
    return false;
}

bool AppMenuCommands::_HelpTippsanzeigen_Action() {
    run(services_.tips);
    return false;
}

bool AppMenuCommands::_SynchronisierenMitlokalemOrdner_Action() {
    // The check comes before the service runs, so a blocked synchronisation ends with the message
    // and never gets as far as asking for a folder.
    if (WindowRules::syncBlocked(kindsOf(openWindows()))) {
        Constant::myMsgBox(WindowRules::syncBlockedMessage);
        return false;
    }
    run(services_.synchronise);
    return false;
}

bool AppMenuCommands::_ImportierenFolieClipboard_Action() {
    run(services_.importClipboard);
    return false;
}

bool AppMenuCommands::_ImportierenFolieauseinerPowerPointDatei_Action() {
    // Needs no service: the item is bound like the others so that choosing it explains why nothing
    // is imported.
    Constant::myMsgBox(powerPointImportMessage);
    return false;
}

bool AppMenuCommands::_AblageImportierenCCLI_Action() {
    run(services_.importCCLI);
    return false;
}
