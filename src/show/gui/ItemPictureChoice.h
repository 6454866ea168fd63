#pragma once
// The picture chooser opened for a show item by its settings pane: the chosen picture becomes
// a new picture object at the end of the item's objects and the pane is told. The dialog is
// the pane's own window; a pane or item gone by the time of the choice is not told.

#include <memory>

class ItemPicturePane;
class QWidget;
class cShowItem;
class winSelectPicture;

// `paneWidget` is the pane's widget; `pane` must live as long as it.
winSelectPicture* choosePictureForItem(std::weak_ptr<cShowItem> item, ItemPicturePane& pane,
                                       QWidget* paneWidget);
