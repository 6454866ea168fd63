/*
 * Defines the logging category, whose name is what logging filter rules match.
 */
#include "slides/SlidesMediaLog.h"

Q_LOGGING_CATEGORY(lcSlidesMedia, "chor.slides.media")
