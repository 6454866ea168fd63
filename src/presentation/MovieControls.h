#pragma once
// The control window's movie page without the window: its six buttons, the volume slider and
// the position text act on the output window's movie player, looked up afresh on every event
// through the presentation (none without a presentation, an output window or a player). The
// page keeps no movie state of its own.
//
// Positions stay within the movie: a step back near the start leaves it at 0, a step forward
// or "Ende" near the end at the movie's length (while the length is not known, forward steps
// and "Ende" do not bound it). The slider shows the volume upside down: slider 0 is 255, the
// loudest.

#include <QString>

class MoviePlayerID;
class cPresentation;

namespace MovieControls {

enum class Button { Start, Back, Play, Pause, Forward, End };

// The output window's player; null without presentation, output window or player.
MoviePlayerID* player(const cPresentation* cs);

// A button's effect; nothing without a player or while it holds no movie.
void press(MoviePlayerID* player, Button button);

// The player's volume for a slider value, and the slider value for a volume.
int volumeForSlider(int slider);
int sliderForVolume(int volume);

// The text of the position display: " - " without a player; else the position as a time text,
// followed by the length of the movie object on the current step in parentheses, alone when
// that step holds no movie object (the empty step after it, or an object of another kind).
QString positionText(const cPresentation* cs);

} // namespace MovieControls
