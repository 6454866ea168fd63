#pragma once
// The preferences' log category.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrefs)
