/*
 * Defines the logging category that display code writes its warnings to.
 */
#include "display/DisplayLog.h"

Q_LOGGING_CATEGORY(lcDisplay, "chor.display")
