#pragma once
// The layout of one song for one display order and one content box, as made by
// cFolie::createFolienLayout. Kept in memory only; never changed after the layout returns.

#include <QList>
#include <QtGlobal>
#include <memory>

#include "song/csLiedStrophenLayout.h"

class csLiedfolienLayout {
public:
    // Entry i belongs to strophe i of the song, whether or not the order names it.
    QList<csLiedStrophenLayout> strophen;
    // The largest strophe width among the strophes the order names; 0 when it names none.
    qint32 width = 0;
    // The largest line count among the strophes the order names; 0 when it names none.
    qint32 height = 0;
};

using csLiedfolienLayoutPtr = std::shared_ptr<csLiedfolienLayout>;
