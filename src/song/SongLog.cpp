/*
 * Defines the logging category under which cFolie::open logs its warnings.
 */
#include "song/SongLog.h"

Q_LOGGING_CATEGORY(lcSong, "chor.song")
