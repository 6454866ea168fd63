/*
 * Serves the program's commands over a socket and sends back pictures, reports, log lines and the
 * movie's place. run() waits on the socket and on an eventfd: commands go to handle(), while other
 * threads leave tasks with post(), which run() carries out in the order posted. Work on the
 * pipeline is handed on to DecoderControl. Pictures travel as slot numbers of a shared memory
 * ring, whose descriptor is sent once, and a slot sent stays referenced until the program releases
 * it. Separate locks guard the task queue, the sending, and the ring with its lent slots.
 */
#include "movie/decoder/DecoderSession.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "movie/MovieLog.h"
#include "movie/decoder/PictureRing.h"

namespace {

// Slots of a ring: the picture the program shows, one on its way to it or waiting in the sink,
// and one being drawn; and one for the moment the program takes the next while it still shows
// the last.
constexpr quint32 ringSlots = 4;
// Descriptors a command may bring at most (the movie and a copy's file).
constexpr int mostDescriptors = 4;
// While the movie plays, the program is told where it stands this often besides its pictures.
constexpr int placeEveryMs = 50;

// Entries of -1 were taken by takeFd() and belong to someone else now, so they are passed over.
void closeAll(std::vector<int>& fds) {
    for (int fd : fds)
        if (fd >= 0)
            ::close(fd);
    fds.clear();
}

// Moves a descriptor out to the caller, who must close it from then on. The -1 left in its place
// keeps closeAll() from closing it as well. A position the message did not fill gives -1.
int takeFd(std::vector<int>& fds, std::size_t at) {
    if (at >= fds.size())
        return -1;
    return std::exchange(fds[at], -1);
}

} // namespace

// The eventfd does not block, so runPosted() may read it even when nothing was written. The socket
// is used but not closed by this object.
DecoderSession::DecoderSession(int socket)
    : socket_(socket), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DecoderSession::~DecoderSession() {
    if (wake_ >= 0)
        ::close(wake_);
}

// May be called from any thread, and before run() has begun: tasks then wait in the queue. Only
// the post that finds the queue empty writes to the eventfd, so of three quick posts the first
// wakes the loop and one drain runs all three.
void DecoderSession::post(std::function<void()> task) {
    bool wake = false;
    {
        const std::lock_guard locked(postLock_);
        // A thread already woken runs whatever is posted before it looks again.
        wake = posted_.empty();
        posted_.push_back(std::move(task));
    }
    if (wake) {
        const quint64 one = 1;
        (void)!::write(wake_, &one, sizeof(one));
    }
}

// The counter is cleared before the queue is drained. A task posted after the drain finds the
// queue empty and wakes the loop again; clearing afterwards could swallow that wake. At worst a
// wake is left over with nothing to do.
void DecoderSession::runPosted() {
    quint64 count = 0;
    (void)!::read(wake_, &count, sizeof(count));
    for (;;) {
        std::function<void()> task;
        {
            const std::lock_guard locked(postLock_);
            if (posted_.empty())
                return;
            task = std::move(posted_.front());
            posted_.pop_front();
        }
        // Run without the lock, so that a task may post others, as one that logs does. Those are
        // run in this same drain.
        task();
    }
}

// Sends one message, with `fd` attached as SCM_RIGHTS where it is not negative. The kernel passes
// on a duplicate, so the caller still owns its descriptor. False means the message was not sent,
// and it is not tried again.
bool DecoderSession::send(const QByteArray& message, int fd) {
    msghdr header{};
    iovec part{const_cast<char*>(message.constData()), size_t(message.size())};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    // CMSG_SPACE counts the padding after the descriptor and CMSG_LEN does not: on 64-bit Linux 24
    // bytes of room for 20 bytes used.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))]{};
    if (fd >= 0) {
        header.msg_control = control;
        header.msg_controllen = sizeof(control);
        cmsghdr* c = CMSG_FIRSTHDR(&header);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &fd, sizeof(int));
    }
    const std::lock_guard locked(sendLock_);
    for (;;) {
        // Without MSG_NOSIGNAL a closed socket would raise SIGPIPE; this way it comes back as
        // EPIPE and reaches the check below.
        if (::sendmsg(socket_, &header, MSG_NOSIGNAL) >= 0)
            return true;
        if (errno == EINTR)
            continue;
        // The program has gone: so does this process, at once.
        if (errno == EPIPE || errno == ECONNRESET || errno == ENOTCONN)
            _exit(0);
        return false;
    }
}

// Queued instead of sent, so that the thread that logs, perhaps a decoding one, never waits for
// the socket. The text is encoded at once and the task holds its own copy.
void DecoderSession::log(QtMsgType type, const QString& text) {
    post([this, message = MovieWire::Log{quint8(type), text}.encode()] { send(message); });
}

