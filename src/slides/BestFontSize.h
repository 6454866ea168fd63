#pragma once
// The best-fit font size of a template box: the reference size (a size for a box 1024
// units wide) at which one line of text fills the box's width, kept within the limits the
// preferences set around the box's own size, then lowered until `lineCount` lines fit the
// box height.
//
// Width phase, at reference sizes against the width 1024, in steps of `fontStep`:
//   too wide at the box's size: the first of size - step, size - 2·step, ... that is at
//     most 1024 wide, never below minSize = trunc(size × (1 - maxVerkleinerung / 100));
//   otherwise: one step below the first of size + step, ... that reaches 1024 or reaches
//     maxSize + step, never above maxSize = trunc(size × (1 + maxVergroesserung / 100)).
// Height phase, at pixel sizes max(1, floor(reference × factor)), factor = box pixel
// width / 1024: while the lines are taller than the box, one step less, down to 1 px
// (minSize does not bound it). `heightReduced` tells whether that phase lowered the size.

#include <QString>
#include <QtGlobal>

class TextGraphics;

struct FitLimits {
    qint32 maxVergroesserung = 20; // per cent above the box's size
    qint32 maxVerkleinerung = 30;  // per cent below it
    qint32 fontStep = 3;           // 0 or less counts as 1

    // The limits as the preferences hold them now.
    static FitLimits fromPrefs();
};

// `g` measures in the box's plain style; its text size is changed. The result is a reference
// size; one below 1 becomes 1. `text` must not be empty.
qint32 fitFontSize(TextGraphics& g, const QString& text, qint32 boxSize, double factor,
                   qint32 boxHeight, qint32 lineCount, const FitLimits& limits,
                   bool& heightReduced);
