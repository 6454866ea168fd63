#include "movie/MovieLog.h"

Q_LOGGING_CATEGORY(lcMovie, "chor.movie")
