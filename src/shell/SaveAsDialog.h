#pragma once
// The save-as file chooser that export commands show: a prompt, a title and a proposed file
// name, modal over a window. It answers with the chosen absolute path, empty when the user
// cancelled. A seam (platform/Seam.h): the wiring installs the real chooser, tests a
// fake that answers as told; the fallback logs the request and counts it as cancelled, so model
// code never blocks.

#include <QString>

#include "platform/Seam.h"

class QObject;

struct SaveAsRequest {
    QString PromptText;
    QString Title;
    QString SuggestedFileName;
    QObject* parent = nullptr; // the window the chooser is modal within; may be null
    // Without a dot ("chsw"); the chooser appends it to a name without it before it asks
    // about an existing file. Empty: names stay as typed.
    QString DefaultSuffix = {};
    // The type filters offered, the expected type first ("Chorallumiant Show (*.chsw);;Alle
    // Dateien (*)"); empty: every file.
    QString Filter = {};
};

class SaveAsDialog : public Seam<SaveAsDialog> {
public:
    virtual ~SaveAsDialog();
    virtual QString ShowModalWithin(const SaveAsRequest& request) = 0;

    static SaveAsDialog& fallback();
};
