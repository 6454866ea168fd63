#pragma once
// Moving a file or folder into the user's trash ($XDG_DATA_HOME/Trash, the freedesktop.org
// layout: the item in files/, a .trashinfo with its old path and the date in info/). Qt's
// own trash move picks the trash by the mount table and, where that cannot be read, puts
// it into the file system's root or the working folder; this one only ever uses the home
// trash and fails instead.

#include <QString>

namespace Trash {

// True when the item now lies in the trash. False (nothing changed) when the trash cannot
// be made or the item lies on another file system than the trash.
bool moveToTrash(const QString& path);

// The trash folder of the user: $XDG_DATA_HOME/Trash.
QString folder();

} // namespace Trash
