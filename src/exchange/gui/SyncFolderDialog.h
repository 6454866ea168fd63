#pragma once
// The folder dialog of a synchronisation: Qt's own folder chooser (the same on every desktop)
// with the given title and action button caption.

#include <QFileDialog>

#include "exchange/sync/SyncRun.h"

class SyncFolderDialog final : public SyncFolderChooser {
public:
    QString chooseFolder(const QString& actionCaption, const QString& title) override;

    // Where the dialog starts: the folder that holds the library folder, else the documents
    // folder; never the folder the program was started in.
    static QString startFolder();
    // The dialog as chooseFolder shows it, for a look at its set-up.
    static void setUp(QFileDialog& dialog, const QString& actionCaption, const QString& title);
};
