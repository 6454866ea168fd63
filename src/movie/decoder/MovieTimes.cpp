// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "movie/MovieLog.h"

namespace {

// An animated GIF's pictures reach libav's GIF decoder with the times their own delays give
// them (its demuxer reads them), but the decoder draws every picture onto the one it made
// first after a flush and hands each out with that picture's time: all of them at 0 with 0.1 s
// each, shown at once and, after a seek, cut away as lying before the place sought. Around the
// decoder the times are put right: it is given a segment from 0, so it cuts nothing away, and
// each picture it hands out takes the time of the picture it was given in the same turn (one
// out for one in: it reorders none, and drops none with its QoS off), inside the real segment,
// which goes on downstream in place of the decoder's.
//
// libav's GIF demuxer, as it starts out, never ends: at the file's end it asks for more, again
// and again, on a whole core. Sent back to its start once, it ends. So its first picture is
// not let through: it is sent back to its start from there, and the pictures pass from then on.
struct GifTimes {
    std::mutex lock;
    // Time and length of the pictures given to the decoder and not yet handed out.
    std::deque<std::pair<GstClockTime, GstClockTime>> given;
    GstSegment segment{};
    bool hasSegment = false;
    // The demuxer is being sent back to its start, or has been.
    bool restarting = false;
    bool restarted = false;
};

using GifTimesPtr = std::shared_ptr<GifTimes>;

// More than the decoder ever holds: one that handed out fewer than it was given (a broken
// picture) leaves no more behind than this.
constexpr std::size_t gifTimesKept = 64;

// Sends the demuxer back to its start, from a thread of GStreamer's own: its streaming thread,
// which the decoder's input runs in, is the one a flushing seek stops.
void restartGifDemuxer(GstElement* decoder, gpointer data) {
    GifTimes& times = **static_cast<GifTimesPtr*>(data);
    GstPad* input = gst_element_get_static_pad(decoder, "sink");
    const bool sent =
        input &&
        gst_pad_push_event(
            input, gst_event_new_seek(1.0, GST_FORMAT_TIME,
                                      GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                      GST_SEEK_TYPE_SET, 0, GST_SEEK_TYPE_NONE, 0));
    if (input)
        gst_object_unref(input);
    if (sent)
        return;
    // Played as it is, it shows its pictures, if not its end.
    const std::lock_guard locked(times.lock);
    times.restarting = false;
    times.restarted = true;
}

GstPadProbeReturn gifDecoderInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    const GifTimesPtr& shared = *static_cast<GifTimesPtr*>(data);
    GifTimes& times = *shared;
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        const std::lock_guard locked(times.lock);
        if (!times.restarted) {
            if (!std::exchange(times.restarting, true)) {
                GstElement* decoder = gst_pad_get_parent_element(pad);
                gst_element_call_async(
                    decoder, restartGifDemuxer, new GifTimesPtr(shared),
                    [](gpointer data) { delete static_cast<GifTimesPtr*>(data); });
                gst_object_unref(decoder);
            }
            return GST_PAD_PROBE_DROP;
        }
        times.given.emplace_back(GST_BUFFER_PTS(buffer), GST_BUFFER_DURATION(buffer));
        while (times.given.size() > gifTimesKept)
            times.given.pop_front();
        return GST_PAD_PROBE_OK;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) {
        const std::lock_guard locked(times.lock);
        times.given.clear();
        if (std::exchange(times.restarting, false))
            times.restarted = true;
    } else if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
        const GstSegment* real = nullptr;
        gst_event_parse_segment(event, &real);
        if (!real || real->format != GST_FORMAT_TIME)
            return GST_PAD_PROBE_OK;
        GstSegment fromStart;
        gst_segment_copy_into(real, &fromStart);
        fromStart.start = 0;
        fromStart.time = 0;
        fromStart.position = 0;
        {
            const std::lock_guard locked(times.lock);
            gst_segment_copy_into(real, &times.segment);
            times.hasSegment = true;
        }
        GstEvent* replaced = gst_event_new_segment(&fromStart);
        gst_event_set_seqnum(replaced, gst_event_get_seqnum(event));
        gst_event_unref(event);
        GST_PAD_PROBE_INFO_DATA(info) = replaced;
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn gifDecoderOutput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GifTimes& times = **static_cast<GifTimesPtr*>(data);
    if (!(info->type & GST_PAD_PROBE_TYPE_BUFFER)) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT)
            return GST_PAD_PROBE_OK;
        GstEvent* real = nullptr;
        {
            const std::lock_guard locked(times.lock);
            if (!times.hasSegment)
                return GST_PAD_PROBE_OK;
            real = gst_event_new_segment(&times.segment);
        }
        gst_event_set_seqnum(real, gst_event_get_seqnum(event));
        gst_event_unref(event);
        GST_PAD_PROBE_INFO_DATA(info) = real;
        return GST_PAD_PROBE_OK;
    }
    GstClockTime pts = GST_CLOCK_TIME_NONE, duration = GST_CLOCK_TIME_NONE;
    bool before = false;
    {
        const std::lock_guard locked(times.lock);
        if (times.given.empty())
            return GST_PAD_PROBE_OK;
        std::tie(pts, duration) = times.given.front();
        times.given.pop_front();
        // A picture that ends before the place sought was drawn only for the ones after it.
        if (times.hasSegment && GST_CLOCK_TIME_IS_VALID(pts)) {
            const GstClockTime end = pts + (GST_CLOCK_TIME_IS_VALID(duration) ? duration : 0);
            before = end <= times.segment.start && pts < times.segment.start;
        }
    }
    if (before)
        return GST_PAD_PROBE_DROP;
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_BUFFER_PTS(buffer) = pts;
    GST_BUFFER_DURATION(buffer) = duration;
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    return GST_PAD_PROBE_OK;
}

