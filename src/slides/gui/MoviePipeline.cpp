// GStreamer's headers first: GLib names members `signals`, which Qt's keywords would replace.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "slides/gui/MoviePipeline.h"

#include <QMetaObject>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "slides/SlidesMediaLog.h"

namespace {

std::atomic<int> alivePipelines{0};

bool gstreamerReady() {
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    return ready;
}

// playbin's flags (GstPlayFlags, which no installed header declares).
enum : guint {
    playVideo = 0x1,
    playAudio = 0x2,
    playSoftVolume = 0x10,
    // Our own bin converts; playbin adds no converter of its own in front of it.
    playNativeVideo = 0x40,
};

// The sound goes out through ALSA's default device, which is the sound server's where one
// runs (its ALSA plugin). PulseAudio's own GStreamer sink, which playbin would choose, writes
// at places it reckons from its stream's timing; after seeks while playing that reckoning can
// run ahead for good, and the movie then stands still or plays on silent until it is left.
// Where ALSA has no device, playbin chooses as it would.
bool alsaSoundUsable() {
    static const bool usable = [] {
        GstElement* alsa = gst_element_factory_make("alsasink", nullptr);
        if (!alsa)
            return false;
        gst_object_ref_sink(alsa);
        const bool opened =
            gst_element_set_state(alsa, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
        gst_element_set_state(alsa, GST_STATE_NULL);
        gst_object_unref(alsa);
        return opened;
    }();
    return usable;
}

// Each decoding thread holds pictures of its own, full size: four keep a full-HD movie in time
// for a fraction of the memory of one a core.
constexpr int mostDecoderThreads = 4;

// Without a box, a picture keeps its own size up to this.
constexpr int unboxedWidth = 1920;
constexpr int unboxedHeight = 1080;

int quarterTurnsOf(const gchar* orientation) {
    const QByteArray o(orientation);
    if (o.endsWith("-90"))
        return 1;
    if (o.endsWith("-180"))
        return 2;
    if (o.endsWith("-270"))
        return 3;
    return 0;
}

qint64 toMs(gint64 ns) {
    return ns < 0 ? -1 : ns / GST_MSECOND;
}

} // namespace

// What GStreamer's streaming threads and the window's thread share: the sizes that decide the
// picture's, and the newest picture until the window takes it.
struct MoviePipeline::Stream {
    std::mutex lock;
    QSize box;
    QSize stored;
    int parN = 1;
    int parD = 1;
    int quarterTurns = 0;
    QSize target;
    // Whether a picture smaller than the box is enlarged to it.
    bool enlarge = true;
    // The bytes of a decoded picture, once a decoder knows its input.
    std::atomic<qint64> decodedBytes{0};
    GstElement* filter = nullptr;
    // The pipeline itself: a refusal is its own error, which no bin inside takes for one of
    // the failed tries it makes while it finds a decoder.
    GstElement* top = nullptr;
    // Only the buffer and its format are kept: the sink reuses its sample objects.
    GstBuffer* newest = nullptr;
    GstVideoInfo newestInfo{};
    quint64 pictures = 0;
    bool reportPending = false;
    std::atomic<bool> refused{false};
    // Valid while the pipeline runs: the owner stops it before it goes.
    MoviePipeline* owner = nullptr;

    ~Stream() {
        if (newest)
            gst_buffer_unref(newest);
    }

    // The picture's own size as it is meant to be seen: as wide as its pixels make it,
    // turned.
    QSize display() const {
        if (stored.isEmpty())
            return {};
        const QSize own(std::max(1, int(std::lround(double(stored.width()) * parN / parD))),
                        stored.height());
        return quarterTurns % 2 ? own.transposed() : own;
    }

