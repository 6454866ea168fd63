#pragma once
// The song editors that the import windows fill: a new editor started for a pasted song, and
// the hand-over calls over an editor's controls, and the song editor's title dialog lent to the
// import window; the editors of the import wizard.

#include "exchange/ImportSingleHandover.h"
#include "exchange/ImportWizardHooks.h"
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

class SongEditorWizardImports final : public ImportWizardEditors {
public:
    QObject* newEditor(ImportWizardHooks* importer) override;
    QObject* importEditor(ImportWizardHooks* importer, const QString& title,
                          std::shared_ptr<cFolie> song) override;
    bool schliessenUndSichern(QObject* editor) override;
    void unlink(QObject* editor) override;
};
