// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/gui/MoviePipelineParts.h"

#include <QCoreApplication>
#include <QMetaObject>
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

#include "movie/MovieEnds.h"
#include "movie/MovieLog.h"

namespace {

// How far a copy's threads stand back (0 normal, 19 last).
constexpr int copyNice = 10;

// Every pipeline's thread, so the program's end can end them and wait for them. Never
// destroyed: a thread that hangs in a decoder may outlive the program's own objects.
struct ControlThreads {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
    // Asked to end and not yet ended.
    int ending = 0;
    std::vector<std::weak_ptr<MoviePipeline::Control>> all;
};

ControlThreads& controlThreads() {
    static auto* threads = new ControlThreads;
    return *threads;
}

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

// Reports of the pipeline go to the window's thread as values: a message kept would keep its
// element, and with it the pipeline, until the window took it.
GstBusSyncReply onMessage(GstBus*, GstMessage* message, gpointer data) {
    auto& stream = *static_cast<MoviePipeline::Stream*>(data);
    using Report = MoviePipeline::Report;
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
                    control->post([](MoviePipeline::Control& control) { control.readLength(); });
        }
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        stream.report({Report::DurationChanged, {}});
        break;
    case GST_MESSAGE_STREAM_STATUS: {
        // A copy's threads give way to everything else: the movie shown beside it keeps its
        // rate. (A thread's decoders start theirs from it and inherit its place.) They are
        // threads of the copy's own, which end with it.
        GstStreamStatusType type{};
        gst_message_parse_stream_status(message, &type, nullptr);
        if (stream.use != MoviePipeline::Use::Copy)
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

MoviePipeline::Stream::~Stream() {
    if (newest)
        gst_buffer_unref(newest);
    if (lastBefore)
        gst_buffer_unref(lastBefore);
}

void MoviePipeline::Stream::report(const Report& what) {
    const std::weak_ptr<Stream> weak = weak_from_this();
    const std::lock_guard locked(lock);
    if (closed_)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, what] {
            const auto stream = weak.lock();
            if (stream && stream->owner)
                stream->owner->take(what);
        },
        Qt::QueuedConnection);
}

bool MoviePipeline::Stream::notAdmitted(GstMessage* missing) {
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

void MoviePipeline::Stream::closeReports() {
    const std::lock_guard locked(lock);
    closed_ = true;
}

void MoviePipeline::Stream::refuse(const QString& reason) {
    if (refused.exchange(true) || !top)
        return;
    GError* error =
        g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_FORMAT, reason.toUtf8().constData());
    gst_element_post_message(top, gst_message_new_error(GST_OBJECT(top), error, nullptr));
    g_error_free(error);
}

MoviePipeline::Control::Control(std::shared_ptr<Stream> stream, QString path)
    : stream(std::move(stream)), path(std::move(path)) {}

MoviePipeline::Control::~Control() = default;

std::shared_ptr<MoviePipeline::Control>
MoviePipeline::Control::start(std::shared_ptr<Stream> stream, const QString& path) {
    auto control = std::make_shared<Control>(std::move(stream), path);
    auto& threads = controlThreads();
    {
        const std::lock_guard locked(threads.lock);
        ++threads.running;
        std::erase_if(threads.all, [](const auto& weak) { return weak.expired(); });
        threads.all.push_back(control);
    }
    control->stream->control = control;
    std::thread([control] {
        control->run();
        auto& threads = controlThreads();
        const std::lock_guard locked(threads.lock);
        --threads.running;
        --threads.ending;
        threads.ended.notify_all();
    }).detach();
    return control;
}

void MoviePipeline::Control::post(Task task) {
    const std::lock_guard locked(lock_);
    if (ending_)
        return;
    tasks_.emplace_back(std::move(task), false);
    wake_.notify_one();
}

