/*
 * Turns button presses into position, play and stop calls on a movie player, converts between
 * slider and volume, and builds the position text. Nothing is kept between calls: press works on
 * the player it is handed, while positionText looks the player up itself through player().
 */
#include "presentation/MovieControls.h"

#include <algorithm>
#include <cmath>

#include "presentation/cPresentation.h"
#include "shell/Constant.h"
#include "slides/MoviePlayerID.h"
#include "slides/cSMovieFolie.h"

namespace MovieControls {

MoviePlayerID* player(const cPresentation* cs) {
    if (!cs)
        return nullptr;
    PresentationOutput* out = cs->ws;
    return out ? out->theMoviePlayer() : nullptr;
}

void press(MoviePlayerID* p, Button button) {
    if (!p || !p->hasMovie())
        return;
    const double length = p->duration();
    // A negative duration counts as unknown and leaves the upper end open. In a movie of 100
    // seconds a target of 103 becomes 100 and one of -2 becomes 0; with an unknown length 103
    // stays 103.
    auto within = [length](double seconds) {
        seconds = std::max(seconds, 0.0);
        return length >= 0 ? std::min(seconds, length) : seconds;
    };
    switch (button) {
    case Button::Start:
        p->setPosition(0.0);
        break;
    case Button::Back:
        p->setPosition(within(p->position() - MoviePlayerID::buttonStep));
        break;
    case Button::Play:
        p->play();
        break;
    case Button::Pause:
        p->stop();
        break;
    case Button::Forward:
        p->setPosition(within(p->position() + MoviePlayerID::buttonStep));
        break;
    case Button::End:
        if (length >= 0)
            p->setPosition(length);
        break;
    }
}

int volumeForSlider(int slider) {
    return 255 - slider;
}

int sliderForVolume(int volume) {
    // Inverse of volumeForSlider for volumes up to 255; a larger volume is mirrored instead of
    // giving a negative slider value, so 260 gives 5.
    return std::abs(255 - volume);
}

QString positionText(const cPresentation* cs) {
    MoviePlayerID* p = player(cs);
    if (!p)
        return QStringLiteral(" - ");
    const QString pos = Constant::doubl2Zeitstr(p->position());
    const qint32 i = cs->siNr();
    const qint32 f = cs->rareNr();
    // cs is not null here, since player() found a player through it. The indexes must be checked
    // before items(i) and objects.at(f) are reached.
    if (!cs->sd || i < 0 || f < 0 || i > cs->sd->items_ubound())
        return pos;
    const auto& objects = cs->sd->items(i)->objects;
    if (f >= objects.size())
        return pos;
    const auto* movie = dynamic_cast<const cSMovieFolie*>(objects.at(f).get());
    if (!movie)
        return pos;
    return pos + QStringLiteral(" (") + movie->movieLen + QStringLiteral(")");
}

} // namespace MovieControls
