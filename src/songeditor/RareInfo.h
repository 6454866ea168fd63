#pragma once
// The short display text of a library song, as the song editor shows its linked songs: the
// titles (each with " (version note)" when the song has one) joined by "/", then "<" and the
// language: "A/B<Deutsch"; a song without titles gives "<Deutsch". Callers split it at the
// first "<", so a title holding "<" cuts the shown part there.

#include <QString>

// "" when the library holds no song of that file name. An error is shown as
// "Fehler in main:getRareInfoFromName" and gives "".
QString getRareInfoFromName(const QString& filename);
