/*
 * Defines the category lcSync, whose messages can be filtered as "chor.sync".
 */
#include "exchange/sync/SyncLog.h"

Q_LOGGING_CATEGORY(lcSync, "chor.sync")
