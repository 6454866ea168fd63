#pragma once
// What a song editor opened by the import wizard `winImport` needs of it: its buttons for a new
// song and for the next file, which the editor disables while its song is open and enables
// again, and the notice that the editor closed. The wizard sets itself as the editor's
// `importer` before calling `newRare`; tests fake it.

class QObject;

class ImportWizardHooks {
public:
    virtual ~ImportWizardHooks();
    // `pbNeueFolie.enabled`.
    virtual void setNeueFolieEnabled(bool enabled) = 0;
    // `pbNextFile.enabled`.
    virtual void setNextFileEnabled(bool enabled) = 0;
    // `editWinClosed`: the editor is closing.
    virtual void editWinClosed(QObject* editor) = 0;
};
