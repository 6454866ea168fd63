#pragma once
// Opening the file of a linked-file object. A show file names any file it likes, so a file
// that can run code (an executable, a script, a desktop entry) is opened only after the user
// agreed to the question naming its resolved path; so is any file outside the folder of the
// show that named it (a show received by mail must not put "../../.ssh/id_rsa" on the
// projector unasked). The opener then gets the resolved path.

#include <QString>

namespace LinkedFileLaunch {

// Whether opening the file may run code: anything whose content type (by content and name) is
// not a document, presentation, picture, audio, video or plain text type, a file with an
// execute bit, one that starts with "#!", one that is no regular file, and one whose
// extension names a script, program, package or desktop entry (Windows scripts read as plain
// text here, so their extensions are listed). Symbolic links are followed first; the link's
// own name counts too. Folders never count.
bool mayRunCode(const QString& path);

enum Outcome {
    Opened,
    // The user declined the question: nothing to report.
    Declined,
    // The file is missing or the opener did not take it.
    NotOpened,
};

// Whether `path` (symbolic links followed) lies outside `folder` and its sub-folders. An empty
// folder stands for one that is not known: everything lies outside it.
bool outsideFolder(const QString& path, const QString& folder);

// Asks when mayRunCode or the file lies outside `showFolder` (the folder of the show or
// template file that named it, the file's own folder for a file the user chose; empty when
// not known), then hands the resolved path to the installed opener. A missing file is not
// opened.
Outcome tryOpen(const QString& path, const QString& showFolder = QString());
// The same; true when the opener took the file.
bool open(const QString& path, const QString& showFolder = QString());

// The same on the next turn of the event loop: callers in the middle of a draw must not wait
// for a question or the desktop.
void openLater(const QString& path, const QString& showFolder = QString());

} // namespace LinkedFileLaunch
