#pragma once
// The save-as file chooser that export commands show: a prompt, a title and a proposed file
// name, modal over a window. It answers with the chosen absolute path, empty when the user
// cancelled. The gui installs the real chooser; with none installed every request counts as
// cancelled, so model code never blocks, and tests install a fake that answers as told.

#include <QString>

class QObject;

struct SaveAsRequest {
    QString PromptText;
    QString Title;
    QString SuggestedFileName;
    QObject* parent = nullptr; // the window the chooser is modal within; may be null
    // Without a dot ("chsw"); the chooser appends it to a name without it before it asks
    // about an existing file. Empty: names stay as typed.
    QString DefaultSuffix;
};

class SaveAsDialog {
public:
    virtual ~SaveAsDialog();
    virtual QString ShowModalWithin(const SaveAsRequest& request) = 0;

    static SaveAsDialog& current();
    // Not owned. Passing nullptr restores the cancelling default.
    static void install(SaveAsDialog* dialog);
};
