#pragma once
// The movie code's log: what a movie file was refused for, what its decoders said, and how long
// the steps around a movie took.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMovie)
// Every piece of a movie on its way to the sinks, off unless the logging rules ask for it
// ("chor.movie.output.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcMovieOutput)
