#pragma once
// A folder on a second drive, for the trash tests, in two forms:
// - MountedDrive: a real tmpfs mounted on a temporary folder. Mounting needs root (or the
//   right to mount); where it is refused, `mounted` is false and `why` says so.
// - PretendedDrive: a temporary folder that the trash's volume probe places on a device of
//   its own, with the folder as the drive's top. It lies on the home folder's file system in
//   truth, so it exercises the choice of the trash wherever mounting is refused.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Trash.h"

namespace TestSupport {

// Why this user cannot keep a trash on the drive below `top`, empty when it can: a drive's
// trash is used only in a folder the user owns, and some file systems (shared folders of a
// virtual machine, mapped user ids) give new folders another owner.
inline QString whyNoOwnFolderOn(const QString& top) {
    const QString probe = top + QStringLiteral("/.owner-probe");
    struct stat st {};
    const bool made = ::mkdir(QFile::encodeName(probe).constData(), 0700) == 0;
    const bool owned =
        made && ::lstat(QFile::encodeName(probe).constData(), &st) == 0 && st.st_uid == ::getuid();
    const QString why = !made ? QStringLiteral("cannot make a folder on the drive (") +
                                    QString::fromLocal8Bit(std::strerror(errno)) + u')'
                        : !owned ? QStringLiteral("a folder made on the drive belongs to user ") +
                                       QString::number(st.st_uid) +
                                       QStringLiteral(", not to this user: no trash of ours there")
                                 : QString();
    if (made)
        ::rmdir(QFile::encodeName(probe).constData());
    return why;
}

// The trash a volume gives this user when it has no shared one.
inline QString ownVolumeTrash(const QString& top) {
    return top + QStringLiteral("/.Trash-") + QString::number(::getuid());
}

class MountedDrive {
public:
    MountedDrive() {
        top = QFileInfo(dir_.path()).canonicalFilePath();
        mounted = ::mount("tmpfs", QFile::encodeName(top).constData(), "tmpfs", 0,
                          "size=8m,mode=0755") == 0;
        if (!mounted)
            why = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~MountedDrive() {
        if (mounted)
            ::umount2(QFile::encodeName(top).constData(), MNT_DETACH);
    }
    MountedDrive(const MountedDrive&) = delete;
    MountedDrive& operator=(const MountedDrive&) = delete;

    QString top;
    bool mounted = false;
    QString why;

private:
    QTemporaryDir dir_;
};

class PretendedDrive {
    QTemporaryDir dir_; // first: the top is taken from it

public:
    PretendedDrive()
        : top(QFileInfo(dir_.path()).canonicalFilePath()), probe_([this](const QString& path) {
              if (path == top || path.startsWith(top + u'/'))
                  return Trash::Volume{2, top};
              return Trash::Volume{1, QStringLiteral("/")};
          }) {}

    const QString top;

private:
    Trash::ScopedVolumeProbe probe_;
};

} // namespace TestSupport
