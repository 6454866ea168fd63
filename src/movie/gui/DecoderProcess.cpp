#include "movie/gui/DecoderProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "movie/MovieLog.h"

extern char** environ;

namespace {

// Messages a process may have waiting to go to it; more means it has stopped reading.
constexpr std::size_t mostQueued = 4096;
// Messages read at one turn of the event loop: a process that talks without end does not keep
// the window from its own work.
constexpr int mostReadAtOnce = 256;
constexpr int mostDescriptors = 4;

// Every process started and not yet taken down by the kernel, and those of them ended.
QList<QPointer<DecoderProcess>>& allProcesses() {
    static QList<QPointer<DecoderProcess>> all;
    return all;
}

// The C library's own declarations of these are not fit for C++ everywhere.
int openPidfd(pid_t pid) {
    return int(syscall(SYS_pidfd_open, pid, 0));
}

int signalPidfd(int pidfd, int signal) {
    return int(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

QString signalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? QStringLiteral("SIG%1").arg(QString::fromLatin1(name)) : QString::number(signal);
}

void closeEach(std::vector<int>& fds) {
    for (int fd : fds)
        if (fd >= 0)
            ::close(fd);
    fds.clear();
}

// The environment of the process: the program's, with GStreamer told to look at its plug-ins
// itself (the process may start no scanner).
std::vector<QByteArray> childEnvironment() {
    std::vector<QByteArray> env;
    for (char** e = environ; e && *e; ++e)
        if (!QByteArray(*e).startsWith("GST_REGISTRY_FORK="))
            env.emplace_back(*e);
    env.emplace_back("GST_REGISTRY_FORK=no");
    return env;
}

// What the kernel lets a decoder process hold in all, where a cgroup of its own can be had: its
// data's limit and what a picture ring and its libraries take on top.
constexpr qint64 cgroupBytes = 2LL * 1024 * 1024 * 1024;

// The folder of the program's own cgroup of the memory controller ("N:memory:/path" of cgroup v1,
// "0::/path" of v2); empty where there is none.
QString ownMemoryCgroup() {
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    if (!groups.open(QIODevice::ReadOnly))
        return {};
    QString unified;
    for (const QByteArray& line : groups.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        const QString path = QString::fromLocal8Bit(fields.mid(2).join(':'));
        if (fields[1].split(',').contains("memory"))
            return QStringLiteral("/sys/fs/cgroup/memory") + path;
        if (fields[0] == "0" && fields[1].isEmpty())
            unified = QStringLiteral("/sys/fs/cgroup") + path;
    }
    return unified;
}

bool writeTo(const QString& path, const QByteArray& value) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(value) == value.size();
}

// A cgroup of the process's own below the program's, with its memory bounded, where the machine
// lets the program make one; the kernel then ends the process when it takes more. Empty where it
// cannot be had (the data limit the process sets itself holds all the same); told once.
QString boundInCgroup(pid_t pid) {
    static const QString own = ownMemoryCgroup();
    static bool told = false;
    const auto nothing = [](const QString& why) {
        if (!std::exchange(told, true))
            qCInfo(lcMovie) << "the movie decoders run without a cgroup of their own:" << why;
        return QString();
    };
    if (own.isEmpty())
        return nothing(QStringLiteral("no memory controller"));
    const QString group = QDir(own).filePath(QStringLiteral("chorallumiant-decoder-%1").arg(pid));
    if (!QDir().mkdir(group))
        return nothing(QStringLiteral("cannot make one in %1").arg(own));
    const bool v1 = own.startsWith(QLatin1String("/sys/fs/cgroup/memory"));
    const QByteArray limit = QByteArray::number(cgroupBytes);
    const bool bounded =
        writeTo(QDir(group).filePath(v1 ? QStringLiteral("memory.limit_in_bytes")
                                        : QStringLiteral("memory.max")),
                limit) &&
        writeTo(QDir(group).filePath(QStringLiteral("cgroup.procs")), QByteArray::number(pid));
    if (!bounded) {
        QDir().rmdir(group);
        return nothing(QStringLiteral("its memory cannot be bounded in %1").arg(own));
    }
    return group;
}

} // namespace

