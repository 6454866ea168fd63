/*
 * Reads a song text file, lets a new editor import the song, and then merges the file's sections
 * with the strophes the editor now holds to add the missing strophes and the display order.
 */
#include "app/gui/CCLIImportAction.h"

#include "exchange/CCLIImport.h"
#include "mainwindow/gui/MainWindow.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "song/cStrophe.h"
#include "songeditor/gui/winRareEdit.h"

namespace CCLIImportAction {

void importierenCCLI() {
    const QString path = FileChooser::current().openFile({.filter = FileTypes::ccliFilter()});
    if (!path.isEmpty())
        importierenCCLI(path);
}

winRareEdit* importierenCCLI(const QString& path) {
    // Parsing comes before the editor is made, so an unreadable file leaves no empty window
    // behind.
    const std::optional<CCLIImport::Parsed> parsed = CCLIImport::readFile(path);
    if (!parsed)
        return nullptr;
    auto* editor = new winRareEdit;
    editor->show();
    editor->importtitle = parsed->importtitle;
    editor->importRare(MainWindow::main(), parsed->song, true);
    // Read only after importRare, which decides what strophes the editor's song has. The two lists
    // run in step: texts[i] and keys[i] belong to the same strophe.
    QStringList texts;
    QStringList keys;
    for (const cStrophePtr& s : editor->rare->strophen) {
        texts.append(s->text);
        keys.append(s->key);
    }
    const CCLIImport::Strophes strophes = CCLIImport::mergeSections(parsed->sections, texts, keys);
    QList<std::pair<QString, QString>> appended;
    appended.reserve(strophes.appended.size());
    for (const CCLIImport::Section& s : strophes.appended)
        appended.append({s.text, s.key});
    editor->appendStrophen(appended);
    editor->appendOrderRows(strophes.order);
    return editor;
}

} // namespace CCLIImportAction
