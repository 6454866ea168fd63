#pragma once
// The movie code's log: what a movie file was refused for, what its decoders said, and how long
// the steps around a movie took.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMovie)
