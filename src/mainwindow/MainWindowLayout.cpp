/*
 * Computes the rectangles of the main window's controls as plain numbers, without touching a
 * widget. The separator's top edge is the shared reference: open and dragSeparator move it, and
 * place measures the song list's height from it. followLocks carries over the width changes that
 * place leaves alone, such as those of the separator and the file name.
 */
#include "mainwindow/MainWindowLayout.h"

MainWindowLayout MainWindowLayout::design() {
    MainWindowLayout l;
    l.lbBuecher = QRect(0, 57, 248, 65);
    l.lbKategorien = QRect(254, 57, 248, 65);
    l.cvSep = QRect(0, 122, 502, 6);
    l.lbFolien = QRect(0, 129, 502, 126);
    l.dtInfo = QRect(6, 259, 18, 18);
    l.stInfo = QRect(25, 259, 171, 20);
    l.stSuche = QRect(278, 259, 100, 20);
    l.efSuche = QRect(381, 258, 100, 22);
    l.stTFilename = QRect(25, 285, 100, 20);
    l.stFilename = QRect(104, 285, 285, 20);
    l.stCountRare = QRect(381, 285, 100, 20);
    l.cvAttention = QRect(9, 290, 12, 12);
    l.lbTitel = QRect(18, 307, 148, 72);
    l.lbVerknFolien = QRect(177, 307, 148, 72);
    l.lbBuch = QRect(335, 307, 148, 72);
    return l;
}

void MainWindowLayout::followLocks(QSize from, QSize to) {
    const int dw = to.width() - from.width();
    const int dh = to.height() - from.height();
    // Locked left and right.
    for (QRect* r : {&cvSep, &lbFolien, &stFilename})
        r->setWidth(r->width() + dw);
    // Locked right only.
    for (QRect* r : {&stSuche, &efSuche, &stCountRare})
        r->moveLeft(r->left() + dw);
    // Locked at the bottom.
    stCountRare.moveTop(stCountRare.top() + dh);
}

// At W = 502 each upper list gets (502 - 6) / 2 = 248, and the right one starts at 254.
void MainWindowLayout::place(int W, int H, bool infoShown) {
    const int S = cvSep.top();
    const int half = (W - 6) / 2;
    lbBuecher.setWidth(half);
    lbKategorien.moveLeft(lbBuecher.width() + 6);
    lbKategorien.setWidth(half);
    if (infoShown) {
        // With the list's top at S + 6 its bottom is H - 138, four above the row at H - 134.
        // Hidden, 34 replaces 144, so a window 110 lower keeps the list's height.
        lbFolien.setHeight(H - S - 144);
        dtInfo.moveTop(H - 134);
        stInfo.moveTop(H - 134);
        stSuche.moveTop(H - 134);
        efSuche.moveTop(H - 135);
        lbVerknFolien.moveTop(H - (lbVerknFolien.height() + 14));
        lbTitel.moveTop(lbVerknFolien.top());
        lbBuch.moveTop(lbVerknFolien.top());
        // 59 is the left margin 18, two gaps of 11 and 19 at the right. W = 502 gives 147, with
        // lefts at 18, 176 and 334; each left builds on the one before, so the order matters.
        const int third = (W - 59) / 3;
        lbTitel.setWidth(third);
        lbVerknFolien.moveLeft(lbTitel.left() + third + 11);
        lbVerknFolien.setWidth(third);
        lbBuch.moveLeft(lbVerknFolien.left() + third + 11);
        lbBuch.setWidth(third);
        stTFilename.moveTop(H - 112);
        stCountRare.moveTop(H - 112);
        stFilename.moveTop(H - 112);
        cvAttention.moveTop(H - 107);
    } else {
        lbFolien.setHeight(H - S - 34);
        dtInfo.moveTop(H - 24);
        stInfo.moveTop(H - 24);
        stSuche.moveTop(H - 24);
        efSuche.moveTop(H - 25);
        // Tops beyond H put the information area below the window's lower edge, out of sight.
        lbVerknFolien.moveTop(H + 2);
        lbTitel.moveTop(H + 2);
        lbBuch.moveTop(H + 2);
        stTFilename.moveTop(H + 29);
        stCountRare.moveTop(H + 29);
        stFilename.moveTop(H + 29);
        cvAttention.moveTop(H + 34);
    }
}

void MainWindowLayout::open(int rememberedSepTop, int H, bool infoShown) {
    cvSep.moveTop(qMax(rememberedSepTop, sepTopMin));
    lbBuecher.setHeight(cvSep.top() - lbBuecher.top());
    lbKategorien.setHeight(cvSep.top() - lbKategorien.top());
    if (!infoShown)
        lbFolien.setHeight(H - cvSep.top() - 34);
    else
        lbVerknFolien.moveTop(H - (lbVerknFolien.height() + 14));
    lbFolien.moveTop(cvSep.top() + 6);
}

// Shortens a drag so that the separator stops exactly at sepTopMin going up, or the song list at
// songListMin going down.
int MainWindowLayout::clampSeparatorDrag(int sepTop, int songListHeight, int dy) {
    if (sepTop + dy < sepTopMin)
        return sepTopMin - sepTop;
    if (songListHeight - dy < songListMin)
        return songListHeight - songListMin;
    return dy;
}

// Returns the distance really moved, which can be less than asked. An unclamped dy of 10 from 122
// puts the separator at 132, the upper lists at 75 high and the song list at 138, 10 lower in
// height.
int MainWindowLayout::dragSeparator(int dy) {
    if (dy == 0)
        return 0;
    dy = clampSeparatorDrag(cvSep.top(), lbFolien.height(), dy);
    cvSep.moveTop(cvSep.top() + dy);
    lbBuecher.setHeight(cvSep.top() - lbBuecher.top());
    lbKategorien.setHeight(cvSep.top() - lbKategorien.top());
    lbFolien.setHeight(lbFolien.height() - dy);
    lbFolien.moveTop(cvSep.top() + 6);
    return dy;
}
