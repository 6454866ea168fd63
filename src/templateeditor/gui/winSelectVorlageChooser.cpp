/*
 * Passes each template chooser request on to the one winSelectVorlage instance, fetched anew for
 * every call, so the adapter keeps no state of its own.
 */
#include "templateeditor/gui/winSelectVorlageChooser.h"

#include "templateeditor/gui/winSelectVorlage.h"

void winSelectVorlageChooser::selectNeu(cShow& show, ShowPreparationWindow* window) {
    winSelectVorlage::instance()->selectNeu(show, window);
}

void winSelectVorlageChooser::ShowModal() {
    winSelectVorlage::instance()->ShowModal();
}

void winSelectVorlageChooser::getForShow(const std::shared_ptr<cShow>& show,
                                         TemplateChooserPane& pane, ShowPreparationWindow* window) {
    winSelectVorlage::instance()->getForShow(show, pane, window);
}

void winSelectVorlageChooser::getForShowItem(const std::shared_ptr<cShowItem>& item,
                                             TemplateChooserPane& pane, QObject* parentWindow) {
    // The interface hands over a plain QObject, while the call gets a QWidget; qobject_cast yields
    // null when parentWindow is null or is not a widget, and that null is passed on.
    winSelectVorlage::instance()->getForShowItem(item, pane, qobject_cast<QWidget*>(parentWindow));
}

void winSelectVorlageChooser::getLogofolie(const std::shared_ptr<cShow>& show,
                                           TemplateChooserPane& pane,
                                           ShowPreparationWindow* window) {
    winSelectVorlage::instance()->getLogofolie(show, pane, window);
}