// Gathers what the program is told of the movie; before an Open the defaults are returned. It is
// called here only on run()'s thread, which is why the remembered length has no lock. With a
// picture at 2,000,000,000 ns that is the position sent, and the length is the one last asked for;
// with no place, or a negative one, the pipeline is asked for its position.
MovieWire::Facts DecoderSession::facts(std::optional<qint64> pictureAtNs) {
    MovieWire::Facts f;
    if (!stream_)
        return f;
    DecoderStream& s = *stream_;
    if (control_) {
        // A picture tells where it stands itself; the length changes with what the pipeline
        // reports, not from picture to picture.
        f.positionNs = pictureAtNs && *pictureAtNs >= 0 ? *pictureAtNs : control_->position();
        if (!pictureAtNs || !lengthAsked_) {
            knownLength_ = control_->duration();
            lengthAsked_ = true;
        }
        f.durationNs = knownLength_;
    }
    {
        const std::lock_guard locked(s.lock);
        f.originNs = s.origin;
        f.frameRate = s.frameRate;
        f.stored = s.stored;
        f.parN = s.parN;
        f.parD = s.parD;
        f.quarterTurns = s.quarterTurns;
        f.target = s.target;
        f.colours = s.colours;
    }
    f.hasVideo = s.hasVideo;
    f.refused = s.refused;
    f.loopsInSegments = MovieSeeks::loopsInSegments(s);
    f.decodedBytes = s.decodedBytes;
    f.decodingBytes = s.decodingBytes;
    f.pictureDecoders = s.pictureDecoders;
    return f;
}

// The facts are gathered when the task runs, not when the report is made, so they are as fresh as
// the message.
void DecoderSession::report(const MovieReport& report) {
    post([this, report] { send(MovieWire::ReportMessage{report, facts()}.encode()); });
}

// Pictures after a flush belong to the newest seek sent, so its number is what picture() marks
// them with from here on.
void DecoderSession::flushed() {
    if (stream_)
        pictureSeek_ = stream_->seekSent.load();
}

// The caller holds ringLock_. A ring that fits is used again; otherwise a new one is made and its
// message queued here, before any picture drawn into it can be queued, so the program knows the
// ring by the time a picture names it. The queued task shares ownership, which keeps the
// descriptor open until it is sent. A ring that cannot be made uses up no number and gives null.
std::shared_ptr<PictureRing> DecoderSession::ringFor(const GstVideoInfo& info) {
    if (ring_ && ring_->fits(info))
        return ring_;
    auto made = PictureRing::make(nextRing_, info, ringSlots);
    if (!made)
        return nullptr;
    ++nextRing_;
    post([this, made] {
        send(MovieWire::Ring{made->id(), made->slotCount(), made->slotBytes()}.encode(),
             made->fd());
    });
    ring_ = made;
    return ring_;
}

// Offers the ring's own pool to the element upstream, so that it draws straight into shared
// memory. Where nothing is offered, for caps missing or not BGRx, pictures are still taken:
// picture() copies them.
void DecoderSession::proposeAllocation(GstQuery* query) {
    GstCaps* caps = nullptr;
    gboolean needPool = FALSE;
    gst_query_parse_allocation(query, &caps, &needPool);
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps) ||
        GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGRx)
        return;
    std::shared_ptr<PictureRing> ring;
    {
        const std::lock_guard locked(ringLock_);
        // Pictures of another format in a ring of its own, so that no slot of a ring the
        // converter may still draw into is given out twice.
        if (ring_ && !ring_->fits(info))
            ring_.reset();
        ring = ringFor(info);
    }
    if (!ring)
        return;
    GstBufferPool* pool = ring->pool();
    // One picture's size, no buffers needed in advance, and at most as many as the ring has slots,
    // four. The query takes a reference of its own, so the one held here is given back below.
    gst_query_add_allocation_pool(query, pool, guint(GST_VIDEO_INFO_SIZE(&info)), 0,
                                  ring->slotCount());
    gst_object_unref(pool);
}

