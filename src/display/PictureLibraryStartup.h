#pragma once
// Stand-in for the picture library's start-up operations until the picture library lands:
// it walks the pictures folder for the progress bar, but reads no picture and writes no
// cache. Replace these with the picture library's own operations.

class LoadProgress;

namespace PictureLibraryStartup {

// The first load of the pictures folder; drives `progress` when given.
void readFirstPictures(LoadProgress* progress);
// Rescan of the pictures folder on activation.
void readPictures();
// Writes the picture cache file.
void pictBibSave();

} // namespace PictureLibraryStartup
