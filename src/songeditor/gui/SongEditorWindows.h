#pragma once
// The song editor as the library, the menu and the main window open it: a library song opens
// in a new editor (or the open one comes to the front, which Constant::FolieEdit decides), and
// "Neues Lied" starts a new song in a new editor. Installed by the wiring.

#include "shell/ConstantWindows.h"

class SongEditorWindows final : public SongEditorHost {
public:
    void showEditor(QObject* editor) override;
    void openSongEditor(const QString& songFileName) override;
    void newSongEditor() override;
};
