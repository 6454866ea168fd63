#pragma once
// Log category of the folder synchronisation.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSync)
