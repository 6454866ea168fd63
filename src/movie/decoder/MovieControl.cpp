// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <gst/pbutils/missing-plugins.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "movie/MovieContainerChecks.h"
#include "movie/MovieEnds.h"
#include "movie/MovieLog.h"

namespace {

// How far a copy's threads stand back (0 normal, 19 last).
constexpr int copyNice = 10;

// GStreamer's own task pool hands its threads on to the next pipelines when a task ends: a
// copy's threads, which stand back, would go on standing back in the movies shown after it. A
// copy's tasks each run in a thread of their own, which ends with the task.
struct CopyTaskPool {
    GstTaskPool parent;
};
struct CopyTaskPoolClass {
    GstTaskPoolClass parent_class;
};

G_DEFINE_TYPE(CopyTaskPool, copy_task_pool, GST_TYPE_TASK_POOL)

void copy_task_pool_init(CopyTaskPool*) {}

void copy_task_pool_class_init(CopyTaskPoolClass* klass) {
    GstTaskPoolClass* pool = GST_TASK_POOL_CLASS(klass);
    pool->prepare = [](GstTaskPool*, GError**) {};
    pool->cleanup = [](GstTaskPool*) {};
    pool->push = [](GstTaskPool*, GstTaskPoolFunction func, gpointer data, GError**) -> gpointer {
        return new std::thread(func, data);
    };
    pool->join = [](GstTaskPool*, gpointer id) {
        auto* thread = static_cast<std::thread*>(id);
        thread->join();
        delete thread;
    };
}

GstTaskPool* copyTaskPool() {
    static GstTaskPool* pool = [] {
        auto* made = GST_TASK_POOL(g_object_new(copy_task_pool_get_type(), nullptr));
        gst_object_ref_sink(made);
        return made;
    }();
    return pool;
}

QString errorText(GstMessage* message, bool warning) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    if (warning)
        gst_message_parse_warning(message, &error, &debug);
    else
        gst_message_parse_error(message, &error, &debug);
    QString text = error ? QString::fromUtf8(error->message) : QString();
    if (debug && *debug)
        text += QStringLiteral(" (") + QString::fromUtf8(debug) + QLatin1Char(')');
    if (error)
        g_error_free(error);
    g_free(debug);
    return text;
}

// A piece a decoder left out because it came late, where the log asks for the pieces on their
// way to the sinks (chor.movie.output): its kind, its place in the movie's time, its running time
// and how late it was (nanoseconds). The sinks' own word comes after that way and is not told.
void traceLate(GstMessage* message) {
    if (!lcMovieOutput().isInfoEnabled() || !GST_IS_ELEMENT(GST_MESSAGE_SRC(message)))
        return;
    GstElement* element = GST_ELEMENT(GST_MESSAGE_SRC(message));
    if (GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK))
        return;
    const gchar* klass =
        gst_element_class_get_metadata(GST_ELEMENT_GET_CLASS(element), GST_ELEMENT_METADATA_KLASS);
    guint64 runningTime = 0, streamTime = 0;
    gint64 jitter = 0;
    gst_message_parse_qos(message, nullptr, &runningTime, &streamTime, nullptr, nullptr);
    gst_message_parse_qos_values(message, &jitter, nullptr, nullptr);
    const bool picture = klass && std::strstr(klass, "Video");
    qCInfo(lcMovieOutput).noquote()
        << QStringLiteral("late %1 %2 %3 %4")
               .arg(picture ? QStringLiteral("picture") : QStringLiteral("sound"))
               .arg(GST_CLOCK_TIME_IS_VALID(streamTime) ? qint64(streamTime) : -1)
               .arg(GST_CLOCK_TIME_IS_VALID(runningTime) ? qint64(runningTime) : -1)
               .arg(jitter);
}

