#pragma once
// Where the main window's controls stand: the design frame (502 × 395), the edge locks that
// carry a control along when the window changes size, the placement rules applied after every
// resize, the separator between the filter lists and the song list with its two stops, and the
// window's minimum height. The window reads its controls' rectangles into a MainWindowLayout,
// lets these rules move them and sets them back, so the rules are checked without a window.
//
// W and H are the width and height of the window's content (below the menu bar), S the
// separator's top. With the information area shown, the song list ends 138 px above the bottom
// and the area fills the rest; hidden, the list ends 28 px above it and the area's controls lie
// below the window's lower edge. The minimum height (S + 260 shown, S + 150 hidden) keeps the
// song list at least 116 px tall, the floor the separator drag also keeps.

#include <QRect>
#include <QSize>

struct MainWindowLayout {
    QRect lbBuecher, lbKategorien, cvSep, lbFolien;
    QRect dtInfo, stInfo, stSuche, efSuche;
    QRect stTFilename, stFilename, stCountRare, cvAttention;
    QRect lbTitel, lbVerknFolien, lbBuch;

    static constexpr QSize designSize{502, 395};
    static constexpr QSize minimumSize{460, 300};
    // The separator's highest top, and the song list's lowest height.
    static constexpr int sepTopMin = 74;
    static constexpr int songListMin = 116;

    // The rectangles at creation, for the design size.
    static MainWindowLayout design();

    // The edge locks for a change of the window from `from` to `to`: controls locked left and
    // right stretch, those locked right keep their distance to the right side, those locked at
    // the bottom keep theirs to the bottom.
    void followLocks(QSize from, QSize to);
    // The placement after a resize (the window's Resizing and Resized), to the content size
    // W × H; `infoShown` is the triangle's state.
    void place(int W, int H, bool infoShown);
    // The opening: the separator at the remembered top (raised to sepTopMin), the filter lists
    // ending at it, the song list from S + 6 (with the area hidden, down to H − 28).
    void open(int rememberedSepTop, int H, bool infoShown);

    // How far a drag by `dy` may move the separator: not above sepTopMin, not so far down that
    // the song list gets lower than songListMin; only the first limit that applies is applied.
    static int clampSeparatorDrag(int sepTop, int songListHeight, int dy);
    // Moves the separator by the clamped `dy`: the filter lists end at it, the song list keeps
    // its bottom edge. Returns the distance moved.
    int dragSeparator(int dy);

    static int minimumHeight(int sepTop, bool infoShown) {
        return sepTop + (infoShown ? 260 : 150);
    }
};