QString DecoderProcess::programPath() {
    static const QString path = [] {
        const QString own = QCoreApplication::applicationDirPath();
        for (const QString& candidate :
             {QDir(own).filePath(QStringLiteral("chorallumiant-decoder")),
              QDir(own).filePath(QStringLiteral("../libexec/chorallumiant/chorallumiant-decoder"))})
            if (QFileInfo(candidate).isExecutable())
                return QFileInfo(candidate).absoluteFilePath();
#ifdef CHOR_DECODER_BUILT
        return QStringLiteral(CHOR_DECODER_BUILT);
#else
        return QString();
#endif
    }();
    return path;
}

DecoderProcess* DecoderProcess::start(QString* why) {
    const auto refuse = [why](const QString& reason) -> DecoderProcess* {
        if (why)
            *why = reason;
        return nullptr;
    };
    const QByteArray program = QFile::encodeName(programPath());
    if (program.isEmpty() || !QFileInfo(programPath()).isExecutable())
        return refuse(QStringLiteral("no decoder program"));
    int sockets[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    // The process's end is descriptor 3; above it, so that it is never 3 already (a descriptor
    // given to itself would keep its close-on-exec).
    const int theirs = ::fcntl(sockets[1], F_DUPFD_CLOEXEC, 10);
    ::close(sockets[1]);
    const QByteArray parent = QByteArray::number(qint64(::getpid()));
    const QByteArray three = "3";
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(three.constData()),
                    const_cast<char*>(parent.constData()), nullptr};
    const std::vector<QByteArray> env = childEnvironment();
    std::vector<char*> envp;
    for (const QByteArray& e : env)
        envp.push_back(const_cast<char*>(e.constData()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, theirs, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = theirs < 0 ? errno
                                   : posix_spawn(&pid, program.constData(), &actions, &attributes,
                                                 argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (theirs >= 0)
        ::close(theirs);
    if (spawned != 0) {
        ::close(sockets[0]);
        return refuse(QString::fromLocal8Bit(std::strerror(spawned)));
    }
    const int pidfd = openPidfd(pid);
    if (pidfd < 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(sockets[0]);
        return refuse(QStringLiteral("no pidfd for the decoder"));
    }
    ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
    ::fcntl(sockets[0], F_SETFL, ::fcntl(sockets[0], F_GETFL) | O_NONBLOCK);
    auto* process = new DecoderProcess(pid, pidfd, sockets[0]);
    // Before it is given a movie: it waits for one.
    process->cgroup_ = boundInCgroup(pid);
    return process;
}

DecoderProcess::DecoderProcess(pid_t pid, int pidfd, int socket)
    : QObject(QCoreApplication::instance()), pid_(pid), pidfd_(pidfd), socket_(socket) {
    allProcesses().append(this);
    sinceStart_.start();
    sinceHeard_.start();
    sinceWatched_.start();
    reading_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(reading_, &QSocketNotifier::activated, this, &DecoderProcess::readSocket);
    writing_ = new QSocketNotifier(socket_, QSocketNotifier::Write, this);
    writing_->setEnabled(false);
    connect(writing_, &QSocketNotifier::activated, this, &DecoderProcess::writeQueued);
    exited_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
    connect(exited_, &QSocketNotifier::activated, this, &DecoderProcess::reap);
    watchdog_ = new QTimer(this);
    watchdog_->setInterval(answerWithinMs / 4);
    connect(watchdog_, &QTimer::timeout, this, &DecoderProcess::watch);
    watchdog_->start();
}

DecoderProcess::~DecoderProcess() {
    allProcesses().removeAll(this);
    allProcesses().removeAll(nullptr);
    closeSocket();
    if (pidfd_ >= 0) {
        // Never left behind: killed, and taken down now if the kernel has it ready.
        signalPidfd(pidfd_, SIGKILL);
        siginfo_t info{};
        (void)waitid(P_PIDFD, id_t(pidfd_), &info, WEXITED | WNOHANG);
        ::close(pidfd_);
    }
    if (!cgroup_.isEmpty())
        QDir().rmdir(cgroup_);
}

void DecoderProcess::setReceiver(Receiver receiver) {
    receiver_ = std::move(receiver);
}

void DecoderProcess::closeSocket() {
    delete std::exchange(reading_, nullptr);
    delete std::exchange(writing_, nullptr);
    if (socket_ >= 0)
        ::close(std::exchange(socket_, -1));
    for (Outgoing& o : queued_)
        closeEach(o.fds);
    queued_.clear();
}

bool DecoderProcess::sendNow(const QByteArray& message, const std::vector<int>& fds) {
    msghdr header{};
    iovec part{const_cast<char*>(message.constData()), size_t(message.size())};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * mostDescriptors)]{};
    if (!fds.empty()) {
        header.msg_control = control;
        header.msg_controllen = CMSG_SPACE(sizeof(int) * fds.size());
        cmsghdr* c = CMSG_FIRSTHDR(&header);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
        std::memcpy(CMSG_DATA(c), fds.data(), sizeof(int) * fds.size());
    }
    for (;;) {
        if (::sendmsg(socket_, &header, MSG_DONTWAIT | MSG_NOSIGNAL) >= 0)
            return true;
        if (errno == EINTR)
            continue;
        return false;
    }
}

void DecoderProcess::send(const QByteArray& message, const std::vector<int>& fds) {
    if (ended_ || socket_ < 0 || fds.size() > std::size_t(mostDescriptors))
        return;
    if (queued_.empty() && sendNow(message, fds))
        return;
    if (!queued_.empty() || errno == EAGAIN || errno == EWOULDBLOCK) {
        if (queued_.size() >= mostQueued) {
            fail(QStringLiteral("stopped reading its commands"));
            return;
        }
        Outgoing later{message, {}};
        for (int fd : fds)
            later.fds.push_back(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
        queued_.push_back(std::move(later));
        if (writing_)
            writing_->setEnabled(true);
        return;
    }
    // The socket is gone: the process has ended, which its exit tells.
}

void DecoderProcess::writeQueued() {
    while (!queued_.empty()) {
        Outgoing& next = queued_.front();
        if (!sendNow(next.message, next.fds)) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            break;
        }
        closeEach(next.fds);
        queued_.pop_front();
    }
    if (writing_)
        writing_->setEnabled(false);
}

void DecoderProcess::readSocket() {
    std::vector<Incoming> batch;
    QByteArray buffer(MovieWire::largestMessage + 1, Qt::Uninitialized);
    bool closed = false;
    QString broken;
    for (int n = 0; n < mostReadAtOnce; ++n) {
        msghdr header{};
        iovec part{buffer.data(), size_t(buffer.size())};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * mostDescriptors)]{};
        header.msg_control = control;
        header.msg_controllen = sizeof(control);
        const ssize_t got = ::recvmsg(socket_, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got <= 0) {
            closed = true;
            break;
        }
        std::vector<int> fds = MovieWire::descriptorsOf(header);
        if ((header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) || got > MovieWire::largestMessage ||
            fds.size() > 1) {
            closeEach(fds);
            broken = QStringLiteral("sent a message that cannot be read");
            break;
        }
        sinceHeard_.restart();
        pinged_ = false;
        batch.push_back({buffer.left(int(got)), fds.empty() ? -1 : fds.front()});
    }
    // Its own messages first: a ready process says so before anything else.
    for (auto it = batch.begin(); it != batch.end();) {
        const auto kind = MovieWire::kindOf(it->message);
        if (kind == MovieWire::Kind::Ready) {
            if (const auto ready = MovieWire::Ready::decode(it->message)) {
                ready_ = true;
                // What the decoders cannot give up on this machine is the same for each: told once.
                static bool told = false;
                if (!ready->notes.isEmpty() && !std::exchange(told, true))
                    qCWarning(lcMovie).noquote()
                        << "the movie decoders run less confined on this machine:" << ready->notes;
                emit readied(*ready);
            } else {
                broken = QStringLiteral("sent a message that cannot be read");
            }
            it = batch.erase(it);
        } else if (kind == MovieWire::Kind::Pong) {
            it = batch.erase(it);
        } else {
            ++it;
        }
    }
    if (!batch.empty() && receiver_ && !ended_) {
        QPointer<DecoderProcess> alive(this);
        receiver_(batch);
        if (!alive)
            return;
    }
    for (Incoming& in : batch)
        if (in.fd >= 0)
            ::close(std::exchange(in.fd, -1));
    if (!broken.isEmpty())
        fail(broken);
    else if (closed)
        // Its end comes with its exit, which says how it ended.
        closeSocket();
}