void addGifProbe(GstElement* decoder, const char* padName, GstPadProbeCallback callback,
                 const GifTimesPtr& times) {
    GstPad* pad = gst_element_get_static_pad(decoder, padName);
    if (!pad)
        return;
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER |
                                      GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                      GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      callback, new GifTimesPtr(times),
                      [](gpointer data) { delete static_cast<GifTimesPtr*>(data); });
    gst_object_unref(pad);
}

// What reading a movie's end may take at most: the file's last group is read in a few
// milliseconds, even of a file of gigabytes.
constexpr int endReadingMs = 1500;
// How far before the length its demuxer gives the reading is sent, and from where it is sent
// again where that found nothing (a guess past the end); and what it reads at most from there.
constexpr qint64 endReadingBack[] = {2 * qint64(GST_SECOND), 10 * qint64(GST_SECOND)};
constexpr quint64 endReadingBytes = 32 * 1024 * 1024;

// A pipeline of the file's demuxers and parsers only, each stream into a sink that keeps
// nothing and holds nothing up (streams interleaved in the file reach their sinks from one
// thread), which reads the file's last group of pictures: its streams' end is the file's.
struct EndReader {
    GstElement* pipeline = nullptr;
    GstElement* parse = nullptr;
    std::mutex lock;
    // In nanoseconds of the movie's time: the latest end of any stream's data; -1 until some is.
    qint64 end = -1;
    // The buffers seen and the file's bytes read, where each stream's next buffer starts and
    // how long its last one was where none tells its length (the time between two), by its pad.
    quint64 buffers = 0;
    quint64 bytes = 0;
    bool running = false;
    std::map<GstPad*, qint64> next;
    std::map<GstPad*, qint64> last;
    std::map<GstPad*, qint64> gap;
    bool refused = false;
};

// A picture's length where its buffer tells none: one over the stream's pictures a second.
GstClockTime pictureLength(GstPad* pad) {
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        return GST_CLOCK_TIME_NONE;
    int n = 0, d = 0;
    const bool known =
        gst_caps_get_size(caps) > 0 &&
        gst_structure_get_fraction(gst_caps_get_structure(caps, 0), "framerate", &n, &d) && n > 0 &&
        d > 0;
    gst_caps_unref(caps);
    return known ? gst_util_uint64_scale_int(GST_SECOND, d, n) : GST_CLOCK_TIME_NONE;
}

bool carriesPictures(GstPad* pad) {
    GstCaps* caps = gst_pad_get_current_caps(pad);
    const bool pictures =
        caps && gst_caps_get_size(caps) > 0 &&
        g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "video/");
    if (caps)
        gst_caps_unref(caps);
    return pictures;
}

