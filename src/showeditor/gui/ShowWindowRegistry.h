#pragma once
// The open show preparation windows as the rest of the program reaches them: frontmost first
// (by the program's window stack), and new ones made with `neu` or `open`. Installed by the
// wiring.

#include "show/ShowWindows.h"

class ShowWindowRegistry final : public ShowWindows {
public:
    ShowPreparationWindow* neu() override;
    ShowPreparationWindow* open() override;
    QList<ShowPreparationWindow*> frontToBack() override;

    // A new window with the show of that file (a file handed to the program); none when the file
    // could not be read.
    static ShowPreparationWindow* openFile(const QString& file);
};
