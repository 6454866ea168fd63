/*
 * Empties and hides a visible player; a hidden one keeps its state, callbacks included.
 */
#include "slides/MoviePlayerID.h"

MoviePlayerID::~MoviePlayerID() = default;

void MoviePlayerID::cleanup() {
    if (!isVisible())
        return;
    stop();
    movieID = 0;
    lengthKnown = nullptr;
    cannotPlay = nullptr;
    setMovie(QString());
    setVisible(false);
}
