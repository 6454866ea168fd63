#pragma once
// "Lied aus der CCLI SongSelect-Datenbank": a SongSelect text file chosen by the user becomes
// a new, unsaved song in a new song editor, with its strophes and its display order.

#include <QString>

class winRareEdit;

namespace CCLIImportAction {

// `App.importierenCCLI()`: asks for the file and imports it; nothing on Cancel.
void importierenCCLI();
// `App.importierenCCLI(file)`: the editor that shows the imported song, or none when the file
// could not be read.
winRareEdit* importierenCCLI(const QString& path);

} // namespace CCLIImportAction
