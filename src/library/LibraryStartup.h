#pragma once
// Stand-in for the song library's start-up operations until the library lands: it finds or
// makes the library folders and walks the songs folder for the progress bar, but reads no
// song and writes no cache. Replace these with the library's own operations.

class LoadProgress;

namespace LibraryStartup {

// Finds or creates the songs ("Folien", else "Songs"), pictures ("Pictures") and templates
// ("Vorlagen", else "Templates") folders below the library root and stores them in App();
// a folder that cannot be made leaves its field as it was.
void createLibraryFolders();
// The first load of the songs folder; drives `progress` when given.
void readFirstFoils(LoadProgress* progress);
// Rescan of the songs folder on activation.
void readFoils();
// Writes the song cache file.
void bibliothekSave();

} // namespace LibraryStartup