void noteEndOf(EndReader& reader, GstPad* pad, GstBuffer* buffer) {
    GstClockTime pts = GST_BUFFER_PTS(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(pts))
        pts = GST_BUFFER_DTS(buffer);
    GstClockTime duration = GST_BUFFER_DURATION(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(duration))
        duration = pictureLength(pad);
    if (!GST_CLOCK_TIME_IS_VALID(pts)) {
        // A program stream stamps only some of its pictures (several small ones share a
        // packet): the others follow the one before.
        if (!GST_CLOCK_TIME_IS_VALID(duration))
            return;
        const std::lock_guard locked(reader.lock);
        const auto next = reader.next.find(pad);
        if (next != reader.next.end()) {
            next->second += qint64(duration);
            reader.end = std::max(reader.end, next->second);
        }
        return;
    }
    GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
    if (!event)
        return;
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    guint64 time = 0;
    // Past the segment's end too: a length stored too short is what is looked for.
    const bool known = segment && segment->format == GST_FORMAT_TIME &&
                       gst_segment_to_stream_time_full(segment, GST_FORMAT_TIME, pts, &time) > 0;
    gst_event_unref(event);
    if (!known)
        return;
    const bool picture = !GST_CLOCK_TIME_IS_VALID(duration) && carriesPictures(pad);
    bool first = false;
    {
        const std::lock_guard locked(reader.lock);
        // Where nothing tells a picture's length (a WebM written live, whose caps tell no
        // rate), the time since the one before. (A piece of sound that tells none, a DVD's
        // linear PCM, ends with the pictures, or little after them.)
        qint64 length = GST_CLOCK_TIME_IS_VALID(duration) ? qint64(duration) : 0;
        const auto before = reader.last.find(pad);
        if (before != reader.last.end() && qint64(time) > before->second)
            reader.gap[pad] = qint64(time) - before->second;
        reader.last[pad] = qint64(time);
        if (picture) {
            const auto gap = reader.gap.find(pad);
            length = gap != reader.gap.end() ? gap->second : 0;
        }
        const qint64 end = qint64(time) + length;
        reader.next[pad] = end;
        ++reader.buffers;
        first = !std::exchange(reader.running, true);
        reader.end = std::max(reader.end, end);
    }
    // Tells the reader's thread that the streams run: it may send them to the end now.
    if (first)
        gst_element_post_message(
            reader.pipeline,
            gst_message_new_application(GST_OBJECT(reader.pipeline),
                                        gst_structure_new_empty("chor-end-reader-running")));
}

GstPadProbeReturn endReaderData(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto& reader = *static_cast<EndReader*>(data);
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        noteEndOf(reader, pad, GST_PAD_PROBE_INFO_BUFFER(info));
    } else if (info->type & GST_PAD_PROBE_TYPE_BUFFER_LIST) {
        GstBufferList* list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
        for (guint i = 0; i < gst_buffer_list_length(list); ++i)
            noteEndOf(reader, pad, gst_buffer_list_get(list, i));
    }
    return GST_PAD_PROBE_OK;
}

void endReaderStream(GstElement*, GstPad* pad, gpointer data) {
    auto& reader = *static_cast<EndReader*>(data);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return;
    g_object_set(sink, "sync", FALSE, "async", FALSE, "enable-last-sample", FALSE, nullptr);
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      endReaderData, &reader, nullptr);
    gst_bin_add(GST_BIN(reader.pipeline), sink);
    gst_element_sync_state_with_parent(sink);
    GstPad* input = gst_element_get_static_pad(sink, "sink");
    gst_pad_link(pad, input);
    gst_object_unref(input);
}

GstPadProbeReturn endReaderBytes(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& reader = *static_cast<EndReader*>(data);
    const std::lock_guard locked(reader.lock);
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER)
        reader.bytes += gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info));
    return GST_PAD_PROBE_OK;
}

// The same elements as the movie's own pipeline may take.
GValueArray* endReaderFactories(GstElement*, GstPad*, GstCaps* caps, gpointer) {
    return MovieChoices::admittedFor(caps);
}

// A stream that none of those elements would take goes no further: parsebin, given none to
// take, would have nothing to plug and complain of it.
gboolean endReaderContinues(GstElement*, GstPad*, GstCaps* caps, gpointer) {
    if (!caps || gst_caps_is_any(caps) || gst_caps_is_empty(caps) ||
        MovieChoices::admittedTakes(caps, true))
        return TRUE;
    // Its data reaches a sink as it is, and tells its times if it has any.
    return FALSE;
}

// Every element parsebin plugs in is one the movie may have; of a demuxer's streams the first
// picture and sound streams are read, as the movie's pipeline plays them.
void endReaderElement(GstBin*, GstBin*, GstElement* element, gpointer data) {
    auto& reader = *static_cast<EndReader*>(data);
    // Its own sinks are not parsebin's choice.
    if (!gst_object_has_as_ancestor(GST_OBJECT(element), GST_OBJECT(reader.parse)))
        return;
    std::optional<MovieAdmission::Role> role;
    if (MovieChoices::admit(element, role)) {
        if (role == MovieAdmission::Role::Container)
            MovieChoices::keepFirstStreams(element);
        return;
    }
    const std::lock_guard locked(reader.lock);
    reader.refused = true;
}

