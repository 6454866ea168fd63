/*
 * Takes rights away from the calling process in steps, each of which reports whether it took hold.
 * Descriptors and the tie to the parent come first, then the resource limits, then the fence of
 * Landlock and seccomp. The list of paths is gathered by a function of its own, and confine()
 * turns it into Landlock rules before it loads the system call filter. No state is kept here:
 * results travel in the returned values and in a list of notes that the two fence builders append
 * to. What the fence takes away cannot be had back, so whatever needs more must be done before
 * confine().
 */
#include "movie/decoder/DecoderSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Landlock's later rights, for kernel headers older than the kernel they run on.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif
#ifndef LANDLOCK_ACCESS_FS_IOCTL_DEV
#define LANDLOCK_ACCESS_FS_IOCTL_DEV (1ULL << 15)
#endif
#ifndef LANDLOCK_ACCESS_NET_BIND_TCP
#define LANDLOCK_ACCESS_NET_BIND_TCP (1ULL << 0)
#define LANDLOCK_ACCESS_NET_CONNECT_TCP (1ULL << 1)
#endif
#ifndef LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET
#define LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET (1ULL << 0)
#define LANDLOCK_SCOPE_SIGNAL (1ULL << 1)
#endif

namespace {

// The ruleset's attributes as the newest kernels take them; an older one is given the part it
// knows.
struct RulesetAttributes {
    // The fields stand in the kernel's order, so the first 8, 16 or 24 bytes form a complete older
    // structure. A right named here is refused wherever no rule grants it.
    quint64 handledFs;
    quint64 handledNet;
    quint64 scoped;
};

// Laid out as the kernel's landlock_path_beneath_attr: eight bytes of rights and four of
// descriptor, 12 in all, which is why it is packed.
struct PathBeneath {
    quint64 allowed;
    qint32 parent;
} __attribute__((packed));

// With the version flag the call makes no ruleset and returns the highest version supported. An
// error, from a kernel built without Landlock or started with it off, becomes 0.
int landlockVersion() {
    const long version =
        syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : int(version);
}

// The file rights a ruleset of this version may name. The kernel refuses a whole ruleset that
// names a right it does not know, so later rights are added by version: version 3 gets REFER and
// TRUNCATE but not IOCTL_DEV. Rights listed here that no rule grants, such as making or removing
// files, are thereby denied everywhere.
quint64 handledFs(int version) {
    quint64 rights =
        LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE |
        LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR |
        LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
        LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
        LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (version >= 2)
        rights |= LANDLOCK_ACCESS_FS_REFER;
    if (version >= 3)
        rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    if (version >= 5)
        rights |= LANDLOCK_ACCESS_FS_IOCTL_DEV;
    return rights;
}

// Allows `rights` below `path` (a folder) or on it (a file: only the rights a file has).
bool allowPath(int ruleset, const QString& path, quint64 rights, quint64 handled) {
    // O_PATH gives a handle on the place alone, without opening the file for reading. A path that
    // cannot be opened gets no rule, and the remaining paths are still handled.
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel refuses a rule that gives folder rights to a plain file. For /etc/machine-id,
    // READ_FILE and READ_DIR are cut down to READ_FILE; without this the rule would fail and the
    // file stay unreadable.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode))
        rights &= LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE |
                  LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_TRUNCATE |
                  LANDLOCK_ACCESS_FS_IOCTL_DEV;
    // A rule may only grant what the ruleset handles. On version 4 the devices' IOCTL_DEV falls
    // out here, since a rule naming it would be refused.
    PathBeneath rule{rights & handled, fd};
    const bool added =
        syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    ::close(fd);
    return added;
}

// Landlock over the file system, TCP and, where the kernel has it, abstract sockets and
// signals; the version it holds to, 0 where it could not.
int restrictByLandlock(const DecoderSandbox::Allowed& allowed, QStringList& notes) {
    const int version = landlockVersion();
    if (version <= 0) {
        notes << QStringLiteral("the kernel has no Landlock: files and TCP are not fenced in");
        return 0;
    }
    // The size passed on grows with the version: 8 bytes up to version 3, 16 for versions 4 and 5,
    // 24 from version 6. Fields beyond that size stay 0.
    RulesetAttributes attributes{handledFs(version), 0, 0};
    std::size_t size = sizeof(quint64);
    if (version >= 4) {
        attributes.handledNet = LANDLOCK_ACCESS_NET_BIND_TCP | LANDLOCK_ACCESS_NET_CONNECT_TCP;
        size = 2 * sizeof(quint64);
    } else {
        notes << QStringLiteral("the kernel's Landlock has no rule for TCP (version %1)")
                     .arg(version);
    }
    if (version >= 6) {
        attributes.scoped = LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET | LANDLOCK_SCOPE_SIGNAL;
        size = sizeof(RulesetAttributes);
    }
    const int ruleset = int(syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
    if (ruleset < 0) {
        notes << QStringLiteral("Landlock refused the rules: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return 0;
    }
    const quint64 read = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
    // The result of a single rule is not looked at: a path that gets none simply stays closed,
    // which errs towards less access.
    for (const QString& path : allowed.readable)
        allowPath(ruleset, path, read, attributes.handledFs);
    const quint64 device = read | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_IOCTL_DEV;
    for (const QString& path : allowed.devices)
        allowPath(ruleset, path, device, attributes.handledFs);
    // From here on the rules bind the calling thread and those it starts later. The kernel demands
    // no_new_privs of an unprivileged caller, which confine() sets beforehand. The ruleset's
    // descriptor is not needed once this has returned.
    const bool restricted = syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    if (!restricted) {
        notes << QStringLiteral("Landlock could not restrict the process: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return 0;
    }
    return version;
}

// Everything is allowed but the calls named below, which fail with an error number instead of
// ending the process, so that a library meeting a refusal can carry on. `ok` runs through all the
// steps: after the first failure no further rule is added and nothing is loaded, so a filter is
// never in force with some of its rules missing.
bool restrictBySeccomp(QStringList& notes) {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter) {
        notes << QStringLiteral("no seccomp filter could be made");
        return false;
    }
    // Loading puts the filter on all threads of the process, not just the calling one.
    bool ok = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    // The kernel would otherwise turn on its store-bypass mitigation for the decoder, which costs
    // every decoding thread its speed: that guards a process's secrets from code it runs itself,
    // and a decoder holds none but the movie and its pictures.
    ok = ok && seccomp_attr_set(filter, SCMP_FLTATR_CTL_SSB, 1) == 0;
    const auto deny = [&](int call, int error) {
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(error), call, 0) == 0;
    };
    // No program started, no other process read or steered.
    for (int call :
         {SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(ptrace), SCMP_SYS(process_vm_readv),
          SCMP_SYS(process_vm_writev), SCMP_SYS(pidfd_getfd), SCMP_SYS(kcmp)})
        deny(call, EPERM);
    // Threads, but no process of its own.
    for (int call : {SCMP_SYS(fork), SCMP_SYS(vfork)})
        deny(call, EPERM);
    // Refuses clone where the CLONE_THREAD bit, masked out of the first argument, is 0.
    // pthread_create sets that bit and passes; a fork made through clone leaves it clear and gets
    // EPERM.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                                SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)) == 0;
    // clone3 takes its flags in memory a filter cannot read: the C library falls back to clone.
    deny(SCMP_SYS(clone3), ENOSYS);
    // Only local sockets: the sound server's.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EACCES), SCMP_SYS(socket), 1,
                                SCMP_A0(SCMP_CMP_NE, AF_UNIX)) == 0;
    // Nothing of the system's own.
    for (int call : {SCMP_SYS(mount),
                     SCMP_SYS(umount2),
                     SCMP_SYS(pivot_root),
                     SCMP_SYS(chroot),
                     SCMP_SYS(unshare),
                     SCMP_SYS(setns),
                     SCMP_SYS(init_module),
                     SCMP_SYS(finit_module),
                     SCMP_SYS(delete_module),
                     SCMP_SYS(kexec_load),
                     SCMP_SYS(kexec_file_load),
                     SCMP_SYS(bpf),
                     SCMP_SYS(perf_event_open),
                     SCMP_SYS(userfaultfd),
                     SCMP_SYS(keyctl),
                     SCMP_SYS(add_key),
                     SCMP_SYS(request_key),
                     SCMP_SYS(acct),
                     SCMP_SYS(swapon),
                     SCMP_SYS(swapoff),
                     SCMP_SYS(reboot),
                     SCMP_SYS(iopl),
                     SCMP_SYS(ioperm),
                     SCMP_SYS(quotactl),
                     SCMP_SYS(open_by_handle_at),
                     SCMP_SYS(name_to_handle_at),
                     SCMP_SYS(personality),
                     SCMP_SYS(fanotify_init),
                     SCMP_SYS(io_uring_setup)})
        deny(call, EPERM);
    // The kernel takes its own copy of the filter on loading, so the library's context is released
    // whether or not that worked.
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    if (!ok)
        notes << QStringLiteral("the seccomp filter could not be loaded");
    return ok;
}

// Keeps the list free of empty, missing and repeated paths. A link whose target is gone counts as
// missing.
void addIfThere(QStringList& list, const QString& path) {
    if (!path.isEmpty() && QFileInfo::exists(path) && !list.contains(path))
        list << path;
}

} // namespace

