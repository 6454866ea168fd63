#pragma once
// What a decoder process gives up before it reads a byte of its movie. A movie file may be made
// to take over the demuxer or decoder that reads it; what it then holds is this process, which
// can open no file beyond what GStreamer and the sound output read, write none, reach no
// network, start no program, signal no process outside it and take no more memory than a movie
// may.
//
//   - The kernel's Landlock: files and folders only read, and only GStreamer's plug-ins, the
//     libraries, GStreamer's registry and what the sound output reads (ALSA's and the sound
//     server's configuration; the sound devices, which it also writes); no TCP socket bound or
//     connected; no abstract socket outside it (the X server's, the session bus's) and no
//     signal to a process outside it, where the kernel's Landlock has these.
//   - A seccomp filter (libseccomp): sockets of the local kind only (the sound server's),
//     no program started, no process traced or read, no new process (threads only), none of
//     the system's own calls (modules, mounts, namespaces, keys, BPF).
//   - The memory limits of its data and its address space.
// Where the kernel has no Landlock, the filter and the limits still hold.

#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace DecoderSandbox {

// Ends with the program (its parent; the process ends at once where that has gone already) and
// closes every descriptor but the standard ones and `keep`.
void detach(int keep, pid_t parent);
// The limits of its data and its address space, in bytes; false where the kernel refused.
bool limitMemory(qint64 dataBytes, qint64 addressBytes);

struct Confinement {
    // The Landlock version that confines the process; 0 for none.
    int landlock = 0;
    bool seccomp = false;
    // What could not be given up, for the log.
    QStringList notes;
};

// What the process may read: files and folders (with what lies below them), and the sound
// devices it may also write. Folders and files that do not exist are passed over.
struct Allowed {
    QStringList readable;
    QStringList devices;
};

// The folders and files GStreamer, its plug-ins and the sound output read, as this machine has
// them: the library folders, the plug-ins' folders of the loaded registry, `registry`, and the
// sound output's configuration of the user `home` and `configHome` ($XDG_CONFIG_HOME).
Allowed allowedFor(const QStringList& pluginFolders, const QString& registry, const QString& home,
                   const QString& configHome);

// Gives up everything else, for this process and every thread it starts from here on (threads
// running already keep the filter but not Landlock: it is called while there are none).
Confinement confine(const Allowed& allowed);

} // namespace DecoderSandbox
