#pragma once
// The item settings pane's popup for whole-number settings (line thickness, corner radius):
// the model stores the number, and selValue selects the row that stands for it, also when the
// number is none of the rows (EditPrefsLayout::selValueRow).

#include "widgets/lxPopUpMenu.h"

class cSelIntPopupMenu : public lxPopUpMenu {
    Q_OBJECT
public:
    using lxPopUpMenu::lxPopUpMenu;

    // Selects the row for the value and raises Change like a choice of the user; no rows: no
    // row is selected.
    void selValue(qint32 value);
};