// Waits on the reader's bus for one of `types` until `deadline`, looking every 50 ms whether it
// is still wanted: the message's type, or 0 on an error, the deadline, a refusal, more read than
// `bytesAtMost` or where it is not.
GstMessageType awaitEndReader(EndReader& reader, GstBus* bus, GstMessageType types,
                              std::chrono::steady_clock::time_point deadline,
                              const std::function<bool()>& abandoned,
                              quint64 bytesAtMost = G_MAXUINT64) {
    for (;;) {
        if (abandoned() || std::chrono::steady_clock::now() >= deadline)
            return GstMessageType(0);
        {
            const std::lock_guard locked(reader.lock);
            if (reader.refused || reader.bytes > bytesAtMost)
                return GstMessageType(0);
        }
        GstMessage* message = gst_bus_timed_pop_filtered(bus, 50 * GST_MSECOND,
                                                         GstMessageType(types | GST_MESSAGE_ERROR));
        if (!message)
            continue;
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        gst_message_unref(message);
        return type == GST_MESSAGE_ERROR ? GstMessageType(0) : type;
    }
}

} // namespace

namespace MovieTimes {

void retimeGifDecoder(GstElement* decoder) {
    GstElementFactory* factory = gst_element_get_factory(decoder);
    if (!factory ||
        qstrcmp(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), "avdec_gif") != 0)
        return;
    // Dropped for lateness, a picture would take the next one's time with it.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(decoder), "qos"))
        g_object_set(decoder, "qos", FALSE, nullptr);
    const auto times = std::make_shared<GifTimes>();
    addGifProbe(decoder, "sink", gifDecoderInput, times);
    addGifProbe(decoder, "src", gifDecoderOutput, times);
}

qint64 readEnd(int fd, qint64 believedNs, const std::function<bool()>& abandoned) {
    using namespace std::chrono;
    const auto started = steady_clock::now();
    const auto deadline = started + milliseconds(endReadingMs);
    EndReader reader;
    GstElement* source = MovieSource::make(fd);
    GstElement* parse = gst_element_factory_make("parsebin", nullptr);
    if (!source || !parse) {
        for (GstElement* e : {source, parse})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return -1;
    }
    reader.pipeline = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)));
    reader.parse = parse;
    gst_bin_add_many(GST_BIN(reader.pipeline), source, parse, nullptr);
    gst_element_link(source, parse);
    if (GstPad* read = gst_element_get_static_pad(source, "src")) {
        gst_pad_add_probe(read, GST_PAD_PROBE_TYPE_BUFFER, endReaderBytes, &reader, nullptr);
        gst_object_unref(read);
    }
    g_signal_connect(parse, "autoplug-continue", G_CALLBACK(endReaderContinues), &reader);
    g_signal_connect(parse, "autoplug-factories", G_CALLBACK(endReaderFactories), &reader);
    g_signal_connect(parse, "pad-added", G_CALLBACK(endReaderStream), &reader);
    g_signal_connect(reader.pipeline, "deep-element-added", G_CALLBACK(endReaderElement), &reader);
    GstBus* bus = gst_element_get_bus(reader.pipeline);

    // Once its streams run (its demuxer has read the file's header, which the movie's own
    // pipeline read a moment ago), it is sent to a little before the length its demuxer gives,
    // to the key picture there, and reads from there to the end; never from the file's start.
    // Where that finds nothing (a guess past the end), from further back.
    bool whole = false;
    quint64 bytesBefore = 0;
    if (gst_element_set_state(reader.pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE &&
        awaitEndReader(reader, bus, GST_MESSAGE_APPLICATION, deadline, abandoned) ==
            GST_MESSAGE_APPLICATION) {
        for (const qint64 back : endReadingBack) {
            quint64 readBefore = 0;
            {
                const std::lock_guard locked(reader.lock);
                readBefore = reader.buffers;
                bytesBefore = reader.bytes;
                reader.end = -1;
            }
            if (!gst_element_seek(reader.pipeline, 1.0, GST_FORMAT_TIME,
                                  GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                                  GST_SEEK_TYPE_SET,
                                  GstClockTime(std::max<qint64>(believedNs - back, 0)),
                                  GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE))
                break;
            whole = awaitEndReader(reader, bus, GST_MESSAGE_EOS, deadline, abandoned,
                                   bytesBefore + endReadingBytes) == GST_MESSAGE_EOS;
            const std::lock_guard locked(reader.lock);
            if (!whole || reader.buffers > readBefore)
                break;
            whole = false;
        }
    }
    gst_element_set_state(reader.pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(reader.pipeline);
    const std::lock_guard locked(reader.lock);
    qCDebug(lcMovie) << "read a movie's end in"
                     << duration_cast<milliseconds>(steady_clock::now() - started).count() << "ms,"
                     << (reader.bytes - bytesBefore) / 1024 << "KB from where it was sent";
    return whole ? reader.end : -1;
}

} // namespace MovieTimes