    // The converter's output size: the shown size as the frame lies before it is turned.
    // Called with the lock held.
    void applySize() {
        if (stored.isEmpty() || !filter)
            return;
        QSize shown;
        if (box.isEmpty()) {
            shown = display();
            if (shown.width() > unboxedWidth || shown.height() > unboxedHeight)
                shown =
                    MoviePipeline::fittedSize(shown, 1, 1, 0, QSize(unboxedWidth, unboxedHeight));
        } else {
            shown = MoviePipeline::fittedSize(stored, parN, parD, quarterTurns, box);
            const QSize own = display();
            if (!enlarge && own.width() <= shown.width() && own.height() <= shown.height())
                shown = own;
        }
        const QSize unturned = quarterTurns % 2 ? shown.transposed() : shown;
        if (unturned == target)
            return;
        target = unturned;
        GstCaps* caps =
            gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT,
                                target.width(), "height", G_TYPE_INT, target.height(),
                                "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
        g_object_set(filter, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
};

struct MoviePipeline::Gst {
    GstElement* playbin = nullptr;
    GstElement* sink = nullptr;
    int fd = -1;

    static GstBusSyncReply onMessage(GstBus*, GstMessage* message, gpointer data);

    ~Gst() {
        if (playbin) {
            gst_element_set_state(playbin, GST_STATE_NULL);
            GstBus* bus = gst_element_get_bus(playbin);
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
            gst_object_unref(playbin);
        }
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

using StreamPtr = std::shared_ptr<MoviePipeline::Stream>;

void refuse(MoviePipeline::Stream& stream, int width, int height) {
    if (stream.refused.exchange(true))
        return;
    GError* error = g_error_new(GST_STREAM_ERROR, GST_STREAM_ERROR_FORMAT,
                                "picture of %d x %d pixels is too large", width, height);
    gst_element_post_message(stream.top,
                             gst_message_new_error(GST_OBJECT(stream.top), error, nullptr));
    g_error_free(error);
}

// Decoders that run threads of their own say how many they may start.
void setDecoderThreads(GstElement* decoder, int threads) {
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(decoder), "max-threads"))
        g_object_set(decoder, "max-threads", threads, nullptr);
}

// Set before the decoder reads its input's format, which is when it starts its threads.
void chooseThreads(MoviePipeline::Stream& stream, GstPad* pad, const GstStructure* caps, int width,
                   int height) {
    GstElement* decoder = gst_pad_get_parent_element(pad);
    if (!decoder)
        return;
    const QString chroma = QString::fromLatin1(gst_structure_get_string(caps, "chroma-format"));
    guint bits = 8;
    gst_structure_get_uint(caps, "bit-depth-luma", &bits);
    stream.decodedBytes = MoviePipeline::decodedBytes(width, height, chroma, int(bits));
    setDecoderThreads(decoder, MoviePipeline::decoderThreads(width, height, chroma, int(bits)));
    gst_object_unref(decoder);
}

// A decoder's input: a picture declared too large never reaches it.
GstPadProbeReturn guardDecoderInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto& stream = *static_cast<MoviePipeline::Stream*>(data);
    if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            const GstStructure* s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
            int width = 0, height = 0;
            if (s && gst_structure_get_int(s, "width", &width) &&
                gst_structure_get_int(s, "height", &height)) {
                if (MoviePipeline::tooLarge(width, height))
                    refuse(stream, width, height);
                else
                    chooseThreads(stream, pad, s, width, height);
            }
        }
    }
    if (stream.refused)
        return (info->type & GST_PAD_PROBE_TYPE_BUFFER) ||
                       GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS
                   ? GST_PAD_PROBE_DROP
                   : GST_PAD_PROBE_OK;
    return GST_PAD_PROBE_OK;
}

void elementAdded(GstBin*, GstBin*, GstElement* element, gpointer data) {
    GstElementFactory* factory = gst_element_get_factory(element);
    const gchar* klass =
        factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    // Picture decoders are of the kinds Video and Image (JPEG); a sound decoder's input
    // declares no picture size.
    if (!klass || !std::strstr(klass, "Decoder"))
        return;
    // Until its input says how large its pictures are, as many threads as any movie gets.
    setDecoderThreads(element, mostDecoderThreads);
    GstPad* pad = gst_element_get_static_pad(element, "sink");
    if (!pad)
        return;
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                      GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      guardDecoderInput, data, nullptr);
    gst_object_unref(pad);
}

// The decoded pictures' format and the stream's rotation tag decide the converter's output
// size; a picture too large is refused here too, should no decoder have declared it.
GstPadProbeReturn watchVideoInput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& stream = *static_cast<MoviePipeline::Stream*>(data);
    if (info->type & (GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST))
        return stream.refused ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        GstVideoInfo video;
        if (!caps || !gst_video_info_from_caps(&video, caps))
            return GST_PAD_PROBE_OK;
        if (MoviePipeline::tooLarge(video.width, video.height)) {
            refuse(stream, video.width, video.height);
            return GST_PAD_PROBE_DROP;
        }
        const std::lock_guard locked(stream.lock);
        stream.stored = QSize(video.width, video.height);
        stream.parN = std::max(video.par_n, 1);
        stream.parD = std::max(video.par_d, 1);
        stream.applySize();
    } else if (GST_EVENT_TYPE(event) == GST_EVENT_TAG) {
        GstTagList* tags = nullptr;
        gst_event_parse_tag(event, &tags);
        gchar* orientation = nullptr;
        if (tags && gst_tag_list_get_string(tags, GST_TAG_IMAGE_ORIENTATION, &orientation)) {
            const std::lock_guard locked(stream.lock);
            stream.quarterTurns = quarterTurnsOf(orientation);
            stream.applySize();
            g_free(orientation);
        }
    }
    return GST_PAD_PROBE_OK;
}

