// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "slides/gui/MoviePipelineParts.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "slides/MovieBitstream.h"
#include "slides/SlidesMediaLog.h"

namespace {

using Stream = MoviePipeline::Stream;

// Each decoding thread holds pictures of its own, full size: four keep a full-HD movie in time
// for a fraction of the memory of one a core.
constexpr int mostThreads = 4;

// Without a box, a picture keeps its own size up to this.
constexpr int unboxedWidth = 1920;
constexpr int unboxedHeight = 1080;

std::mutex hookLock;
std::function<void()> decoderHook;

std::atomic<int> alivePipelines{0};

// A copy's JPEG pictures: a minute at the projector's size takes about 170 MB.
constexpr int copyQuality = 85;

// What the converter makes: RGB for the window to paint, 4:2:0 for a copy's encoder.
const char* pictureFormat(const MoviePipeline::Stream& stream) {
    return stream.use == MoviePipeline::Use::Copy ? "I420" : "BGRx";
}

// The sound goes out through ALSA's default device, which is the sound server's where one
// runs (its ALSA plugin). PulseAudio's own GStreamer sink writes at places it reckons from its
// stream's timing; after seeks while playing that reckoning can run ahead for good, and the
// movie then stands still or plays on silent until it is left. Where ALSA has no device, the
// desktop's choice is taken.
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

// The demuxers that may be plugged in: caps they take are a container, not a stream of
// pictures or sound.
bool isContainer(GstCaps* caps) {
    return MovieElements::allowedTakes(caps, false);
}

// The stream a pad carries: its own stream id, or the one of the pad its data came in by (a
// queue's output has it once the first data has passed).
QByteArray streamIdOf(GstPad* pad) {
    GstPad* current = GST_PAD(gst_object_ref(pad));
    for (int step = 0; current && step < 8; ++step) {
        if (gchar* id = gst_pad_get_stream_id(current)) {
            const QByteArray found(id);
            g_free(id);
            gst_object_unref(current);
            return found;
        }
        GstPad* next = nullptr;
        if (GST_IS_GHOST_PAD(current)) {
            next = gst_ghost_pad_get_target(GST_GHOST_PAD(current));
        } else if (GST_PAD_IS_SRC(current)) {
            GstIterator* links = gst_pad_iterate_internal_links(current);
            GValue item = G_VALUE_INIT;
            if (links && gst_iterator_next(links, &item) == GST_ITERATOR_OK) {
                next = GST_PAD(g_value_dup_object(&item));
                g_value_unset(&item);
            }
            if (links)
                gst_iterator_free(links);
        } else {
            next = gst_pad_get_peer(current);
        }
        gst_object_unref(current);
        current = next;
    }
    if (current)
        gst_object_unref(current);
    return {};
}

// decodebin's factories for a stream, filtered: nothing that reaches beyond the file. Where
// nothing else would take the stream, the file is refused at once.
GValueArray* allowedFactories(GstElement*, GstPad*, GstCaps* caps, GValueArray* factories,
                              gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    QByteArrayList refused;
    GValueArray* kept = MovieElements::keepAllowed(factories, &refused);
    if (kept->n_values == 0 && !refused.isEmpty()) {
        gchar* what = gst_caps_to_string(caps);
        qCInfo(lcSlidesMedia) << "movie refused:" << what << "would need" << refused.join(", ");
        g_free(what);
        stream.refuse(QStringLiteral("names what lies outside the file"));
    }
    return kept;
}

// Only the first picture stream is decoded, and with sound the first sound stream; containers
// are opened, every other stream is left as it is.
gboolean wantedStream(GstElement*, GstPad* pad, GstCaps* caps, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    if (!caps || gst_caps_is_empty(caps) || gst_caps_is_any(caps) || isContainer(caps))
        return TRUE;
    const QByteArray name(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
    const bool picture = name.startsWith("video/") || name.startsWith("image/");
    const bool sound = name.startsWith("audio/");
    const QByteArray id = streamIdOf(pad);
    const std::lock_guard locked(stream.lock);
    if (picture || sound)
        stream.streamSeen = true;
    if (picture) {
        if (!std::exchange(stream.pictureClaimed, true))
            stream.pictureStream = id;
        return stream.pictureStream == id;
    }
    if (sound && stream.use == MoviePipeline::Use::Play) {
        if (!std::exchange(stream.soundClaimed, true))
            stream.soundStream = id;
        return stream.soundStream == id;
    }
    return FALSE;
}

// A copy is made beside a playing movie: its decoder takes two threads at most.
int threadsFor(const Stream& stream, int threads) {
    return stream.use == MoviePipeline::Use::Copy ? std::min(threads, 2) : threads;
}

// Decoders that run threads of their own say how many they may start.
void setDecoderThreads(GstElement* decoder, int threads) {
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(decoder), "max-threads"))
        g_object_set(decoder, "max-threads", threads, nullptr);
}

