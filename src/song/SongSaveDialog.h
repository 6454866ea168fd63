#pragma once
// The save-as window that names a song saved for the first time. begin() fills the name
// field from the song; ShowModal() returns when the window is closed and has set the song's
// file when the user confirmed (Cancel leaves it empty). The gui installs the real window;
// with none installed every request counts as cancelled, so model code never blocks.

class cFolie;

class SongSaveDialog {
public:
    virtual ~SongSaveDialog();
    virtual void begin(cFolie& song) = 0;
    virtual void ShowModal() = 0;

    // Not owned. Passing nullptr restores the cancelling default.
    static void install(SongSaveDialog* dialog);
};

// The installed save-as window for songs.
SongSaveDialog& saveDialog();