void keepNewest(MoviePipeline::Stream& stream, GstSample* sample) {
    if (!sample)
        return;
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps)) {
        gst_sample_unref(sample);
        return;
    }
    gst_buffer_ref(buffer);
    gst_sample_unref(sample);
    bool report = false;
    {
        const std::lock_guard locked(stream.lock);
        if (stream.newest)
            gst_buffer_unref(stream.newest);
        stream.newest = buffer;
        stream.newestInfo = info;
        ++stream.pictures;
        report = !std::exchange(stream.reportPending, true);
    }
    if (report)
        QMetaObject::invokeMethod(stream.owner, "takeNewest", Qt::QueuedConnection);
}

// A seek flushes the pipeline: a picture from before it that the window has not taken yet is
// one of the place that was left, and would show after whatever the window showed since.
GstPadProbeReturn dropOnFlush(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& stream = *static_cast<MoviePipeline::Stream*>(data);
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP) {
        const std::lock_guard locked(stream.lock);
        if (stream.newest)
            gst_buffer_unref(std::exchange(stream.newest, nullptr));
    }
    return GST_PAD_PROBE_OK;
}

GstFlowReturn onPreroll(GstAppSink* sink, gpointer data) {
    keepNewest(*static_cast<MoviePipeline::Stream*>(data), gst_app_sink_pull_preroll(sink));
    return GST_FLOW_OK;
}

GstFlowReturn onSample(GstAppSink* sink, gpointer data) {
    keepNewest(*static_cast<MoviePipeline::Stream*>(data), gst_app_sink_pull_sample(sink));
    return GST_FLOW_OK;
}

} // namespace

// Reports of the pipeline go to the window's thread; the rest is dropped here.
GstBusSyncReply MoviePipeline::Gst::onMessage(GstBus*, GstMessage* message, gpointer data) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_ASYNC_DONE:
    case GST_MESSAGE_DURATION_CHANGED: {
        auto* owner = static_cast<MoviePipeline*>(data);
        std::shared_ptr<GstMessage> kept(gst_message_ref(message), gst_message_unref);
        QMetaObject::invokeMethod(
            owner, [owner, kept] { owner->handleMessage(kept.get()); }, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
    // A dropped message is the handler's to give back; it holds its source element, so one
    // kept would keep the whole pipeline.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

namespace {

// The picture of a buffer as an image that holds the buffer until the image goes.
QImage imageOf(GstBuffer* buffer, GstVideoInfo& info) {
    auto* frame = new GstVideoFrame{};
    if (!gst_video_frame_map(frame, &info, buffer, GST_MAP_READ)) {
        gst_buffer_unref(buffer);
        delete frame;
        return {};
    }
    // The frame holds its own reference while mapped.
    gst_buffer_unref(buffer);
    return QImage(
        static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0)),
        GST_VIDEO_FRAME_WIDTH(frame), GST_VIDEO_FRAME_HEIGHT(frame),
        GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0), QImage::Format_RGB32,
        [](void* data) {
            auto* mapped = static_cast<GstVideoFrame*>(data);
            gst_video_frame_unmap(mapped);
            delete mapped;
        },
        frame);
}

} // namespace

MoviePipeline::MoviePipeline(Use use, QObject* parent)
    : QObject(parent), stream_(std::make_shared<Stream>()), use_(use) {
    stream_->owner = this;
    stream_->enlarge = use != Use::FirstPicture;
}

MoviePipeline::~MoviePipeline() {
    // Stops the streaming threads before anything they use goes.
    gst_.reset();
}

void MoviePipeline::prepare() {
    if (!gstreamerReady())
        return;
    for (const char* name : {"playbin", "videoconvertscale", "videoflip", "appsink"})
        if (GstElement* element = gst_element_factory_make(name, nullptr))
            gst_object_unref(gst_object_ref_sink(element));
    alsaSoundUsable();
}

