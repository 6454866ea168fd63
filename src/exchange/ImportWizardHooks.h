#pragma once
// The two directions between the import wizard `winImport` and the song editors it opens.
//
// ImportWizardHooks: what a song editor opened by the wizard needs of it: its buttons for a new
// song and for the next file, which the editor disables while its song is open and enables
// again, and the notice that the editor closed. The wizard sets itself as the editor's
// `importer` before the editor starts its song, and sets it to none when the wizard closes.
//
// ImportWizardEditors: the song editors the wizard opens, which belong to the song editor's
// folder above the wizard; the wiring installs them.

#include <QString>
#include <memory>

#include "platform/Seam.h"

class QObject;
class cFolie;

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

// A seam (platform/Seam.h): the fallback opens no editor.
class ImportWizardEditors : public Seam<ImportWizardEditors> {
public:
    virtual ~ImportWizardEditors();
    // A new song editor whose `importer` is `importer`, started with a new empty song
    // (`newRare` with the main window) and shown; none without editors.
    virtual QObject* newEditor(ImportWizardHooks* importer) = 0;
    // A new song editor whose `importer` is `importer` and `importtitle` `title`, given the
    // song with `importRare(main, song, false)` and shown; none without editors.
    virtual QObject* importEditor(ImportWizardHooks* importer, const QString& title,
                                  std::shared_ptr<cFolie> song) = 0;
    // `schliessenUndSichern(false)`: saves and then closes the editor; true when the song was
    // not saved.
    virtual bool schliessenUndSichern(QObject* editor) = 0;
    // The editor's `importer` becomes none.
    virtual void unlink(QObject* editor) = 0;

    static ImportWizardEditors& fallback();
};
