#pragma once
// One decoder process, as the program sees it: started ahead (a spare readies GStreamer while
// nothing waits for it), then given one movie; the socket to it, read by the event loop and
// written without ever waiting; its end, whatever brings it about. The window's thread never
// waits for a decoder: a command that cannot go out at once waits in a queue of its own, and
// everything the process says comes in through the event loop.
//
// A process that dies (a signal, its memory bound, an abort in a library), says what cannot be
// read, or stops answering for `answerWithinMs` ends: `ended` tells why, once, and it says
// nothing more. Ended by the program, it says nothing at all. Either way it is killed, and
// forgotten once the kernel has taken it down.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <sys/types.h>
#include <vector>

#include "movie/MovieWire.h"

class QSocketNotifier;
class QTimer;

class DecoderProcess : public QObject {
    Q_OBJECT
public:
    // A message of the process's, and the descriptor that came with it (-1 for none), which the
    // receiver takes over.
    struct Incoming {
        QByteArray message;
        int fd = -1;
    };
    using Receiver = std::function<void(std::vector<Incoming>&)>;

    // A process that has said nothing for this long, once ready, has stopped answering.
    static constexpr int answerWithinMs = 2000;
    // Readying GStreamer may take this long (its registry read anew after an update).
    static constexpr int readyWithinMs = 30000;

    // Starts a process; null where none can be started (the reason in `why`).
    static DecoderProcess* start(QString* why = nullptr);
    // A process for a movie: the spare readied ahead where there is one (a new spare is then
    // started for the next movie), else one started now. Null where none can be started.
    static DecoderProcess* take(QString* why = nullptr);
    // Starts the spare ahead of the first movie, so that it finds GStreamer readied.
    static void prepareSpare();
    // Processes given a movie and not yet taken down.
    static int taken();
    ~DecoderProcess() override;

    pid_t pid() const { return pid_; }
    // Whether it has readied itself (and said what it gave up).
    bool isReady() const { return ready_; }
    bool hasEnded() const { return ended_; }
    // Its messages, in batches as they came, from the event loop.
    void setReceiver(Receiver receiver);
    // Sends a message with descriptors beside it (duplicated: the caller keeps its own).
    void send(const QByteArray& message, const std::vector<int>& fds = {});
    // Ends the process: killed, nothing more reported; the object goes once the kernel has
    // taken the process down.
    void end();

    // Processes started and not yet taken down by the kernel; those of them ended.
    static int running();
    static int ending();
    // Ends every process and waits up to `ms` for them to be taken down; false where one is left.
    static bool endAll(int ms);
    // The path of the decoder's program.
    static QString programPath();

signals:
    // The process ended by itself, or was ended for what it did: the reason, for the log.
    void ended(const QString& reason);
    // It has readied itself: what it holds to.
    void readied(const MovieWire::Ready& ready);

private:
    DecoderProcess(pid_t pid, int pidfd, int socket);
    void readSocket();
    void writeQueued();
    bool sendNow(const QByteArray& message, const std::vector<int>& fds);
    void watch();
    // The process ended (or must): killed, `ended` told unless the program ended it.
    void fail(const QString& reason);
    void reap();
    void closeSocket();

    pid_t pid_ = -1;
    int pidfd_ = -1;
    int socket_ = -1;
    // Its own cgroup, where it has one.
    QString cgroup_;
    QSocketNotifier* reading_ = nullptr;
    QSocketNotifier* writing_ = nullptr;
    QSocketNotifier* exited_ = nullptr;
    QTimer* watchdog_ = nullptr;
    QElapsedTimer sinceHeard_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceWatched_;
    bool pinged_ = false;
    bool ready_ = false;
    // Given a movie (a spare is not).
    bool taken_ = false;
    bool ended_ = false;
    bool told_ = false;
    Receiver receiver_;
    struct Outgoing {
        QByteArray message;
        std::vector<int> fds;
    };
    std::deque<Outgoing> queued_;
};
