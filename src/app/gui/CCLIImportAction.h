#pragma once
// "Lied aus der CCLI SongSelect-Datenbank": a SongSelect text file chosen by the user becomes
// a new, unsaved song in a new song editor, with its strophes and its display order.

#include <QString>
#include <functional>

class QWidget;
class winRareEdit;

namespace CCLIImportAction {

// The open dialog for a file of any type; empty when cancelled. Tests put their own.
using FilePicker = std::function<QString(QWidget* parent)>;
void setFilePicker(FilePicker picker);

// `App.importierenCCLI()`: asks for the file and imports it; nothing on Cancel.
void importierenCCLI();
// `App.importierenCCLI(file)`: the editor that shows the imported song, or none when the file
// could not be read.
winRareEdit* importierenCCLI(const QString& path);

} // namespace CCLIImportAction
