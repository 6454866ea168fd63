#pragma once
// Moving a file or folder into a trash, in the freedesktop.org layout: the item in files/,
// and in info/ a NAME.trashinfo with its former path and the date of the move:
//
//   [Trash Info]
//   Path=/home/anna/Lieder/Gro%C3%9Fer%20Gott.rare
//   DeletionDate=2026-12-14T09:30:00
//
// An item on the file system of the user's home trash ($XDG_DATA_HOME/Trash) goes there.
// An item on another file system (a USB stick, a second partition) goes into the trash of
// that volume, below its top folder $topdir: $topdir/.Trash/$uid when $topdir/.Trash is a
// real folder (no symlink) with the sticky bit, else $topdir/.Trash-$uid; there Path= is
// relative to $topdir, so the entry still fits when the volume is mounted elsewhere. Where
// the volume has no trash the user may use, a file is copied into the home trash and then
// removed. A move never falls back to deleting: the caller decides and tells the user.
//
// Qt's own trash move is not used: it picks the trash by the mount table and, where that
// cannot be read, puts it into the file system's root or the working folder. The volume and
// its top folder are found from the device numbers of the item's folder and its parents.

#include <QString>
#include <QtGlobal>
#include <functional>

namespace Trash {

// The trash folder the item now lies in; empty (nothing changed) when no trash could take it.
QString moveToTrash(const QString& path);

// The trash folder of the user: $XDG_DATA_HOME/Trash.
QString folder();

// The file system an existing path lies on (its device number) and that file system's top
// folder (its mount point).
struct Volume {
    quint64 device = 0;
    QString topdir;
};
Volume volumeOf(const QString& existingPath);

// For tests on one file system: while it lives, volumeOf answers from `probe`.
class ScopedVolumeProbe {
public:
    explicit ScopedVolumeProbe(std::function<Volume(const QString&)> probe);
    ~ScopedVolumeProbe();
    ScopedVolumeProbe(const ScopedVolumeProbe&) = delete;
    ScopedVolumeProbe& operator=(const ScopedVolumeProbe&) = delete;

private:
    std::function<Volume(const QString&)> previous_;
};

} // namespace Trash