// Sends one picture, in place where its buffer already lies in the current ring and otherwise by
// copying it into a slot. Without a ring or a slot the picture is dropped and nothing is sent.
void DecoderSession::picture(GstBuffer* buffer, const GstVideoInfo& info, qint64 placeNs,
                             qint64 endNs) {
    std::shared_ptr<PictureRing> ring;
    GstBuffer* lent = nullptr;
    std::optional<quint32> slot;
    {
        const std::lock_guard locked(ringLock_);
        if (ring_)
            slot = ring_->slotOf(buffer);
        if (slot) {
            ring = ring_;
            // This reference outlives the sink's: the pool cannot hand the slot out again while
            // the program may be reading it.
            lent = gst_buffer_ref(buffer);
        } else {
            // Drawn elsewhere (a picture no converter touched): copied into a slot.
            ring = ringFor(info);
            lent = ring ? ring->copied(buffer, info) : nullptr;
            if (!std::exchange(copiedBefore_, true))
                qCDebug(lcMovie) << "pictures are copied into the shared memory: the converter"
                                    " draws them elsewhere";
            slot = lent ? ring->slotOf(lent) : std::nullopt;
        }
        if (!lent || !slot) {
            if (lent)
                gst_buffer_unref(lent);
            return;
        }
        // A list for each slot, since the same buffer may be sent again before it is released;
        // each sending holds one reference. It is entered before the message is queued, so a
        // Release finds it.
        lent_[{ring->id(), *slot}].push_back(lent);
    }
    MovieWire::Picture message;
    message.ring = ring->id();
    message.slot = *slot;
    message.width = GST_VIDEO_INFO_WIDTH(&info);
    message.height = GST_VIDEO_INFO_HEIGHT(&info);
    message.stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    // Taken now and not in the task: a seek in between would otherwise mark an older picture with
    // its number.
    message.seek = pictureSeek_;
    message.endNs = endNs;
    // The task adds the facts on run()'s thread and restarts the clock by which run() holds back
    // its own messages about the place.
    post([this, message, placeNs]() mutable {
        message.facts = facts(placeNs);
        send(message.encode());
        pictureSent_.start();
    });
}

// Undoes one sending of the slot. A slot not lent out, or released once too often, is ignored, so
// the count of references cannot fall below what was taken.
void DecoderSession::release(const MovieWire::Release& release) {
    GstBuffer* back = nullptr;
    {
        const std::lock_guard locked(ringLock_);
        const auto found = lent_.find({release.ring, release.slot});
        if (found == lent_.end() || found->second.empty())
            return;
        back = found->second.back();
        found->second.pop_back();
        if (found->second.empty())
            lent_.erase(found);
    }
    // Done after the lock is let go, since dropping the last reference runs the pool's own code.
    gst_buffer_unref(back);
}

// Descriptor 0 is the movie and, for a copy, descriptor 1 the file to write. A session opens one
// movie: a further Open changes nothing, and its movie descriptor is closed here.
void DecoderSession::open(const MovieWire::Open& open, std::vector<int>& fds) {
    const int movie = takeFd(fds, 0);
    if (stream_) {
        if (movie >= 0)
            ::close(movie);
        return;
    }
    stream_ = std::make_shared<DecoderStream>(open.use, *this);
    // The settings are filled in before DecoderControl::start(), which is given the stream and may
    // use them from then on.
    DecoderStream& s = *stream_;
    s.box = open.box;
    s.enlarge = open.enlarge;
    s.relabel = open.relabel;
    s.volume = open.volume;
    s.loopsForwards = open.loopsForwards;
    s.seekSent = open.seekSent;
    s.readsLength = open.readsLength;
    pictureSeek_ = open.seekSent;
    if (open.use == MovieUse::Copy)
        s.copyTarget = takeFd(fds, 1);
    control_ = DecoderControl::start(stream_, movie);
}

// Ignored before a movie is open. The work is handed to the control, and the outcome comes back as
// a SeekDone or SeekRefused report carrying the seek's number.
void DecoderSession::seek(const MovieWire::Seek& seek) {
    if (!control_)
        return;
    control_->postSeek([this, seek](DecoderControl& control) {
        DecoderStream& stream = *control.stream;
        // Set before the seek is made, so that a flush during the call already makes flushed()
        // take the new number.
        stream.seekSent = seek.number;
        // A segment seek the demuxer refuses is sent as an ordinary one.
        const qint64 stopNs = seek.stopMs < 0 ? -1 : seek.stopMs * GST_MSECOND;
        const qint64 startNs = seek.startMs * GST_MSECOND;
        const bool sent =
            (seek.segments && MovieSeeks::seek(control, seek.rate, startNs, stopNs, seek.number)) ||
            MovieSeeks::seek(control, seek.rate, startNs, stopNs);
        // Whatever comes from here on is of this seek's place, flushed or not.
        pictureSeek_ = seek.number;
        if (!sent) {
            stream.report({MovieReport::SeekRefused, {}, seek.number, 0});
            return;
        }
        // Tells the program how many pictures the stream has counted since its last flush; copied
        // under the stream's lock, which is let go before reporting.
        quint64 pictures = 0;
        {
            const std::lock_guard locked(stream.lock);
            pictures = stream.picturesSinceFlush;
        }
        stream.report({MovieReport::SeekDone, {}, seek.number, pictures});
    });
}