void MoviePipeline::close() {
    gst_.reset();
    loaded_ = false;
    endSeek_ = false;
    seekingTo_ = -1;
    placePicture_ = false;
    picture_ = QImage();
}

void MoviePipeline::handBackMemory(int afterMs) {
    QTimer::singleShot(afterMs, [] { malloc_trim(0); });
}

QSize MoviePipeline::fittedSize(QSize stored, int parN, int parD, int quarterTurns, QSize box) {
    if (stored.isEmpty() || box.isEmpty())
        return {};
    double width = double(stored.width()) * std::max(parN, 1) / std::max(parD, 1);
    double height = stored.height();
    if (quarterTurns % 2)
        std::swap(width, height);
    const double scale = std::min(box.width() / width, box.height() / height);
    return QSize(std::clamp(int(std::lround(width * scale)), 1, box.width()),
                 std::clamp(int(std::lround(height * scale)), 1, box.height()));
}

int MoviePipeline::pipelinesAlive() {
    return alivePipelines;
}

bool MoviePipeline::tooLarge(qint64 width, qint64 height) {
    return width > maxSide || height > maxSide || width * height > maxPixels;
}

qint64 MoviePipeline::decodedBytes(qint64 width, qint64 height, const QString& chroma, int bits) {
    double samples = 1.5;
    if (chroma == QLatin1String("4:4:4"))
        samples = 3.0;
    else if (chroma == QLatin1String("4:2:2"))
        samples = 2.0;
    else if (chroma == QLatin1String("4:0:0"))
        samples = 1.0;
    return qint64(double(std::max<qint64>(width, 1)) * double(std::max<qint64>(height, 1)) *
                  samples * (bits > 8 ? 2.0 : 1.0));
}

int MoviePipeline::decoderThreads(qint64 width, qint64 height, const QString& chroma, int bits) {
    // The pictures the threads hold stay within what the most threads hold of a full-HD movie
    // of 10 bits in 4:2:0, so a 10-bit 4:4:4 movie gets two, and a picture larger still one,
    // which keeps any of them in time too.
    constexpr double budget = mostDecoderThreads * 1920.0 * 1080.0 * 1.5 * 2.0;
    return std::clamp(int(budget / double(decodedBytes(width, height, chroma, bits))), 1,
                      mostDecoderThreads);
}

