#pragma once
// The song editors that the import windows fill: a new editor started for a pasted song, and
// the hand-over calls over an editor's controls.

#include "exchange/ImportSingleHandover.h"

class SongEditorImports final : public ImportSingleEditors {
public:
    QObject* startEditor() override;
    std::unique_ptr<ImportSingleEditor> editorFor(QObject* editor) override;
};
