#pragma once
// The real file and folder chooser: the desktop's file dialog, modal to the whole program.

#include "shell/FileChooser.h"

class QFileDialog;

class DesktopFileChooser final : public FileChooser {
public:
    QString openFile(const FileChoice& choice) override;
    QString openFolder(const FileChoice& choice) override;

    // The dialog as openFile (folder false) or openFolder shows it, for a look at its set-up.
    static void setUp(QFileDialog& dialog, const FileChoice& choice, bool folder);
};