bool MoviePipeline::open(const QString& path, QString* why) {
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (gst_ || !gstreamerReady())
        return refuse(QStringLiteral("no decoder"));
    // Non-blocking, so a pipe or a device in the movie's place cannot hold the open itself.
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(QStringLiteral("not a regular file"));
    }
    gst_ = std::make_unique<Gst>();
    gst_->fd = fd;

    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* queue = gst_element_factory_make("queue", nullptr);
    GstElement* convert = gst_element_factory_make("videoconvertscale", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* flip = gst_element_factory_make("videoflip", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!playbin || !queue || !convert || !filter || !flip || !sink) {
        for (GstElement* e : {playbin, queue, convert, filter, flip, sink})
            if (e)
                gst_object_unref(e);
        gst_.reset();
        return refuse(QStringLiteral("GStreamer elements missing"));
    }
    gst_->playbin = GST_ELEMENT(gst_object_ref_sink(playbin));
    ++alivePipelines;
    g_object_weak_ref(
        G_OBJECT(playbin), [](gpointer, GObject*) { --alivePipelines; }, nullptr);
    gst_->sink = sink;

    GstElement* video = gst_bin_new("chor-video");
    gst_bin_add_many(GST_BIN(video), queue, convert, filter, flip, sink, nullptr);
    gst_element_link_many(queue, convert, filter, flip, sink, nullptr);
    // The decoder goes on with the next picture while this one is converted.
    g_object_set(queue, "max-size-buffers", 2u, "max-size-bytes", 0u, "max-size-time", guint64(0),
                 nullptr);
    g_object_set(convert, "n-threads", 2u, nullptr);
    g_object_set(flip, "video-direction", GST_VIDEO_ORIENTATION_AUTO, nullptr);
    {
        const std::lock_guard locked(stream_->lock);
        stream_->filter = filter;
        stream_->top = playbin;
    }
    GstCaps* any = gst_caps_from_string("video/x-raw,format=BGRx,pixel-aspect-ratio=1/1");
    g_object_set(filter, "caps", any, nullptr);
    gst_caps_unref(any);
    GstPad* queued = gst_element_get_static_pad(queue, "sink");
    gst_element_add_pad(video, gst_ghost_pad_new("sink", queued));
    gst_object_unref(queued);
    GstPad* input = gst_element_get_static_pad(convert, "sink");
    gst_pad_add_probe(input,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                      GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      watchVideoInput, stream_.get(), nullptr);
    gst_object_unref(input);

    GstPad* sinkInput = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(sinkInput, GST_PAD_PROBE_TYPE_EVENT_FLUSH, dropOnFlush, stream_.get(),
                      nullptr);
    gst_object_unref(sinkInput);

    const bool playing = use_ == Use::Play;
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = onPreroll;
    callbacks.new_sample = onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, stream_.get(), nullptr);
    g_object_set(sink, "sync", gboolean(playing), "qos", gboolean(playing), "max-buffers", 1u,
                 "drop", TRUE, "enable-last-sample", FALSE, nullptr);

    const QByteArray uri = "file:///proc/self/fd/" + QByteArray::number(fd);
    g_object_set(playbin, "uri", uri.constData(), "video-sink", video, "flags",
                 playing ? playVideo | playAudio | playSoftVolume | playNativeVideo
                         : playVideo | playNativeVideo,
                 nullptr);
    if (playing && alsaSoundUsable())
        if (GstElement* sound = gst_element_factory_make("alsasink", nullptr))
            g_object_set(playbin, "audio-sink", sound, nullptr);
    g_signal_connect(playbin, "deep-element-added", G_CALLBACK(elementAdded), stream_.get());

    GstBus* bus = gst_element_get_bus(playbin);
    gst_bus_set_sync_handler(bus, Gst::onMessage, this, nullptr);
    gst_object_unref(bus);
    setVolume(volume_);
    if (gst_element_set_state(playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        // The error itself comes through the bus.
        qCInfo(lcSlidesMedia) << "movie pipeline refused to start:" << path;
    return true;
}

void MoviePipeline::setBox(const QSize& box) {
    bool changed = false;
    {
        const std::lock_guard locked(stream_->lock);
        if (stream_->box == box)
            return;
        stream_->box = box;
        const QSize before = stream_->target;
        stream_->applySize();
        changed = stream_->target != before;
    }
    // A halted movie shows its picture at the new size from the same place.
    if (changed && loaded_ && !isPlaying() && !endSeek_)
        seek(std::max<qint64>(position(), 0));
}

void MoviePipeline::takeNewest() {
    GstBuffer* buffer = nullptr;
    GstVideoInfo info;
    {
        const std::lock_guard locked(stream_->lock);
        buffer = std::exchange(stream_->newest, nullptr);
        info = stream_->newestInfo;
        stream_->reportPending = false;
    }
    if (!buffer)
        return;
    if (failed_) {
        gst_buffer_unref(buffer);
        return;
    }
    picture_ = imageOf(buffer, info);
    if (!picture_.isNull())
        emit pictureReady();
}

void MoviePipeline::handleMessage(void* data) {
    auto* message = static_cast<GstMessage*>(data);
    if (!gst_ || failed_)
        return;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const QString reason = error ? QString::fromUtf8(error->message) : QString();
        if (error)
            g_error_free(error);
        fail(reason);
        return;
    }
    case GST_MESSAGE_EOS:
        if (palindrome_ && !backwards_) {
            const qint64 length = duration();
            backwards_ =
                length > 0 &&
                gst_element_seek(gst_->playbin, -1.0, GST_FORMAT_TIME,
                                 GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                 GST_SEEK_TYPE_SET, 0, GST_SEEK_TYPE_SET,
                                 GstClockTime(length) * GST_MSECOND);
            if (backwards_)
                return;
        }
        backwards_ = false;
        if (looping_) {
            gst_element_seek_simple(gst_->playbin, GST_FORMAT_TIME,
                                    GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), 0);
            emit restarted();
            return;
        }
        ended_ = true;
        emit ended();
        return;
    case GST_MESSAGE_ASYNC_DONE:
        if (!loaded_) {
            loaded_ = true;
            placePicture_ = !wantPlaying_;
            const qint64 length = duration();
            if (length > 0)
                emit durationChanged(length);
            emit loaded();
            return;
        }
        if (endSeek_ && finishEndSeek())
            return;
        if (std::exchange(seekingTo_, -1) >= 0)
            placePicture_ = !wantPlaying_;
        emit settled();
        return;
    case GST_MESSAGE_DURATION_CHANGED: {
        duration_ = -1;
        const qint64 length = duration();
        if (length > 0)
            emit durationChanged(length);
        return;
    }
    default:
        return;
    }
}

