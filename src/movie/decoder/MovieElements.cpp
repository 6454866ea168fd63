// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "movie/MovieBounds.h"
#include "movie/MovieFit.h"
#include "movie/MovieLog.h"

namespace {

using Stream = DecoderStream;

std::atomic<int> alivePipelines{0};

// A copy's JPEG pictures: a minute at the projector's size takes about 200 MB.
constexpr int copyQuality = 90;

// What the converter makes: RGB for the window to paint, 4:2:0 for a copy's encoder.
const char* pictureFormat(const DecoderStream& stream) {
    return stream.use == MovieUse::Copy ? "I420" : "BGRx";
}

// A picture for the program: BGRx of exactly the size shown, as the program paints it.
bool isShownPicture(const GstVideoInfo& info) {
    return GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_BGRx;
}

// The caps of the converter's output. A copy's pictures keep the colours of the movie's
// (jpegenc stores the samples as they are), also where it is scaled to a size whose default
// colours are others; its way back reads them as those (MovieSeeks).
GstCaps* pictureCaps(const DecoderStream& stream) {
    GstCaps* caps =
        gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, pictureFormat(stream),
                            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    if (stream.use == MovieUse::Copy && !stream.colours.isEmpty())
        gst_caps_set_simple(caps, "colorimetry", G_TYPE_STRING, stream.colours.constData(),
                            nullptr);
    return caps;
}

constexpr gint64 soundAheadUs = 100 * 1000;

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
        if (MovieBounds::tooLarge(video.width, video.height)) {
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
    if (caps && buffer && gst_video_info_from_caps(&info, caps) && isShownPicture(info)) {
        {
            const std::lock_guard locked(stream.lock);
            ++stream.picturesSinceFlush;
        }
        // Where the picture stands in the streams' time, as the pipeline's place reads it, and
        // where it ends: its own length, else one over the pictures a second.
        qint64 place = -1;
        qint64 end = -1;
        const GstSegment* segment = gst_sample_get_segment(sample);
        const GstClockTime pts = GST_BUFFER_PTS(buffer);
        if (segment && segment->format == GST_FORMAT_TIME && GST_CLOCK_TIME_IS_VALID(pts)) {
            const guint64 time = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts);
            if (GST_CLOCK_TIME_IS_VALID(time)) {
                GstClockTime length = GST_BUFFER_DURATION(buffer);
                if (!GST_CLOCK_TIME_IS_VALID(length))
                    length = info.fps_n > 0
                                 ? gst_util_uint64_scale_int(GST_SECOND, info.fps_d, info.fps_n)
                                 : 0;
                place = qint64(time);
                end = qint64(time + length);
            }
        }
        stream.output.picture(buffer, info, place, end);
    }
    gst_sample_unref(sample);
}

// A seek flushes the pipeline: a picture from before it that the program has not shown yet is
// one of the place that was left, and would show after whatever the program showed since.
GstPadProbeReturn dropOnFlush(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP) {
        {
            const std::lock_guard locked(stream.lock);
            stream.picturesSinceFlush = 0;
        }
        stream.output.flushed();
    }
    return GST_PAD_PROBE_OK;
}

// The converter in front of the sink asks how to allocate its pictures: in the memory the
// program reads them from, so that no picture is copied on its way.
GstPadProbeReturn offerPool(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& stream = *static_cast<Stream*>(data);
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION)
        return GST_PAD_PROBE_OK;
    stream.output.proposeAllocation(query);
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
    const bool copy = stream.use == MovieUse::Copy;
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
        sink = newElement("fdsink");
        elements.insert(elements.end(), {encode, mux, sink});
        if (encode)
            g_object_set(encode, "quality", copyQuality, nullptr);
        if (sink) {
            const std::lock_guard locked(stream.lock);
            g_object_set(sink, "fd", stream.copyTarget, nullptr);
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
    GstCaps* any = pictureCaps(stream);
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
    gst_pad_add_probe(sinkInput, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, offerPool, &stream, nullptr);
    gst_object_unref(sinkInput);

    const bool inTime = stream.use == MovieUse::Play;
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
    // A tenth of a second of sound ahead of what is heard (ALSA's sink holds a fifth by
    // default): a looping movie on a container that takes no segment seek is sent on from its
    // start once its last pictures are on their way to be shown, and the sound of its next round
    // reaches the device before it is due.
    if (output && g_object_class_find_property(G_OBJECT_GET_CLASS(output), "buffer-time"))
        g_object_set(output, "buffer-time", soundAheadUs, nullptr);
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
    const bool sound = name == "audio/x-raw" && stream.use == MovieUse::Play;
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
    MovieSeeks::watchInput(stream, bin, picture);
    gst_bin_add(GST_BIN(stream.top), bin);
    GstPad* input = gst_element_get_static_pad(bin, "sink");
    if (gst_pad_link(pad, input) != GST_PAD_LINK_OK)
        qCWarning(lcMovie) << "a movie's stream could not be linked:" << name;
    gst_object_unref(input);
    gst_element_sync_state_with_parent(bin);
    if (picture)
        stream.hasVideo = true;
}

} // namespace

namespace MovieElements {

bool ready() {
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    return ready;
}

void prepare() {
    if (!ready())
        return;
    for (const char* name :
         {"decodebin", "deinterlace", "queue", "videoconvert", "videoscale", "capsfilter",
          "videoflip", "appsink", "audioconvert", "audioresample", "volume"})
        if (GstElement* element = newElement(name))
            gst_object_unref(gst_object_ref_sink(element));
    GstCaps* none = gst_caps_new_empty_simple("video/x-none");
    MovieChoices::admittedTakes(none, false);
    gst_caps_unref(none);
}

void prepareSound() {
    if (ready())
        alsaSoundUsable();
}

GstElement* build(Stream& stream, int fd, QString& why) {
    GstElement* source = MovieSource::make(fd);
    GstElement* decode = newElement("decodebin");
    if (!madeAll({source, decode})) {
        why = QStringLiteral("GStreamer elements missing");
        return nullptr;
    }
    GstElement* pipeline = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)));
    ++alivePipelines;
    g_object_weak_ref(
        G_OBJECT(pipeline), [](gpointer, GObject*) { --alivePipelines; }, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, decode, nullptr);
    gst_element_link(source, decode);
    {
        const std::lock_guard locked(stream.lock);
        stream.top = pipeline;
        stream.source = source;
    }
    MovieChoices::connectDecoding(stream, pipeline, decode);
    g_signal_connect(decode, "pad-added", G_CALLBACK(streamFound), &stream);
    return pipeline;
}

int pipelinesAlive() {
    return alivePipelines;
}

} // namespace MovieElements

void DecoderStream::applySize() {
    if (stored.isEmpty() || !filter)
        return;
    const QSize unturned = MovieFit::target(stored, parN, parD, quarterTurns, box, enlarge);
    if (unturned == target)
        return;
    target = unturned;
    GstCaps* caps = pictureCaps(*this);
    gst_caps_set_simple(caps, "width", G_TYPE_INT, target.width(), "height", G_TYPE_INT,
                        target.height(), nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
}
