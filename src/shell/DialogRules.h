#pragma once
// The rules behind the question dialogs and the error list that need no window: what the
// caption markers mean, which button gets the default and the cancel role, which button a
// command key presses, and where a new error list window goes.

#include <QRect>
#include <QString>
#include <array>

#include "shell/UserDialogs.h"

namespace DialogRules {

struct ButtonLook {
    bool visible = false;
    // The platform dialog's own caption for the button (system variant only).
    bool standardCaption = false;
    QString caption;
};
using ButtonLooks = std::array<ButtonLook, 3>;

// Captions: "" and " " are markers. The program's own dialog shows button 0 always ("OK"
// unless a text is given), hides buttons 1 and 2 for "", and gives " " the layout captions
// "Abbrechen" and " ".
ButtonLooks windowButtons(const QuestionRequest& request);
// The platform dialog: button 0 always (its standard caption for a marker), buttons 1 and 2
// hidden for "", with their standard caption for " ".
ButtonLooks systemButtons(const QuestionRequest& request);

// -1: no button has that role.
struct Roles {
    int defaultButton = -1;
    int cancelButton = -1;
};
// Own dialog: an index in 0..2 gets the role, anything else gives it to no button.
Roles windowRoles(int defaultButton, int cancelButton);
// Platform dialog: default on 0 unless 1 or 2 is asked for; cancel on 1 unless 0 or 2 is.
Roles systemRoles(int defaultButton, int cancelButton);

// The button that a key typed with the command key presses: the first in index order that is
// visible and whose key string is not empty and holds the typed character (letter case
// ignored); -1 for none.
int commandKeyButton(const std::array<QString, 3>& keys, const std::array<bool, 3>& visible,
                     QChar typed);

inline constexpr int errorListMinWidth = 350;
inline constexpr int errorListMinHeight = 161;
inline constexpr int errorListMargin = 20;

// A new error list window: at least 350 x 161 or the size remembered for this run, in the
// bottom-right corner of its screen, 20 pixels in from the right and bottom edges. With no
// screen (an empty rectangle) it keeps `current`'s position and only takes the size.
QRect errorListGeometry(const QRect& screen, const QRect& current, int rememberedWidth,
                        int rememberedHeight);

} // namespace DialogRules