void MoviePipeline::fail(const QString& reason) {
    failed_ = true;
    picture_ = QImage();
    // The pipeline goes now; what its threads still report is dropped.
    gst_.reset();
    emit failed(reason);
}

void MoviePipeline::play() {
    if (!gst_)
        return;
    if (std::exchange(ended_, false))
        seek(0);
    wantPlaying_ = true;
    placePicture_ = false;
    gst_element_set_state(gst_->playbin, GST_STATE_PLAYING);
}

void MoviePipeline::pause() {
    wantPlaying_ = false;
    if (gst_)
        gst_element_set_state(gst_->playbin, GST_STATE_PAUSED);
}

bool MoviePipeline::isPlaying() const {
    return gst_ && wantPlaying_ && !ended_;
}

void MoviePipeline::seek(qint64 ms) {
    if (!gst_)
        return;
    // A movie that ran to its end halts at the place it is sent to.
    if (std::exchange(ended_, false))
        pause();
    backwards_ = false;
    seekingTo_ = std::max<qint64>(ms, 0);
    placePicture_ = false;
    gst_element_seek_simple(gst_->playbin, GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            seekingTo_ * GST_MSECOND);
}

void MoviePipeline::seekToLastPicture() {
    if (!gst_)
        return;
    const qint64 length = duration();
    if (length <= 0)
        return;
    // The middle of the last picture: a place at the length shows none.
    const double rate = frameRate();
    const double frame = 1000.0 / (rate > 0 ? rate : 30.0);
    const qint64 place = std::max<qint64>(0, length - qint64(std::ceil(frame / 2)));
    {
        const std::lock_guard locked(stream_->lock);
        picturesAtEndSeek_ = stream_->pictures;
    }
    endSeek_ = true;
    seek(place);
}

bool MoviePipeline::finishEndSeek() {
    endSeek_ = false;
    {
        const std::lock_guard locked(stream_->lock);
        if (stream_->pictures != picturesAtEndSeek_ || !hasVideo())
            return false;
    }
    // The pictures ended before the sound: played backwards from the end, the first picture
    // is the movie's last one. Play starts from the start again, forwards.
    pause();
    return gst_element_seek(gst_->playbin, -1.0, GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            GST_SEEK_TYPE_SET, 0, GST_SEEK_TYPE_SET,
                            GstClockTime(duration()) * GST_MSECOND);
}

qint64 MoviePipeline::duration() const {
    if (duration_ > 0 || !gst_)
        return duration_;
    gint64 ns = -1;
    if (gst_element_query_duration(gst_->playbin, GST_FORMAT_TIME, &ns))
        duration_ = toMs(ns);
    return duration_;
}

qint64 MoviePipeline::position() const {
    // Until a seek is done the pipeline may still report where it was.
    if (seekingTo_ >= 0)
        return seekingTo_;
    gint64 ns = -1;
    if (!gst_ || !gst_element_query_position(gst_->playbin, GST_FORMAT_TIME, &ns))
        return -1;
    return toMs(ns);
}

double MoviePipeline::frameRate() const {
    if (!gst_)
        return 0;
    GstPad* pad = gst_element_get_static_pad(gst_->sink, "sink");
    GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
    int n = 0, d = 1;
    if (caps) {
        gst_structure_get_fraction(gst_caps_get_structure(caps, 0), "framerate", &n, &d);
        gst_caps_unref(caps);
    }
    if (pad)
        gst_object_unref(pad);
    return d > 0 ? double(n) / d : 0.0;
}

void MoviePipeline::setVolume(double linear) {
    volume_ = std::clamp(linear, 0.0, 1.0);
    if (gst_ && use_ == Use::Play)
        g_object_set(gst_->playbin, "volume", volume_, nullptr);
}

void MoviePipeline::setLooping(bool looping) {
    looping_ = looping;
}

bool MoviePipeline::isLoaded() const {
    return loaded_;
}

bool MoviePipeline::hasVideo() const {
    gint videos = 0;
    if (gst_)
        g_object_get(gst_->playbin, "n-video", &videos, nullptr);
    return videos > 0;
}

QImage MoviePipeline::picture() const {
    return picture_;
}

qint64 MoviePipeline::decodedPictureBytes() const {
    return stream_->decodedBytes;
}

QSize MoviePipeline::displaySize() const {
    const std::lock_guard locked(stream_->lock);
    return stream_->display();
}
