#pragma once
// The decoder process's side of its socket to the program: it reads the program's commands
// (MovieWire) and runs them on the movie's pipeline, and sends the pipeline's reports, its
// pictures and where it stands. One movie a process: the first Open command names it, by the
// descriptor beside it; when the program closes the socket, the process ends.

// GStreamer's headers first: GLib names members `signals`, which Qt's keywords would replace.
#include "movie/decoder/MoviePipelineParts.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "movie/MovieWire.h"

class PictureRing;

class DecoderSession final : public DecoderOutput {
public:
    explicit DecoderSession(int socket);
    ~DecoderSession() override;

    // Reads and runs the program's commands until the socket closes.
    void run();
    // Sends a message, with a descriptor beside it; false where it could not be sent. Once the
    // program has gone, the process ends.
    bool send(const QByteArray& message, int fd = -1);
    // Sends a line of the process's log to the program's, from any thread.
    void log(QtMsgType type, const QString& text);

    void report(const MovieReport& report) override;
    void picture(GstBuffer* buffer, const GstVideoInfo& info, qint64 placeNs,
                 qint64 endNs) override;
    void flushed() override;
    void proposeAllocation(GstQuery* query) override;

private:
    // Runs on the thread that reads the commands, in the order posted: what goes to the program
    // from GStreamer's threads goes through here, so that their messages keep their order and
    // no streaming thread queries its own pipeline for where it stands.
    void post(std::function<void()> task);
    void runPosted();
    // A command; the descriptors that came with it are its own to take (the others are closed).
    void handle(const QByteArray& message, std::vector<int>& fds);
    void open(const MovieWire::Open& open, std::vector<int>& fds);
    void seek(const MovieWire::Seek& seek);
    void release(const MovieWire::Release& release);
    // Where the movie stands and what it is, asked of the pipeline; for a picture, where that
    // picture stands, and the length as asked last. The thread that reads the commands only.
    MovieWire::Facts facts(std::optional<qint64> pictureAtNs = std::nullopt);
    // The ring pictures of this format go into, made (and sent to the program) where the one
    // before does not fit them. Called with `ringLock_` held.
    std::shared_ptr<PictureRing> ringFor(const GstVideoInfo& info);

    const int socket_;
    // Wakes the reading thread for what was posted.
    int wake_ = -1;
    std::mutex postLock_;
    std::deque<std::function<void()>> posted_;
    std::mutex sendLock_;
    std::shared_ptr<DecoderStream> stream_;
    std::shared_ptr<DecoderControl> control_;
    std::atomic<bool> playing_{false};
    // The seek the pictures that reach the sink now belong to: the one whose flush passed the
    // sink last (or that is done), from the number the program gave.
    std::atomic<quint64> pictureSeek_{0};
    std::mutex ringLock_;
    std::shared_ptr<PictureRing> ring_;
    quint32 nextRing_ = 1;
    // Pictures with the program, by ring and slot: each holds its slot until given back.
    std::map<std::pair<quint32, quint32>, std::vector<GstBuffer*>> lent_;
    bool copiedBefore_ = false;
    // The length asked last, and when a picture told where the movie stands last.
    qint64 knownLength_ = -1;
    bool lengthAsked_ = false;
    QElapsedTimer pictureSent_;
    // The place last told the program while the movie plays.
    qint64 toldPosition_ = -1;
};