// What a picture decoder is given and gives, watched in its own thread before it acts on it.
struct DecoderGuard {
    Stream* stream = nullptr;
    GstElement* decoder = nullptr;
    // The media type of its input, and the picture its input last declared.
    QByteArray codec;
    DeclaredPicture declared;
};

using GuardPtr = std::shared_ptr<DecoderGuard>;

bool checkPicture(DecoderGuard& guard, const DeclaredPicture& picture) {
    if (!MoviePipeline::refusedPicture(picture.width, picture.height, picture.chroma, picture.bits,
                                       guard.codec))
        return true;
    guard.stream->refuse(QStringLiteral("picture of %1 x %2 pixels (%3, %4 bits) is too large")
                             .arg(picture.width)
                             .arg(picture.height)
                             .arg(picture.chroma)
                             .arg(picture.bits));
    return false;
}

DeclaredPicture declaredByCaps(const GstStructure* s, int width, int height) {
    DeclaredPicture picture;
    picture.width = width;
    picture.height = height;
    if (const gchar* chroma = gst_structure_get_string(s, "chroma-format"))
        picture.chroma = QString::fromLatin1(chroma);
    guint bits = 8;
    if (gst_structure_get_uint(s, "bit-depth-luma", &bits))
        picture.bits = int(bits);
    return picture;
}

bool checkBuffer(DecoderGuard& guard, GstBuffer* buffer) {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return true;
    const auto picture = MovieBitstream::declared(
        guard.codec, QByteArrayView(reinterpret_cast<const char*>(map.data), qsizetype(map.size)));
    gst_buffer_unmap(buffer, &map);
    if (!picture || *picture == guard.declared)
        return true;
    guard.declared = *picture;
    return checkPicture(guard, *picture);
}

// A decoder's input: every size declared, by the container, its parser or the picture's own
// header, is checked before the decoder sees it; the decoder's threads are chosen by it.
GstPadProbeReturn guardDecoderInput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    DecoderGuard& guard = **static_cast<GuardPtr*>(data);
    Stream& stream = *guard.stream;
    const bool isBuffer = info->type & (GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST);
    if (!isBuffer && GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS &&
        !stream.refused) {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(GST_PAD_PROBE_INFO_EVENT(info), &caps);
        const GstStructure* s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
        if (s) {
            guard.codec = gst_structure_get_name(s);
            int width = 0, height = 0;
            if (gst_structure_get_int(s, "width", &width) &&
                gst_structure_get_int(s, "height", &height)) {
                const DeclaredPicture picture = declaredByCaps(s, width, height);
                if (checkPicture(guard, picture)) {
                    stream.decodedBytes =
                        MoviePipeline::decodedBytes(width, height, picture.chroma, picture.bits);
                    // Set before the decoder reads its input's format, which is when it
                    // starts its threads.
                    setDecoderThreads(
                        guard.decoder,
                        threadsFor(stream, MoviePipeline::decoderThreads(
                                               width, height, picture.chroma, picture.bits)));
                }
            }
        }
    }
    if (isBuffer && !stream.refused) {
        std::function<void()> hook;
        {
            const std::lock_guard locked(hookLock);
            hook = decoderHook;
        }
        if (hook)
            hook();
        if (MovieBitstream::reads(guard.codec)) {
            if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
                checkBuffer(guard, GST_PAD_PROBE_INFO_BUFFER(info));
            } else {
                GstBufferList* list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
                for (guint i = 0; i < gst_buffer_list_length(list) && !stream.refused; ++i)
                    checkBuffer(guard, gst_buffer_list_get(list, i));
            }
        }
    }
    if (stream.refused &&
        (isBuffer || GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS))
        return GST_PAD_PROBE_DROP;
    return GST_PAD_PROBE_OK;
}