void MoviePipeline::Control::postSeek(Task task) {
    const std::lock_guard locked(lock_);
    if (ending_)
        return;
    if (!tasks_.empty() && tasks_.back().second)
        tasks_.pop_back();
    tasks_.emplace_back(std::move(task), true);
    wake_.notify_one();
}

bool MoviePipeline::Control::seekWaiting() const {
    const std::lock_guard locked(lock_);
    return ending_ ||
           std::any_of(tasks_.begin(), tasks_.end(), [](const auto& task) { return task.second; });
}

void MoviePipeline::Control::end() {
    const std::lock_guard locked(lock_);
    if (std::exchange(ending_, true))
        return;
    {
        // Counted before the thread can see it and end.
        auto& threads = controlThreads();
        const std::lock_guard counted(threads.lock);
        ++threads.ending;
    }
    tasks_.clear();
    wake_.notify_one();
}

void MoviePipeline::Control::run() {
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

void MoviePipeline::Control::begin() {
    {
        const std::lock_guard locked(lock_);
        if (ending_)
            return;
    }
    const auto refuse = [this](const QString& reason) { stream->report({Report::Error, reason}); };
    // Non-blocking, so a pipe or a device in the movie's place cannot hold the open itself.
    const QByteArray name = path.toLocal8Bit();
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(QStringLiteral("not a regular file"));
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
        qCInfo(lcMovie) << "movie pipeline refused to start:" << path;
}

void MoviePipeline::Control::readLength() {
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
        stream->report({Report::LengthRead, {}});
        return;
    }
    auto& threads = controlThreads();
    {
        const std::lock_guard locked(threads.lock);
        ++threads.running;
    }
    std::thread([stream = stream, weak = stream->control, fd, believed = duration(), origin] {
        const qint64 end = MovieTimes::readEnd(fd, believed, [weak] {
            const auto control = weak.lock();
            return !control || control->ending();
        });
        ::close(fd);
        Report read{Report::LengthRead, {}};
        read.length = end > origin ? end - origin : -1;
        stream->report(read);
        auto& threads = controlThreads();
        const std::lock_guard locked(threads.lock);
        --threads.running;
        threads.ended.notify_all();
    }).detach();
}

bool MoviePipeline::Control::ending() const {
    const std::lock_guard locked(lock_);
    return ending_;
}

void MoviePipeline::Control::finish() {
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

GstElement* MoviePipeline::Control::runningPipeline() const {
    const std::lock_guard locked(pipelineLock_);
    GstElement* running = pipeline;
    return running ? GST_ELEMENT(gst_object_ref(running)) : nullptr;
}

qint64 MoviePipeline::Control::position() const {
    gint64 ns = -1;
    GstElement* running = runningPipeline();
    if (!running)
        return -1;
    if (!gst_element_query_position(running, GST_FORMAT_TIME, &ns))
        ns = -1;
    gst_object_unref(running);
    return ns;
}

qint64 MoviePipeline::Control::duration() const {
    gint64 ns = -1;
    GstElement* running = runningPipeline();
    if (!running)
        return -1;
    if (!gst_element_query_duration(running, GST_FORMAT_TIME, &ns))
        ns = -1;
    gst_object_unref(running);
    return ns;
}

bool MoviePipeline::endAll(int ms) {
    auto& threads = controlThreads();
    std::vector<std::shared_ptr<Control>> open;
    {
        const std::lock_guard locked(threads.lock);
        for (const auto& weak : threads.all)
            if (auto control = weak.lock())
                open.push_back(std::move(control));
    }
    for (const auto& control : open) {
        control->stream->closeReports();
        control->end();
    }
    open.clear();
    std::unique_lock locked(threads.lock);
    return threads.ended.wait_for(locked, std::chrono::milliseconds(ms),
                                  [&] { return threads.running == 0; });
}

int MoviePipeline::pipelinesEnding() {
    auto& threads = controlThreads();
    const std::lock_guard locked(threads.lock);
    return threads.ending;
}
