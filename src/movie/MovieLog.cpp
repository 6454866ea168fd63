/*
 * Defines two logging categories; the output one starts at warnings.
 */
#include "movie/MovieLog.h"

Q_LOGGING_CATEGORY(lcMovie, "chor.movie")
Q_LOGGING_CATEGORY(lcMovieOutput, "chor.movie.output", QtWarningMsg)
