#pragma once
// The older binary preferences file, read only. Big-endian fields in a fixed order, no
// version and no padding: int32 (4 bytes), int16 (2), boolean (1 byte, 0 or 1), pstring (a
// length byte, then the bytes), data(n) (n raw bytes, n the int32 read just before).
//
//   0D "Chorallumiant" 05 "Prefs"              head: both must match, or nothing is read
//   int32 n, data(n)                           page setup
//   int16, 5 x boolean (dontWarn..., four hint flags), boolean, pstring, boolean
//   (Vorlage_Show_Use), pstring UTF-8 (Vorlage_Show_Filename), int32, boolean
//   -- a file that ends here is an older, shorter one: the defaults are applied again --
//   8 x int16, pstring, int16, 3 x boolean, pstring, 2 x int16, 3 x boolean (all skipped)
//   int32 left, top, height, width, sep_top of the main window, boolean main_info
//   int32 c, c x (pstring name, int16 kind)    categories
//   boolean, int32 toolbar mode, boolean, int32 template type, int32 standard template kind
//   int32 n, data(n) template show file        (only when n > 0; likewise the two below)
//   pstring default font, boolean import content
//   int32 x3: enlargement, reduction, font step, each stored plus one
//   int32 n, data(n) show folder; int32 n, data(n) media folder
//   int32 empty-rare kind; 3 x int32 x4: show editor, song editor, song insert dialog
//   bounds as left, top, height, width
//
// Every length and count is checked against the bytes that remain: the reading stops at the
// first short or impossible value and keeps what it read before.

#include <QByteArray>
#include <QString>

namespace prefs {

// baseFolder: the folder of the older file; saved folder references are resolved against
// it.
void readPrefsOld(const QByteArray& bytes, const QString& baseFolder);

} // namespace prefs
