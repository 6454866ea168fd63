/*
 * Opens the picture dialog for a show item and leaves the insertion to a signal handler, so the
 * choice is dealt with after the dialog has been handed to the caller.
 */
#include "show/gui/ItemPictureChoice.h"

#include "platform/Exceptions.h"
#include "show/PictureChooser.h"
#include "show/cShowItem.h"
#include "show/gui/winSelectPicture.h"

winSelectPicture* choosePictureForItem(std::weak_ptr<cShowItem> item, ItemPicturePane& pane,
                                       QWidget* paneWidget) {
    winSelectPicture* w = winSelectPicture::create();
    w->beginChoice(PictureChooser::ForShowItem, paneWidget);
    QObject::connect(w, &winSelectPicture::pictureChosen, paneWidget,
                     [item = std::move(item), &pane](const cPicturePtr& entry) {
                         PictureChooser::insertReportingErrors([&] {
                             // The temporary that lock() returns lives until the whole call ends,
                             // so the item cannot be destroyed while the picture is being added.
                             PictureChooser::addToShowItem(checkedDeref(item.lock().get()), pane,
                                                           entry);
                         });
                     });
    return w;
}