// Reports of the pipeline go to the output as values: a message kept would keep its element,
// and with it the pipeline, until the program took it.
GstBusSyncReply onMessage(GstBus*, GstMessage* message, gpointer data) {
    auto& stream = *static_cast<DecoderStream*>(data);
    using Report = MovieReport;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        // The first error says why; the ones it brings about say only that the data stopped.
        if (!stream.errorSeen.exchange(true))
            qCInfo(lcMovie) << "movie error from" << GST_MESSAGE_SRC_NAME(message) << ":"
                            << errorText(message, false);
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        stream.report({Report::Error, error ? QString::fromUtf8(error->message) : QString()});
        if (error)
            g_error_free(error);
        break;
    }
    case GST_MESSAGE_WARNING:
        qCWarning(lcMovie) << "movie warning from" << GST_MESSAGE_SRC_NAME(message) << ":"
                           << errorText(message, true);
        break;
    case GST_MESSAGE_EOS:
        stream.report({Report::EndOfStream, {}, stream.seekSent, 0});
        break;
    case GST_MESSAGE_SEGMENT_DONE: {
        // A looping movie's segment: its streams wait for the seek on from its start.
        const quint64 run = stream.segmentRun;
        const bool looped = MovieSeeks::segmentDone(stream);
        stream.report({Report::SegmentDone, {}, run, looped ? 1u : 0u});
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        // The first is the movie halted at its first picture; a seek reports itself.
        if (!stream.prerolled.exchange(true)) {
            stream.report({Report::Loaded, {}});
            if (stream.readsLength)
                if (const auto control = stream.control.lock())
                    control->post([](DecoderControl& control) { control.readLength(); });
        }
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        stream.report({Report::DurationChanged, {}});
        break;
    case GST_MESSAGE_QOS:
        traceLate(message);
        break;
    case GST_MESSAGE_STREAM_STATUS: {
        // A copy's threads give way to everything else: the movie shown beside it keeps its
        // rate. (A thread's decoders start theirs from it and inherit its place.) They are
        // threads of the copy's own, which end with it.
        GstStreamStatusType type{};
        gst_message_parse_stream_status(message, &type, nullptr);
        if (stream.use != MovieUse::Copy)
            break;
        if (type == GST_STREAM_STATUS_TYPE_CREATE) {
            const GValue* object = gst_message_get_stream_status_object(message);
            if (object && G_VALUE_HOLDS(object, GST_TYPE_TASK))
                gst_task_set_pool(GST_TASK(g_value_get_object(object)), copyTaskPool());
        } else if (type == GST_STREAM_STATUS_TYPE_ENTER) {
            setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), copyNice);
        }
        break;
    }
    case GST_MESSAGE_ELEMENT:
        if (gst_is_missing_plugin_message(message)) {
            // A refused file's streams miss nothing, nor does a stream no admitted element takes.
            if (stream.refused || stream.notAdmitted(message))
                break;
            gchar* what = gst_missing_plugin_message_get_description(message);
            qCWarning(lcMovie) << "a movie needs a GStreamer plug-in that is not installed:"
                               << (what ? what : "?");
            g_free(what);
        } else if (const GstStructure* s = gst_message_get_structure(message);
                   s && gst_structure_has_name(s, "redirect")) {
            // A reference movie names another file or an address: it is not followed.
            stream.refuse(QStringLiteral("refers to another file"));
        }
        break;
    default:
        break;
    }
    // A dropped message is the handler's to give back; it holds its source element.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

} // namespace

DecoderStream::~DecoderStream() {
    if (lastBefore)
        gst_buffer_unref(lastBefore);
}

void DecoderStream::report(const MovieReport& what) {
    output.report(what);
}

bool DecoderStream::notAdmitted(GstMessage* missing) {
    const GstStructure* s = gst_message_get_structure(missing);
    const GValue* detail = s ? gst_structure_get_value(s, "detail") : nullptr;
    if (!detail || !GST_VALUE_HOLDS_CAPS(detail))
        return false;
    const GstCaps* caps = gst_value_get_caps(detail);
    if (!caps || gst_caps_is_empty(caps))
        return false;
    const QByteArray type(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
    const std::lock_guard locked(lock);
    return unadmitted.contains(type);
}

void DecoderStream::refuse(const QString& reason) {
    if (refused.exchange(true) || !top)
        return;
    GError* error =
        g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_FORMAT, reason.toUtf8().constData());
    gst_element_post_message(top, gst_message_new_error(GST_OBJECT(top), error, nullptr));
    g_error_free(error);
}

DecoderControl::DecoderControl(std::shared_ptr<DecoderStream> stream, int fd)
    : stream(std::move(stream)), fd_(fd) {}

DecoderControl::~DecoderControl() = default;

std::shared_ptr<DecoderControl> DecoderControl::start(std::shared_ptr<DecoderStream> stream,
                                                      int fd) {
    auto control = std::make_shared<DecoderControl>(std::move(stream), fd);
    control->stream->control = control;
    std::thread([control] { control->run(); }).detach();
    return control;
}

void DecoderControl::post(Task task) {
    const std::lock_guard locked(lock_);
    if (ending_)
        return;
    tasks_.emplace_back(std::move(task), false);
    wake_.notify_one();
}

void DecoderControl::postSeek(Task task) {
    const std::lock_guard locked(lock_);
    if (ending_)
        return;
    if (!tasks_.empty() && tasks_.back().second)
        tasks_.pop_back();
    tasks_.emplace_back(std::move(task), true);
    wake_.notify_one();
}

bool DecoderControl::seekWaiting() const {
    const std::lock_guard locked(lock_);
    return ending_ ||
           std::any_of(tasks_.begin(), tasks_.end(), [](const auto& task) { return task.second; });
}

