#pragma once
// The save-as window that names a song saved for the first time. begin() fills the name
// field from the song; ShowModal() returns when the window is closed and has set the song's
// file when the user confirmed (Cancel leaves it empty). A seam (platform/Seam.h): the
// fallback counts every request as cancelled, so model code never blocks.

#include <QString>
#include <utility>

#include "platform/Seam.h"

class cFolie;

class SongSaveDialog : public Seam<SongSaveDialog> {
public:
    virtual ~SongSaveDialog();
    virtual void begin(cFolie& song) = 0;
    virtual void ShowModal() = 0;

    // The song the next window asks about, which its title names, where the user cannot tell
    // it from the window in front (a synchronisation taking over many songs); "" for none.
    // Set before begin(); the next window takes it.
    void setSubject(const QString& subject) { subject_ = subject; }

    static SongSaveDialog& fallback();

protected:
    QString takeSubject() { return std::exchange(subject_, QString()); }

private:
    QString subject_;
};
