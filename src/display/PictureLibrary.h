#pragma once
// The picture library: one cPicture per file of the pictures folder (App().foPictures), held
// in App().pictures for the whole run under the file's name, loaded at start through the
// picture cache (PictureCache.h), rescanned whenever the program becomes active and written
// back to the cache at quit. Entries are added, never removed.

#include <QStringList>

class LoadProgress;

namespace PictureLibrary {

// The first load at start: the cache first, then every remaining visible item of the
// pictures folder is opened, reported to `progress` (when given) one by one; a file that is
// no picture goes to the error list. An error ends the load with the message box
// "Fehler in app:readFirstPictures".
void readFirstPictures(LoadProgress* progress = nullptr);
// The rescan on activation: entries whose file changed reload, new files are added. An error
// ends it with "Fehler in app:readPictures " and the number of the last step reached.
void readPictures();
// Writes the picture cache into the library root: every entry with a thumbnail whose file
// still exists, with the dates its thumbnail was made from, as a new file in the name's place
// (a link or FIFO there is replaced, never written through). Returns false when the file could
// not be written (the cache is then simply rebuilt at the next start).
bool pictBibSave();
// Takes every cache record whose file still has the stored dates into App().pictures and
// removes its name from `names`; only a regular file under the cache's name is read.
void pictBibOpen(QStringList& names);

} // namespace PictureLibrary
