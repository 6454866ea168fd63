#pragma once
// Keeping App().folien in step with the songs folder: the first load at start (song cache,
// then the files it did not cover), the rescan when the program becomes active, removing a
// song to the trash, and taking a song file from elsewhere into the songs folder.

#include <QString>

class LoadProgress;

namespace Library {

// The first load: lists the songs folder, takes what the song cache covers, reads the other
// ".rare" files on all cores (progress on `progress`, may be null) and reports each that gives no
// song in the error list ("Lied nicht geladen: ..."); then drops the categories below level 0. An
// error stops it with the notice "Fehler in app:readFirstFoils".
void readFirstFoils(LoadProgress* progress);

// The rescan: enters the new ".rare" files of the songs folder, nothing else. A file whose
// read failed is tried again only once it changed. When it met a new name, the main window
// rebuilds its song list and the old-format check runs. An error stops it with the notice
// "Fehler in app:readFoils <last point passed>".
void readFoils();

// Moves the song file to a trash (the one of its drive when it lies on another file system
// than the home folder) and drops its entry. Where no trash can take the file it is deleted
// and the user told so ("... wurde endgültig gelöscht.").
// TRUE ON FAILURE: the name is not in the library, or its file could not be removed (then
// the entry stays).
bool removeRare(const QString& name);

// Opens a song file in a new song editor. A file outside the songs folder is first copied
// into it, under "<name>.rare" or the first free "<name>_<n>.rare", <name> being the file's
// name without an ending ".rare" in any letter case: result 1. A file already in the songs
// folder is opened where it is: 0. -1 when there is no songs folder or the copy
// failed (reported in the error list).
int openRareToEdit(const QString& file);

} // namespace Library
