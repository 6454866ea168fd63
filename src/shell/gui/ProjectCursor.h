#pragma once
// The empty mouse cursor: the output window sets it on the application to hide the pointer.

#include <QCursor>

// The same cursor object for the whole run.
QCursor& leerCurs();
