#pragma once
// What the model needs of the user interface: the error list, plain message boxes, notes and
// the question dialogs. A seam (platform/Seam.h): the wiring installs the real windows; tests
// install a recording fake. The fallback sends reports to the log and gives every question its
// default button, so model code run without a window never blocks.

#include <QString>

#include "platform/Seam.h"

class QObject;

// One question with up to three buttons; numbered 0, 1 and 2 in both variants.
struct QuestionRequest {
    QString caption0, caption1, caption2; // "" hides a button, " " asks for the standard caption
    QString question;
    QString explanation;
    int icon = 0; // 0 note, 1 caution, 2 stop
    bool beep = false;
    int defaultButton = 0;
    int cancelButton = 1;
    // Set for the window variant: the program's own dialog, modal within this window.
    QObject* parent = nullptr;
    bool withinWindow = false;
    QString keys0, keys1, keys2; // command keys of the buttons (window variant)
};

class UserDialogs : public Seam<UserDialogs> {
public:
    virtual ~UserDialogs();

    virtual void reportError(const QString& message, const QString& detail) = 0;
    virtual void messageBox(const QString& text) = 0;
    virtual void note(const QString& text, QObject* parent) = 0;
    // Returns the index of the pressed button.
    virtual int ask(const QuestionRequest& request) = 0;

    static UserDialogs& fallback();
};

// The application's question forms, usable from model code.
// System variant: the platform's message dialog, attached to no window.
int defaultDialog(const QString& caption0, const QString& caption1, const QString& caption2,
                  const QString& question, const QString& explanation, int icon, bool beep,
                  int defaultButton, int cancelButton);
// Window variant: the program's own question dialog, modal within the parent window.
int defaultDialog(const QString& caption0, const QString& caption1, const QString& caption2,
                  const QString& question, const QString& explanation, int icon, bool beep,
                  int defaultButton, int cancelButton, QObject* parent, const QString& keys0,
                  const QString& keys1, const QString& keys2);
// The editors' question before a row is removed: "Abbrechen" (default) or "Löschen", with
// "Dieses kann nicht wiederrufen werden!"; within `parent` when one is given. True for
// "Löschen".
bool askRemoval(const QString& question, int icon, QObject* parent = nullptr);