// Runs on run()'s thread. A message that does not decode, or that comes before the stream or
// control it needs, has no effect.
void DecoderSession::handle(const QByteArray& message, std::vector<int>& fds) {
    using MovieWire::Kind;
    const auto kind = MovieWire::kindOf(message);
    if (!kind)
        return;
    switch (*kind) {
    case Kind::Open:
        if (const auto o = MovieWire::Open::decode(message))
            open(*o, fds);
        break;
    case Kind::Box:
        if (const auto b = MovieWire::Box::decode(message); b && stream_) {
            const std::lock_guard locked(stream_->lock);
            stream_->box = b->box;
            stream_->applySize();
        }
        break;
    case Kind::Seek:
        if (const auto s = MovieWire::Seek::decode(message))
            seek(*s);
        break;
    case Kind::Playing:
        if (const auto f = MovieWire::Flag::decode(message, Kind::Playing); f && control_) {
            // Decides how run() sleeps: with a time limit while playing, without one otherwise.
            playing_ = f->value != 0;
            const GstState state = f->value ? GST_STATE_PLAYING : GST_STATE_PAUSED;
            // The state is changed by the control, but the facts are posted back, since facts()
            // belongs to run()'s thread.
            control_->post([this, state](DecoderControl& control) {
                if (GstElement* pipeline = control.pipeline)
                    gst_element_set_state(pipeline, state);
                // Where it halted, for the program to read at once.
                if (state == GST_STATE_PAUSED)
                    post([this] { send(MovieWire::FactsMessage{facts()}.encode()); });
            });
        }
        break;
    case Kind::Volume:
        // The value is kept in the stream as well, so it is not lost where the pipeline has no
        // volume element yet.
        if (const auto v = MovieWire::Volume::decode(message); v && stream_) {
            stream_->volume = v->linear;
            if (control_)
                control_->post([volume = v->linear](DecoderControl& control) {
                    DecoderStream& stream = *control.stream;
                    const std::lock_guard locked(stream.lock);
                    if (stream.volumeElement)
                        g_object_set(stream.volumeElement, "volume", volume, nullptr);
                });
        }
        break;
    case Kind::LoopsForwards:
        if (const auto f = MovieWire::Flag::decode(message, Kind::LoopsForwards); f && stream_)
            stream_->loopsForwards = f->value != 0;
        break;
    case Kind::Release:
        if (const auto r = MovieWire::Release::decode(message))
            release(*r);
        break;
    case Kind::Ping:
        // Sent directly with the value it came with. It shows that this loop is turning, not that
        // the pipeline is moving.
        if (const auto f = MovieWire::Flag::decode(message, Kind::Ping))
            send(MovieWire::Flag{Kind::Pong, f->value}.encode());
        break;
    default:
        break;
    }
    // Closes what the command brought and did not take, such as descriptors sent along with a
    // Seek.
    closeAll(fds);
}

// Returns when the program closes the socket or when waiting or receiving fails for good; the
// process ends after that. Posted tasks are run before a command that arrived in the same wait.
void DecoderSession::run() {
    QByteArray buffer(MovieWire::largestMessage, Qt::Uninitialized);
    for (;;) {
        pollfd waiting[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
        // Asleep until told something, but while the movie plays: then where it stands goes out
        // every `placeEveryMs` where no picture tells it.
        const int ready = ::poll(waiting, 2, playing_ ? placeEveryMs : -1);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready > 0 && (waiting[1].revents & POLLIN))
            runPosted();
        if (ready > 0 && !(waiting[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // Reached when the wait timed out or a signal broke it. A picture sent 30 ms ago keeps
        // this quiet; after 50 ms or more the place is sent, but only if it differs from the one
        // last told here, so a stalled movie does not repeat itself.
        if (ready <= 0) {
            // Where no picture told it meanwhile (a movie of sound alone, one halted).
            if (playing_ && control_ &&
                (!pictureSent_.isValid() || pictureSent_.elapsed() >= placeEveryMs)) {
                const MovieWire::Facts now = facts();
                if (now.positionNs != toldPosition_) {
                    toldPosition_ = now.positionNs;
                    send(MovieWire::FactsMessage{now}.encode());
                }
            }
            continue;
        }
        msghdr header{};
        iovec part{buffer.data(), size_t(buffer.size())};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * mostDescriptors)]{};
        header.msg_control = control;
        header.msg_controllen = sizeof(control);
        // Descriptors received are marked close-on-exec from the start. The control buffer has
        // room for four; if more come, the kernel sets MSG_CTRUNC.
        const ssize_t got = ::recvmsg(socket_, &header, MSG_CMSG_CLOEXEC);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // Closed by the program: nothing more is wanted of this process.
        if (got <= 0)
            return;
        std::vector<int> fds = MovieWire::descriptorsOf(header);
        // A message cut short is dropped whole, since its fields or descriptors may be incomplete.
        // Those descriptors that did arrive are open in this process already and must be closed.
        if (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) {
            closeAll(fds);
            continue;
        }
        handle(buffer.left(int(got)), fds);
    }
}
