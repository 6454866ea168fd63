#pragma once
#include <QLoggingCategory>

// Movies and linked files of the slide objects.
Q_DECLARE_LOGGING_CATEGORY(lcSlidesMedia)