void DecoderProcess::watch() {
    if (ended_)
        return;
    // The program itself stood still meanwhile (a busy machine, a debugger): what the process
    // said in that time is still to be read, and it is given its time afresh.
    if (sinceWatched_.restart() > answerWithinMs / 2) {
        sinceHeard_.restart();
        pinged_ = false;
        return;
    }
    if (!ready_) {
        if (sinceStart_.elapsed() > readyWithinMs)
            fail(QStringLiteral("did not get ready within %1 s").arg(readyWithinMs / 1000));
        return;
    }
    if (sinceHeard_.elapsed() > answerWithinMs) {
        // What came meanwhile counts.
        readSocket();
        if (ended_ || sinceHeard_.elapsed() <= answerWithinMs)
            return;
        fail(QStringLiteral("stopped answering for %1 s").arg(answerWithinMs / 1000));
        return;
    }
    if (!pinged_ && sinceHeard_.elapsed() >= answerWithinMs / 4) {
        pinged_ = true;
        send(MovieWire::Flag{MovieWire::Kind::Ping, quint64(sinceStart_.elapsed())}.encode());
    }
}

void DecoderProcess::fail(const QString& reason) {
    if (ended_)
        return;
    qCInfo(lcMovie) << "movie decoder process" << pid_ << reason;
    const bool tell = !told_;
    told_ = true;
    end();
    if (tell)
        emit ended(reason);
}