namespace DecoderSandbox {

// `keep` must be 3 or more, so that the standard descriptors are not touched. With 3 the first
// loop closes nothing and close_range takes 4 and up; with 5 the loop closes 3 and 4 first. Where
// the kernel lacks close_range, descriptors are closed one at a time up to the process's limit.
void detach(int keep, pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Gone already before the line above: nobody is left to end it.
    if (::getppid() != parent)
        _exit(0);
    for (int fd = 3; fd < keep; ++fd)
        ::close(fd);
    if (syscall(SYS_close_range, unsigned(keep + 1), ~0U, 0) != 0) {
        const long most = sysconf(_SC_OPEN_MAX);
        for (long fd = keep + 1; fd < most; ++fd)
            ::close(int(fd));
    }
}

// Soft and hard limits are set alike, so an unprivileged process cannot raise them again. The
// calls stop at the first refusal: false may mean that the earlier limits hold already. A core
// limit of 0 keeps a crash from writing the process's memory to disk.
bool limitMemory(qint64 dataBytes, qint64 addressBytes) {
    const rlimit data{rlim_t(dataBytes), rlim_t(dataBytes)};
    const rlimit address{rlim_t(addressBytes), rlim_t(addressBytes)};
    const rlimit core{0, 0};
    return ::setrlimit(RLIMIT_DATA, &data) == 0 && ::setrlimit(RLIMIT_AS, &address) == 0 &&
           ::setrlimit(RLIMIT_CORE, &core) == 0;
}

Allowed allowedFor(const QStringList& pluginFolders, const QString& registry, const QString& home,
                   const QString& configHome) {
    Allowed allowed;
    for (const QString& libraries :
         {QStringLiteral("/usr/lib"), QStringLiteral("/lib"), QStringLiteral("/usr/lib64"),
          QStringLiteral("/lib64"), QStringLiteral("/usr/local/lib"),
          QStringLiteral("/etc/ld.so.cache")})
        addIfThere(allowed.readable, libraries);
    for (const QString& folder : pluginFolders)
        addIfThere(allowed.readable, folder);
    addIfThere(allowed.readable, registry);
    // The sound output: ALSA's configuration and the sound server's client configuration and
    // key, which it reads on connecting.
    for (const QString& sound :
         {QStringLiteral("/usr/share/alsa"), QStringLiteral("/etc/alsa"),
          QStringLiteral("/etc/asound.conf"), QStringLiteral("/etc/pulse"),
          QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")})
        addIfThere(allowed.readable, sound);
    // An empty home would make QDir name the working directory, and a file of that name there
    // would be let in instead.
    if (!home.isEmpty()) {
        addIfThere(allowed.readable, QDir(home).filePath(QStringLiteral(".asoundrc")));
        addIfThere(allowed.readable, QDir(home).filePath(QStringLiteral(".pulse-cookie")));
    }
    if (!configHome.isEmpty())
        addIfThere(allowed.readable, QDir(configHome).filePath(QStringLiteral("pulse")));
    addIfThere(allowed.devices, QStringLiteral("/dev/snd"));
    return allowed;
}

// no_new_privs comes first because both fences need it from an unprivileged process; if it is
// refused, neither is tried and the result reads landlock 0, seccomp false. Otherwise both are
// tried, and one failing does not stop the other.
Confinement confine(const Allowed& allowed) {
    Confinement confinement;
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        confinement.notes << QStringLiteral("no_new_privs refused");
        return confinement;
    }
    confinement.landlock = restrictByLandlock(allowed, confinement.notes);
    confinement.seccomp = restrictBySeccomp(confinement.notes);
    return confinement;
}

} // namespace DecoderSandbox
