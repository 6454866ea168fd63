#include "presentation/gui/GuiPresentationWindows.h"

#include <QWidget>

#include "presentation/cPresentation.h"
#include "presentation/gui/PresentationDialogs.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winShowRF.h"
#include "presentation/gui/winShowSteuerung.h"
#include "presentation/gui/winVerknWechseln.h"
#include "shell/gui/ConstantWindowsGui.h"

namespace {

// The window that parents the presentation's dialogs, when it is a widget.
QWidget* parentOf(cPresentation& pres) {
    PresentationWindow* wa = pres.wa;
    return wa ? qobject_cast<QWidget*>(wa->dialogParent()) : nullptr;
}

} // namespace

PresentationOutput* GuiPresentationWindows::createOutputWindow() {
    return new winShow;
}

PresentationControl* GuiPresentationWindows::createControlWindow() {
    return new winShowSteuerung;
}

void GuiPresentationWindows::selectScreen(cPresentation& pres) {
    selectPresentWin dialog;
    dialog.go(pres);
    dialog.exec();
}

bool GuiPresentationWindows::askEnd(cPresentation& pres) {
    QWidget* parent = parentOf(pres);
    winShowBeenden dialog(parent);
    dialog.cs = &pres;
    // The question stands over the window it ends, as a sheet of that window would.
    Constant::centerWindowOverParent(&dialog, parent);
    dialog.exec();
    return pres.canClose;
}

void GuiPresentationWindows::showMinimized(const cPresentationPtr& pres) {
    winShowMinimized* w = winShowMinimized::instance();
    w->show();
    w->raise();
    w->activateWindow();
    w->si = pres;
}

void GuiPresentationWindows::closeMinimized() {
    if (winShowMinimized* w = winShowMinimized::existing())
        w->close();
}

void GuiPresentationWindows::showMainWindow() {
    if (mainWindowShower)
        mainWindowShower();
}

void GuiPresentationWindows::openSongInsert(cPresentation& pres, int row) {
    if (!songInsertOpener)
        return;
    songInserts_.removeIf([](const auto& open) { return open.second.isNull(); });
    if (QWidget* chooser = songInsertOpener(pres, row, parentOf(pres)))
        songInserts_.append({&pres, chooser});
}

void GuiPresentationWindows::closeSongInsert(cPresentation& pres) {
    const auto open = songInserts_;
    songInserts_.removeIf([&pres](const auto& entry) { return entry.first == &pres; });
    for (const auto& [owner, chooser] : open)
        if (owner == &pres && chooser)
            chooser->close();
}

void GuiPresentationWindows::openStropheOrder(cPresentation& pres) {
    const cShowItemPtr item = pres.currentItem();
    QWidget* parent = parentOf(pres);
    if (!item || item->getType() != cShowItem::SongKind || !parent)
        return;
    const auto rare = std::dynamic_pointer_cast<cSLiedFolie>(item->objects.value(0));
    winShowRF::open(pres.shared_from_this(), rare, pres.mSinr, item, parent);
}

void GuiPresentationWindows::openLinkedSongs(cPresentation& pres) {
    auto* dialog = new winVerknWechseln(parentOf(pres));
    dialog->aktua(pres.currentItem(), pres.shared_from_this());
    // Over the control window, as the end question stands.
    Constant::centerWindowOverParent(dialog, parentOf(pres));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