void DecoderControl::end() {
    const std::lock_guard locked(lock_);
    ending_ = true;
    tasks_.clear();
    wake_.notify_one();
}

void DecoderControl::run() {
    begin();
    for (;;) {
        Task task;
        {
            std::unique_lock locked(lock_);
            wake_.wait(locked, [this] { return ending_ || !tasks_.empty(); });
            if (ending_)
                break;
            task = std::move(tasks_.front().first);
            tasks_.pop_front();
        }
        task(*this);
    }
    finish();
}

void DecoderControl::begin() {
    {
        const std::lock_guard locked(lock_);
        if (ending_)
            return;
    }
    const auto refuse = [this](const QString& reason) {
        stream->report({MovieReport::Error, reason});
    };
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    // What its first bytes say it is, before any demuxer reads it.
    const MovieContainerChecks::Verdict verdict =
        MovieContainerChecks::check(qint64(info.st_size), [this](qint64 offset, qint64 length) {
            QByteArray bytes(int(std::clamp<qint64>(length, 0, 1 << 24)), Qt::Uninitialized);
            qint64 done = 0;
            while (done < bytes.size()) {
                const ssize_t got = ::pread(fd_, bytes.data() + done, size_t(bytes.size() - done),
                                            off_t(offset + done));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                done += got;
            }
            bytes.truncate(int(done));
            return bytes;
        });
    if (verdict.refused) {
        qCInfo(lcMovie) << "movie refused:" << verdict.reason;
        stream->refused = true;
        return refuse(verdict.reason);
    }
    QString why;
    GstElement* built = MovieElements::build(*stream, fd_, why);
    if (!built)
        return refuse(why);
    GstBus* bus = gst_element_get_bus(built);
    gst_bus_set_sync_handler(bus, onMessage, stream.get(), nullptr);
    gst_object_unref(bus);
    pipeline = built;
    if (gst_element_set_state(built, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        // The error itself comes through the bus.
        qCInfo(lcMovie) << "movie pipeline refused to start";
}

void DecoderControl::readLength() {
    QByteArrayList demuxers;
    qint64 origin = 0;
    {
        const std::lock_guard locked(stream->lock);
        demuxers = stream->demuxers;
        origin = std::max<qint64>(stream->origin, 0);
    }
    // Its first bytes say whether a Matroska file stores its length: the header its demuxer
    // read to open it.
    QByteArray head(MovieEnds::headBytes, Qt::Uninitialized);
    const ssize_t got = fd_ >= 0 ? ::pread(fd_, head.data(), size_t(head.size()), 0) : -1;
    head.truncate(std::max<qsizetype>(got, 0));
    const bool exact =
        std::all_of(demuxers.cbegin(), demuxers.cend(), [&](const QByteArray& demuxer) {
            return MovieEnds::demuxerKnowsLength(demuxer, head);
        });
    const int fd = exact ? -1 : ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        stream->report({MovieReport::LengthRead, {}});
        return;
    }
    std::thread([stream = stream, weak = stream->control, fd, believed = duration(), origin] {
        const qint64 end = MovieTimes::readEnd(fd, believed, [weak] {
            const auto control = weak.lock();
            return !control || control->ending();
        });
        ::close(fd);
        MovieReport read{MovieReport::LengthRead, {}};
        read.length = end > origin ? end - origin : -1;
        stream->report(read);
    }).detach();
}

bool DecoderControl::ending() const {
    const std::lock_guard locked(lock_);
    return ending_;
}

void DecoderControl::finish() {
    GstElement* ending = nullptr;
    {
        // A query from another thread holds a reference of its own once it has the pipeline.
        const std::lock_guard locked(pipelineLock_);
        ending = pipeline.exchange(nullptr);
    }
    if (ending) {
        GstBus* bus = gst_element_get_bus(ending);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_bus_set_flushing(bus, TRUE);
        gst_object_unref(bus);
        gst_element_set_state(ending, GST_STATE_NULL);
        gst_object_unref(ending);
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

GstElement* DecoderControl::runningPipeline() const {
    const std::lock_guard locked(pipelineLock_);
    GstElement* running = pipeline;
    return running ? GST_ELEMENT(gst_object_ref(running)) : nullptr;
}

qint64 DecoderControl::position() const {
    gint64 ns = -1;
    GstElement* running = runningPipeline();
    if (!running)
        return -1;
    if (!gst_element_query_position(running, GST_FORMAT_TIME, &ns))
        ns = -1;
    gst_object_unref(running);
    return ns;
}

qint64 DecoderControl::duration() const {
    gint64 ns = -1;
    GstElement* running = runningPipeline();
    if (!running)
        return -1;
    if (!gst_element_query_duration(running, GST_FORMAT_TIME, &ns))
        ns = -1;
    gst_object_unref(running);
    return ns;
}
