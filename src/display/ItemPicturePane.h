#pragma once
// What the picture chooser dialog needs of the item settings pane after it has added a
// picture object to the pane's show item: tell the host window that the item's objects
// changed, refill the pane's picture list and select the new row. The pane implements it;
// tests use a recording fake.

#include <QtGlobal>

class ItemPicturePane {
public:
    virtual ~ItemPicturePane();

    // Raises the pane's change event for its host window with these two object indices.
    virtual void handleRFChange(qint32 a, qint32 b) = 0;
    // Refills the picture list from the show item's objects (one row per object).
    virtual void aktuaPictures() = 0;
    // Selects that row of the picture list.
    virtual void selectPictureRow(qint32 row) = 0;
};
