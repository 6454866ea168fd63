#pragma once
// What the show's file operations need of the show preparation window (winSVorb): its title
// (the suggested file name; set to the written file's name), the window the save dialog is
// modal within, and its one-shot timer that shows the tips for a new show. The window
// implements it; tests use a recording fake.

#include <QString>

class QObject;

class ShowPreparationWindow {
public:
    virtual ~ShowPreparationWindow() = default;
    virtual QString Title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    // The window the save dialog is shown within; may be null.
    virtual QObject* sheetParent() = 0;
    // Starts the timer tiOpen once (mode single).
    virtual void startOpenTimer() = 0;
};
