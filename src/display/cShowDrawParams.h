#pragma once
// The record a show item hands to the show draw of a slide object: which rare of the item is
// the object's first, and how the item wants the next-strophe preview. One record is made per
// draw of an item.
//
// The item walks its objects in order, summing their foil counts into `stp` until the object
// that holds the step is found; that object then computes its own rare as step - stp (as
// ownRare() does). Without a record the own rare is the step itself.

#include <QtGlobal>

class cShowDrawParams {
public:
    // Foils that the objects before the drawn one contribute together.
    qint32 stp = 0;
    // The item's next-strophe preview setting: 0 as the content placeholder says, 1 show the
    // next strophe, -1 do not show it.
    qint32 drawPreview = 0;

    static qint32 ownRare(qint32 step, const cShowDrawParams* params) {
        return params ? step - params->stp : step;
    }
};