void DecoderProcess::end() {
    if (ended_)
        return;
    ended_ = true;
    told_ = true;
    watchdog_->stop();
    closeSocket();
    signalPidfd(pidfd_, SIGKILL);
}

void DecoderProcess::reap() {
    siginfo_t info{};
    if (waitid(P_PIDFD, id_t(pidfd_), &info, WEXITED | WNOHANG) != 0 || info.si_pid == 0)
        return;
    delete std::exchange(exited_, nullptr);
    if (!told_) {
        told_ = true;
        QString reason;
        if (info.si_code == CLD_EXITED)
            reason = QStringLiteral("ended with exit code %1").arg(info.si_status);
        else
            reason = QStringLiteral("ended by signal %1 (%2)")
                         .arg(info.si_status)
                         .arg(signalName(info.si_status));
        qCInfo(lcMovie) << "movie decoder process" << pid_ << reason;
        ended_ = true;
        closeSocket();
        watchdog_->stop();
        emit ended(reason);
    }
    ::close(std::exchange(pidfd_, -1));
    if (!cgroup_.isEmpty())
        QDir().rmdir(std::exchange(cgroup_, QString()));
    allProcesses().removeAll(this);
    deleteLater();
}

namespace {

QPointer<DecoderProcess> spare;
// Once a movie has been given a process, a spare waits for the next.
bool keepsSpare = false;

} // namespace

void DecoderProcess::prepareSpare() {
    keepsSpare = true;
    if (spare && !spare->hasEnded())
        return;
    QString why;
    spare = start(&why);
    if (!spare)
        qCWarning(lcMovie) << "no movie decoder process could be started:" << why;
}

DecoderProcess* DecoderProcess::take(QString* why) {
    DecoderProcess* process = nullptr;
    if (spare && !spare->hasEnded())
        process = std::exchange(spare, nullptr);
    else
        process = start(why);
    if (process)
        process->taken_ = true;
    if (!keepsSpare)
        keepsSpare = true;
    // The next one readies itself while this one's movie loads.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (keepsSpare)
            prepareSpare();
    });
    return process;
}

int DecoderProcess::taken() {
    int count = 0;
    for (const auto& p : allProcesses())
        if (p && p->taken_ && p->pidfd_ >= 0)
            ++count;
    return count;
}

int DecoderProcess::running() {
    int count = 0;
    for (const auto& p : allProcesses())
        if (p && p->pidfd_ >= 0)
            ++count;
    return count;
}

int DecoderProcess::ending() {
    int count = 0;
    for (const auto& p : allProcesses())
        if (p && p->ended_ && p->pidfd_ >= 0)
            ++count;
    return count;
}

bool DecoderProcess::endAll(int ms) {
    std::vector<QPointer<DecoderProcess>> waiting;
    for (const auto& p : allProcesses())
        if (p && p->pidfd_ >= 0) {
            p->end();
            waiting.emplace_back(p);
        }
    QElapsedTimer clock;
    clock.start();
    bool all = true;
    for (const QPointer<DecoderProcess>& p : waiting) {
        if (!p || p->pidfd_ < 0)
            continue;
        pollfd exited{p->pidfd_, POLLIN, 0};
        const int left = std::max<int>(0, ms - int(clock.elapsed()));
        if (::poll(&exited, 1, left) <= 0) {
            all = false;
            continue;
        }
        // Taken down by the kernel: reaped and forgotten as the event loop would.
        p->reap();
    }
    return all;
}
