#pragma once
// The song editors that the import windows fill: a new editor started for a pasted song, and
// the hand-over calls over an editor's controls, and the song editor's title dialog lent to the
// import window.

#include "exchange/ImportSingleHandover.h"
#include "exchange/gui/winImportSingle.h"

class SongEditorImports final : public ImportSingleEditors {
public:
    QObject* startEditor() override;
    std::unique_ptr<ImportSingleEditor> editorFor(QObject* editor) override;
};

// Each import window gets the title dialog of its own; a confirmed add appends, a confirmed
// edit replaces, whatever another window's dialog does meanwhile.
class SongEditorTitleDialogs final : public ImportTitleDialog {
public:
    void open(QWidget* window, const Request& request,
              std::function<void(const QString&)> accepted) override;
};