// A decoder's output format, told before it takes memory for its pictures: a size its input
// did not declare is checked here.
GstPadProbeReturn guardDecoderOutput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    DecoderGuard& guard = **static_cast<GuardPtr*>(data);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    GstVideoInfo video;
    if (guard.stream->refused)
        return GST_PAD_PROBE_DROP;
    if (!caps || !gst_video_info_from_caps(&video, caps))
        return GST_PAD_PROBE_OK;
    DeclaredPicture picture;
    picture.width = int(video.width);
    picture.height = int(video.height);
    const GstVideoFormatInfo* format = video.finfo;
    picture.bits = std::max(int(GST_VIDEO_FORMAT_INFO_DEPTH(format, 0)), 8);
    if (GST_VIDEO_FORMAT_INFO_N_COMPONENTS(format) < 3)
        picture.chroma = QStringLiteral("4:0:0");
    else if (GST_VIDEO_FORMAT_INFO_IS_RGB(format))
        picture.chroma = QStringLiteral("4:4:4");
    else
        picture.chroma = GST_VIDEO_FORMAT_INFO_W_SUB(format, 1) == 0   ? QStringLiteral("4:4:4")
                         : GST_VIDEO_FORMAT_INFO_H_SUB(format, 1) == 0 ? QStringLiteral("4:2:2")
                                                                       : QStringLiteral("4:2:0");
    return checkPicture(guard, picture) ? GST_PAD_PROBE_OK : GST_PAD_PROBE_DROP;
}

void addGuard(GstElement* decoder, const char* padName, GstPadProbeType types,
              GstPadProbeCallback callback, const GuardPtr& guard) {
    GstPad* pad = gst_element_get_static_pad(decoder, padName);
    if (!pad)
        return;
    gst_pad_add_probe(pad, types, callback, new GuardPtr(guard),
                      [](gpointer data) { delete static_cast<GuardPtr*>(data); });
    gst_object_unref(pad);
}

void elementAdded(GstBin*, GstBin*, GstElement* element, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    GstElementFactory* factory = gst_element_get_factory(element);
    const QByteArray klass = MovieElements::klassOf(factory);
    if (element != stream.source && MovieElements::reachesOutside(klass)) {
        // Only the file's own source reads anything; this one never runs.
        gst_element_set_locked_state(element, TRUE);
        qCInfo(lcSlidesMedia) << "movie refused: it brought" << GST_ELEMENT_NAME(element);
        stream.refuse(QStringLiteral("names what lies outside the file"));
        return;
    }
    // Picture decoders are of the kinds Video and Image (JPEG).
    if (!klass.contains("Decoder") || !(klass.contains("Video") || klass.contains("Image")))
        return;
    ++stream.pictureDecoders;
    // Until its input says how large its pictures are, as many threads as any movie gets.
    setDecoderThreads(element, threadsFor(stream, mostThreads));
    auto guard = std::make_shared<DecoderGuard>();
    guard->stream = &stream;
    guard->decoder = element;
    addGuard(element, "sink",
             GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_BUFFER |
                             GST_PAD_PROBE_TYPE_BUFFER_LIST),
             guardDecoderInput, guard);
    addGuard(element, "src", GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, guardDecoderOutput, guard);
    MovieTimes::retimeGifDecoder(element);
}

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

// The decoded pictures' format and the stream's rotation tag decide the converter's output
// size; a picture too large is refused here too, should no decoder have declared it.
GstPadProbeReturn watchVideoInput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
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
            stream.refuse(QStringLiteral("picture of %1 x %2 pixels is too large")
                              .arg(video.width)
                              .arg(video.height));
            return GST_PAD_PROBE_DROP;
        }
        const std::lock_guard locked(stream.lock);
        stream.stored = QSize(video.width, video.height);
        stream.parN = std::max(video.par_n, 1);
        stream.parD = std::max(video.par_d, 1);
        stream.frameRate = video.fps_d > 0 ? double(video.fps_n) / video.fps_d : 0.0;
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

void keepNewest(Stream& stream, GstSample* sample) {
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
        ++stream.picturesSinceFlush;
        report = !std::exchange(stream.reportPending, true);
    }
    if (report)
        stream.report({MoviePipeline::Report::NewPicture, {}});
}

// A seek flushes the pipeline: a picture from before it that the window has not taken yet is
// one of the place that was left, and would show after whatever the window showed since.
GstPadProbeReturn dropOnFlush(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP) {
        const std::lock_guard locked(stream.lock);
        if (stream.newest)
            gst_buffer_unref(std::exchange(stream.newest, nullptr));
        stream.picturesSinceFlush = 0;
    }
    return GST_PAD_PROBE_OK;
}

