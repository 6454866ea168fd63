#pragma once
// Opening the file of a linked-file object. A show file names any file it likes, so a file
// that can run code (an executable, a script, a desktop entry) is opened only after the user
// agreed to the question naming its resolved path. The opener then gets the resolved path.

#include <QString>

namespace LinkedFileLaunch {

// Whether opening the file may run code: a regular file with an execute bit, a file that
// starts with "#!", or a file whose extension names a script, program or desktop entry.
// Symbolic links are followed first. Folders never count.
bool mayRunCode(const QString& path);

// Asks when mayRunCode, then hands the resolved path to the installed opener. True when the
// opener took the file. A missing file is not opened.
bool open(const QString& path);

// The same on the next turn of the event loop: callers in the middle of a draw must not wait
// for a question or the desktop.
void openLater(const QString& path);

} // namespace LinkedFileLaunch
