#pragma once
// The save-as window that names a song saved for the first time. begin() fills the name
// field from the song; ShowModal() returns when the window is closed and has set the song's
// file when the user confirmed (Cancel leaves it empty). A seam (platform/Seam.h): the
// fallback counts every request as cancelled, so model code never blocks.

#include "platform/Seam.h"

class cFolie;

class SongSaveDialog : public Seam<SongSaveDialog> {
public:
    virtual ~SongSaveDialog();
    virtual void begin(cFolie& song) = 0;
    virtual void ShowModal() = 0;

    static SongSaveDialog& fallback();
};
