/*
 * Drives the start-up progress bar over the pictures folder without opening a picture; rescan and
 * save do nothing.
 */
#include "display/PictureLibraryStartup.h"

#include <QDir>

#include "shell/AppState.h"
#include "shell/LoadProgress.h"

void PictureLibraryStartup::readFirstPictures(LoadProgress* progress) {
    if (App().foPictures.isEmpty() || !progress)
        return;
    // Counts files only, not folders: three files give the values 1, 2, 3, then the bar returns to
    // 0.
    const int count = int(QDir(App().foPictures).entryList(QDir::Files).size());
    progress->setMaximum(count);
    for (int i = 0; i < count; ++i)
        progress->setValue(i + 1);
    progress->setMaximum(0);
    progress->setValue(0);
}

void PictureLibraryStartup::readPictures() {}

void PictureLibraryStartup::pictBibSave() {}
