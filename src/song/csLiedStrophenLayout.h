#pragma once
// One laid-out strophe: its lines from top to bottom and the size they take.

#include <QList>
#include <QtGlobal>

#include "song/csLiedZeilenLayout.h"

class csLiedStrophenLayout {
public:
    // Width of the widest line; 0 when no line is wider than 0.
    qint32 width = 0;
    // Number of lines, always lines.size() once laid out.
    qint32 height = 0;
    QList<csLiedZeilenLayout> lines;
    // Index of the first line as wide as `width`; -1 after layout when no line is wider
    // than 0 (the drawing side then has no longest line to fit the font to).
    qint32 laengsteZeile = 0;
};