GstFlowReturn onPreroll(GstAppSink* sink, gpointer data) {
    keepNewest(*static_cast<Stream*>(data), gst_app_sink_pull_preroll(sink));
    return GST_FLOW_OK;
}

GstFlowReturn onSample(GstAppSink* sink, gpointer data) {
    keepNewest(*static_cast<Stream*>(data), gst_app_sink_pull_sample(sink));
    return GST_FLOW_OK;
}

GstElement* newElement(const char* factory) {
    return gst_element_factory_make(factory, nullptr);
}

// Elements made for a bin: all of them, or none (those made are given back).
bool madeAll(const std::vector<GstElement*>& elements) {
    if (std::all_of(elements.begin(), elements.end(), [](GstElement* e) { return e; }))
        return true;
    for (GstElement* e : elements)
        if (e)
            gst_object_unref(gst_object_ref_sink(e));
    return false;
}

// A bin of the elements linked in a row, taking its input by the first one's; null, and the
// elements given back, where one could not be made.
GstElement* binInRow(const char* name, const std::vector<GstElement*>& elements) {
    if (!madeAll(elements))
        return nullptr;
    GstElement* bin = gst_bin_new(name);
    GstElement* before = nullptr;
    for (GstElement* e : elements) {
        gst_bin_add(GST_BIN(bin), e);
        if (before)
            gst_element_link(before, e);
        before = e;
    }
    GstPad* input = gst_element_get_static_pad(*elements.begin(), "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", input));
    gst_object_unref(input);
    return bin;
}

// The pictures' way: the fields of an interlaced picture woven into whole pictures, each field
// one (a progressive picture passes untouched); a queue, so the decoder goes on with the next
// picture while this one is converted; the conversion and then the scaling to the size shown
// (in one thread each, the least work of the ways GStreamer offers, measured on every kind of
// movie: a converter that also scales, or several threads, cost 10-40 % more); the turn; the
// sink that hands them over, or, for a copy, the JPEG encoder and the file.
GstElement* makeVideoBin(Stream& stream) {
    const bool copy = stream.use == MoviePipeline::Use::Copy;
    GstElement* weave = newElement("deinterlace");
    GstElement* queue = newElement("queue");
    GstElement* convert = newElement("videoconvert");
    GstElement* scale = newElement("videoscale");
    GstElement* filter = newElement("capsfilter");
    GstElement* flip = newElement("videoflip");
    std::vector<GstElement*> elements{weave, queue, convert, scale, filter, flip};
    GstElement* sink = nullptr;
    if (copy) {
        GstElement* encode = newElement("jpegenc");
        GstElement* mux = newElement("matroskamux");
        sink = newElement("filesink");
        elements.insert(elements.end(), {encode, mux, sink});
        if (encode)
            g_object_set(encode, "quality", copyQuality, nullptr);
        if (sink) {
            const std::lock_guard locked(stream.lock);
            g_object_set(sink, "location", stream.copyTarget.toLocal8Bit().constData(), nullptr);
        }
    } else {
        sink = newElement("appsink");
        elements.push_back(sink);
    }
    GstElement* video = binInRow("chor-video", elements);
    if (!video)
        return nullptr;
    // Motion-adaptive where the stream says its pictures are interlaced: no comb on moving
    // edges, still text flickers half as much as line doubling, at a line doubler's cost.
    gst_util_set_object_arg(G_OBJECT(weave), "mode", "auto");
    gst_util_set_object_arg(G_OBJECT(weave), "fields", "all");
    gst_util_set_object_arg(G_OBJECT(weave), "method", "greedyl");
    g_object_set(queue, "max-size-buffers", 2u, "max-size-bytes", 0u, "max-size-time", guint64(0),
                 nullptr);
    g_object_set(flip, "video-direction", GST_VIDEO_ORIENTATION_AUTO, nullptr);
    // Until a rotation tag turns it, the turn lets every picture through as it is: the element
    // copies each picture otherwise (5 MB at full HD), as it sets itself to pass them through
    // only when a tag changes its way.
    gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(flip), TRUE);
    GstCaps* any =
        gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, pictureFormat(stream),
                            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(filter, "caps", any, nullptr);
    gst_caps_unref(any);
    {
        const std::lock_guard locked(stream.lock);
        stream.filter = filter;
        stream.applySize();
    }
    GstPad* input = gst_element_get_static_pad(convert, "sink");
    gst_pad_add_probe(input,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                      GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      watchVideoInput, &stream, nullptr);
    gst_object_unref(input);
    if (copy)
        return video;
    GstPad* sinkInput = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(sinkInput, GST_PAD_PROBE_TYPE_EVENT_FLUSH, dropOnFlush, &stream, nullptr);
    gst_object_unref(sinkInput);

    const bool inTime = stream.use == MoviePipeline::Use::Play;
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = onPreroll;
    callbacks.new_sample = onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &stream, nullptr);
    g_object_set(sink, "sync", gboolean(inTime), "qos", gboolean(inTime), "max-buffers", 1u, "drop",
                 TRUE, "enable-last-sample", FALSE, nullptr);
    return video;
}

// The sound's way to the desktop's sound output, at the movie's volume.
GstElement* makeSoundBin(Stream& stream) {
    GstElement* queue = newElement("queue");
    GstElement* convert = newElement("audioconvert");
    GstElement* resample = newElement("audioresample");
    GstElement* volume = newElement("volume");
    GstElement* output = newElement(alsaSoundUsable() ? "alsasink" : "autoaudiosink");
    GstElement* sound = binInRow("chor-sound", {queue, convert, resample, volume, output});
    if (!sound)
        return nullptr;
    {
        const std::lock_guard locked(stream.lock);
        stream.volumeElement = volume;
        g_object_set(volume, "volume", stream.volume.load(), nullptr);
    }
    return sound;
}

// A decoded stream, exposed: the first picture stream to the pictures' way, the first sound
// stream (when played) to the sound's; any other is left unlinked.
void streamFound(GstElement*, GstPad* pad, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QByteArray name(caps && !gst_caps_is_empty(caps)
                              ? gst_structure_get_name(gst_caps_get_structure(caps, 0))
                              : "");
    if (caps)
        gst_caps_unref(caps);
    const bool picture = name == "video/x-raw";
    const bool sound = name == "audio/x-raw" && stream.use == MoviePipeline::Use::Play;
    {
        const std::lock_guard locked(stream.lock);
        if ((!picture && !sound) || (picture && stream.videoLinked) ||
            (sound && stream.soundLinked))
            return;
        (picture ? stream.videoLinked : stream.soundLinked) = true;
    }
    GstElement* bin = picture ? makeVideoBin(stream) : makeSoundBin(stream);
    if (!bin) {
        stream.refuse(QStringLiteral("GStreamer elements missing"));
        return;
    }
    gst_bin_add(GST_BIN(stream.top), bin);
    GstPad* input = gst_element_get_static_pad(bin, "sink");
    if (gst_pad_link(pad, input) != GST_PAD_LINK_OK)
        qCWarning(lcSlidesMedia) << "a movie's stream could not be linked:" << name;
    gst_object_unref(input);
    gst_element_sync_state_with_parent(bin);
    if (picture)
        stream.hasVideo = true;
}

// A file in which no stream of pictures or sound was found is no movie.
void allStreamsFound(GstElement*, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    bool none = false;
    {
        const std::lock_guard locked(stream.lock);
        none = !stream.streamSeen;
    }
    if (none)
        stream.refuse(QStringLiteral("holds no pictures and no sound"));
}

} // namespace

namespace MovieElements {

QByteArray klassOf(GstElementFactory* factory) {
    const gchar* klass =
        factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    return QByteArray(klass ? klass : "");
}

bool reachesOutside(const QByteArray& klass) {
    return klass.contains("Source") || klass.contains("Network") || klass.contains("Adaptive") ||
           klass.contains("Payloader");
}

bool allowedBehindFile(GstElementFactory* factory) {
    const QByteArray klass = klassOf(factory);
    const bool reads =
        klass.contains("Demuxer") || klass.contains("Parser") || klass.contains("Decoder");
    return reads && !reachesOutside(klass) && !klass.contains("Sink");
}

GValueArray* keepAllowed(GValueArray* factories, QByteArrayList* refused) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GValueArray* kept = g_value_array_new(factories->n_values);
    for (guint i = 0; i < factories->n_values; ++i) {
        GValue* value = g_value_array_get_nth(factories, i);
        auto* factory = GST_ELEMENT_FACTORY(g_value_get_object(value));
        if (allowedBehindFile(factory))
            g_value_array_append(kept, value);
        else if (refused)
            *refused << gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory));
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return kept;
}

bool allowedTakes(GstCaps* caps, bool parsers) {
    const auto kept = [](GstElementFactoryListType type) {
        GList* all = gst_element_factory_list_get_elements(type, GST_RANK_MARGINAL);
        GList* allowed = nullptr;
        for (GList* f = all; f; f = f->next)
            if (allowedBehindFile(GST_ELEMENT_FACTORY(f->data)))
                allowed = g_list_prepend(allowed, gst_object_ref(f->data));
        gst_plugin_feature_list_free(all);
        return allowed;
    };
    static GList* const demuxers = kept(GST_ELEMENT_FACTORY_TYPE_DEMUXER);
    static GList* const demuxersAndParsers =
        kept(GST_ELEMENT_FACTORY_TYPE_DEMUXER | GST_ELEMENT_FACTORY_TYPE_PARSER);
    for (GList* f = parsers ? demuxersAndParsers : demuxers; f; f = f->next)
        if (gst_element_factory_can_sink_any_caps(GST_ELEMENT_FACTORY(f->data), caps))
            return true;
    return false;
}

bool ready() {
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    return ready;
}

void prepare() {
    if (!ready())
        return;
    for (const char* name :
         {"filesrc", "decodebin", "deinterlace", "queue", "videoconvert", "videoscale",
          "capsfilter", "videoflip", "appsink", "audioconvert", "audioresample", "volume"})
        if (GstElement* element = newElement(name))
            gst_object_unref(gst_object_ref_sink(element));
    alsaSoundUsable();
    GstCaps* none = gst_caps_new_empty_simple("video/x-none");
    isContainer(none);
    gst_caps_unref(none);
}

GstElement* build(Stream& stream, int fd, QString& why) {
    GstElement* source = newElement("filesrc");
    GstElement* decode = newElement("decodebin");
    if (!madeAll({source, decode})) {
        why = QStringLiteral("GStreamer elements missing");
        return nullptr;
    }
    GstElement* pipeline = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)));
    ++alivePipelines;
    g_object_weak_ref(
        G_OBJECT(pipeline), [](gpointer, GObject*) { --alivePipelines; }, nullptr);
    // The decoders read the file that was checked, whatever its name leads to by now.
    const QByteArray location = "/proc/self/fd/" + QByteArray::number(fd);
    g_object_set(source, "location", location.constData(), nullptr);
    // Streams left undecoded are not handed out.
    g_object_set(decode, "expose-all-streams", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, decode, nullptr);
    gst_element_link(source, decode);
    {
        const std::lock_guard locked(stream.lock);
        stream.top = pipeline;
        stream.source = source;
    }
    g_signal_connect(decode, "autoplug-sort", G_CALLBACK(allowedFactories), &stream);
    g_signal_connect(decode, "autoplug-continue", G_CALLBACK(wantedStream), &stream);
    g_signal_connect(decode, "pad-added", G_CALLBACK(streamFound), &stream);
    g_signal_connect(decode, "no-more-pads", G_CALLBACK(allStreamsFound), &stream);
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(elementAdded), &stream);
    return pipeline;
}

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

} // namespace MovieElements

void MoviePipeline::Stream::applySize() {
    if (stored.isEmpty() || !filter)
        return;
    QSize shown;
    if (box.isEmpty()) {
        shown = display();
        if (shown.width() > unboxedWidth || shown.height() > unboxedHeight)
            shown = MoviePipeline::fittedSize(shown, 1, 1, 0, QSize(unboxedWidth, unboxedHeight));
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
        gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, pictureFormat(*this), "width",
                            G_TYPE_INT, target.width(), "height", G_TYPE_INT, target.height(),
                            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
}

QSize MoviePipeline::Stream::display() const {
    if (stored.isEmpty())
        return {};
    const QSize own(std::max(1, int(std::lround(double(stored.width()) * parN / parD))),
                    stored.height());
    return quarterTurns % 2 ? own.transposed() : own;
}

int MoviePipeline::pipelinesAlive() {
    return alivePipelines;
}

void MoviePipeline::setDecoderInputHook(std::function<void()> hook) {
    const std::lock_guard locked(hookLock);
    decoderHook = std::move(hook);
}

int MoviePipeline::decoderThreads(qint64 width, qint64 height, const QString& chroma, int bits) {
    // The pictures the threads hold stay within what the most threads hold of a full-HD movie
    // of 10 bits in 4:2:0, so a 10-bit 4:4:4 movie gets two, and a picture larger still one,
    // which keeps any of them in time too.
    constexpr double budget = mostThreads * 1920.0 * 1080.0 * 1.5 * 2.0;
    return std::clamp(int(budget / double(decodedBytes(width, height, chroma, bits))), 1,
                      mostThreads);
}
