// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "movie/MovieLog.h"

// A seek lands on the picture of its place on every container, as GStreamer's accurate seek does
// where the demuxer knows the key pictures (MP4, Matroska with cues): there it starts at the key
// picture before the place and the decoder leaves out the pictures before it. A DVD's program
// stream, a transport stream or a WebM written live holds no index: its demuxer starts near the
// place, and the decoder waits for the next key picture, a picture from half a second to seconds
// after the place (or, near the end, none at all: "No valid frames decoded before end of stream",
// an error after which the pipeline takes no seek any more).
//
// So each stream's way into our bins is watched. A seek names its place (`clipAt`, in the
// movie's time); the segment each bin is given is made to start there, so the pictures and the
// sound before it are left out by the sinks and the first picture after it plays at once; and
// the first picture after a flush tells whether the seek landed: where it comes later than the
// place with none before it, the demuxer started past the key picture the place needs, and the
// seek is sent again from further back (one, four, sixteen, sixty-four seconds, then the file's
// start), the place staying the same. The last picture left out is kept: where nothing follows it
// (a place after the last picture, the sound running longer), it is the picture shown. A decoder
// that ends without having handed out a picture since a flush is passed by with the end itself,
// so it raises no error.
//
// A looping movie goes from its end to its start without a flush where its demuxer takes it: the
// seek that sends it to its start asks for a segment, whose end the pipeline reports while the
// pictures of the end are still on their way, and a seek sent then without a flush continues the
// streams from the start behind them, so the last picture stands only its own time (a flush
// halts the sinks and starts them again: the last picture stands two or three of its times, as
// long as the first takes to come through the pipeline). Only the loop's own
// seeks are segment seeks, and only forwards: the buttons' are ordinary ones, whose end is the
// streams' end that "Ende" and the palindrome's turn are found by.

namespace {

using PipelineStream = DecoderStream;
using namespace std::chrono_literals;

// Later than its place by more than this, a seek's first picture has missed it.
constexpr GstClockTime landingTolerance = 2 * GST_MSECOND;

// What one bin's input saw since the last flush.
struct InputWatch {
    PipelineStream* stream = nullptr;
    bool picture = false;
    // The timestamp its segment was made to start at; none where it was left as it came.
    GstClockTime clipFrom = GST_CLOCK_TIME_NONE;
    // The segment it passed on last, and whether its first data came.
    GstSegment segment{};
    bool started = false;
    // Whether data came since that segment, without a flush.
    bool passedSinceSegment = false;
};

void dropLastBefore(PipelineStream& stream) {
    if (stream.lastBefore)
        gst_buffer_unref(std::exchange(stream.lastBefore, nullptr));
}

// A looping movie's next segment, sent on from its start without a flush, starts where the
// last one ends. Its demuxer counts the time gone by up to the last place it read, which may lie
// short of the segment's end (an MP4 whose edit list shifts its pictures by two): the first
// picture of the next segment would be due with the last one of this, which would never be seen.
bool goOnFromTheEnd(const InputWatch& watch, GstSegment& next) {
    const GstSegment& last = watch.segment;
    if (!watch.passedSinceSegment || watch.stream->segmentRun == 0 || next.rate <= 0 ||
        next.format != GST_FORMAT_TIME || last.format != GST_FORMAT_TIME || last.rate <= 0 ||
        !GST_CLOCK_TIME_IS_VALID(last.stop))
        return false;
    const guint64 end = gst_segment_to_running_time(&last, GST_FORMAT_TIME, last.stop);
    if (!GST_CLOCK_TIME_IS_VALID(end) || next.base <= last.base || next.base >= end)
        return false;
    next.base = end;
    return true;
}

// The segment made to start at the stream's place, where the seek named one after its start.
void clipSegment(InputWatch& watch, GstPadProbeInfo* info) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    const GstSegment* given = nullptr;
    gst_event_parse_segment(event, &given);
    PipelineStream& stream = *watch.stream;
    qint64 clipAt = -1;
    {
        const std::lock_guard locked(stream.lock);
        clipAt = stream.clipAt;
    }
    GstSegment segment;
    gst_segment_copy_into(given, &segment);
    bool changed = goOnFromTheEnd(watch, segment);
    watch.passedSinceSegment = false;
    watch.clipFrom = GST_CLOCK_TIME_NONE;
    if (clipAt >= 0 && segment.format == GST_FORMAT_TIME && segment.rate > 0) {
        const guint64 from =
            gst_segment_position_from_stream_time(&segment, GST_FORMAT_TIME, guint64(clipAt));
        if (GST_CLOCK_TIME_IS_VALID(from)) {
            watch.clipFrom = from;
            if (from > segment.start) {
                segment.start = from;
                segment.position = from;
                segment.time = guint64(clipAt);
                changed = true;
            }
        }
    }
    gst_segment_copy_into(&segment, &watch.segment);
    if (!changed)
        return;
    GstEvent* replaced = gst_event_new_segment(&segment);
    gst_event_set_seqnum(replaced, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = replaced;
}

// A picture on its way in: left out where it ends before the place (and kept as the last
// left out), or where the seek missed its place.
GstPadProbeReturn judgePicture(InputWatch& watch, GstBuffer* buffer) {
    PipelineStream& stream = *watch.stream;
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    const std::lock_guard locked(stream.lock);
    if (stream.landedLate)
        return GST_PAD_PROBE_DROP;
    if (!GST_CLOCK_TIME_IS_VALID(pts) || !GST_CLOCK_TIME_IS_VALID(watch.clipFrom)) {
        stream.passedSinceFlush = true;
        return GST_PAD_PROBE_OK;
    }
    const GstClockTime duration = GST_BUFFER_DURATION(buffer);
    const GstClockTime end = pts + (GST_CLOCK_TIME_IS_VALID(duration) ? duration : 0);
    if (end <= watch.clipFrom && pts < watch.clipFrom) {
        dropLastBefore(stream);
        stream.lastBefore = gst_buffer_ref(buffer);
        return GST_PAD_PROBE_DROP;
    }
    if (!stream.passedSinceFlush && !stream.lastBefore && stream.checkLanding &&
        pts > watch.clipFrom + landingTolerance) {
        stream.landedLate = true;
        return GST_PAD_PROBE_DROP;
    }
    stream.passedSinceFlush = true;
    return GST_PAD_PROBE_OK;
}

// The movie's time starts with its first data (a DVD's clock stands at half a second there, a
// camcorder's where it stood): the earliest of its pictures' and its sound's.
void noteOrigin(InputWatch& watch, GstBuffer* buffer) {
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    if (watch.started || !GST_CLOCK_TIME_IS_VALID(pts) || watch.segment.format != GST_FORMAT_TIME)
        return;
    watch.started = true;
    const guint64 time = gst_segment_to_stream_time(&watch.segment, GST_FORMAT_TIME, pts);
    if (!GST_CLOCK_TIME_IS_VALID(time))
        return;
    PipelineStream& stream = *watch.stream;
    const std::lock_guard locked(stream.lock);
    if (stream.origin < 0 || qint64(time) < stream.origin)
        stream.origin = qint64(time);
}

// A way back's pictures are of the colours of the movie's own, whatever its decoder declares.
void relabelCaps(InputWatch& watch, GstPadProbeInfo* info) {
    QByteArray colours;
    {
        const std::lock_guard locked(watch.stream->lock);
        colours = watch.stream->relabel;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    if (!caps || gst_caps_get_size(caps) == 0)
        return;
    if (colours.isEmpty()) {
        // What the movie's pictures are, for a copy of them to be in.
        GstVideoInfo video;
        if (!gst_video_info_from_caps(&video, caps))
            return;
        gchar* own = gst_video_colorimetry_to_string(&video.colorimetry);
        const std::lock_guard locked(watch.stream->lock);
        watch.stream->colours = QByteArray(own ? own : "");
        g_free(own);
        return;
    }
    GstCaps* relabelled = gst_caps_copy(caps);
    GstStructure* s = gst_caps_get_structure(relabelled, 0);
    gst_structure_set(s, "colorimetry", G_TYPE_STRING, colours.constData(), nullptr);
    gst_structure_remove_field(s, "chroma-site");
    GstEvent* replaced = gst_event_new_caps(relabelled);
    gst_caps_unref(relabelled);
    gst_event_set_seqnum(replaced, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = replaced;
}

GstPadProbeReturn watchInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto& watch = *static_cast<InputWatch*>(data);
    PipelineStream& stream = *watch.stream;
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        watch.passedSinceSegment = true;
        noteOrigin(watch, GST_PAD_PROBE_INFO_BUFFER(info));
        return watch.picture ? judgePicture(watch, GST_PAD_PROBE_INFO_BUFFER(info))
                             : GST_PAD_PROBE_OK;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_FLUSH_STOP:
        watch.clipFrom = GST_CLOCK_TIME_NONE;
        watch.passedSinceSegment = false;
        if (watch.picture) {
            const std::lock_guard locked(stream.lock);
            dropLastBefore(stream);
            stream.passedSinceFlush = false;
            stream.landedLate = false;
        }
        break;
    case GST_EVENT_SEGMENT:
        clipSegment(watch, info);
        break;
    case GST_EVENT_CAPS:
        if (watch.picture)
            relabelCaps(watch, info);
        break;
    case GST_EVENT_EOS: {
        if (!watch.picture)
            break;
        GstBuffer* last = nullptr;
        {
            const std::lock_guard locked(stream.lock);
            if (!stream.passedSinceFlush && !stream.landedLate && stream.lastBefore &&
                GST_CLOCK_TIME_IS_VALID(watch.clipFrom)) {
                last = gst_buffer_make_writable(std::exchange(stream.lastBefore, nullptr));
                stream.passedSinceFlush = true;
            }
        }
        // Nothing came at or after the place: the last picture before it stands there.
        if (last) {
            GST_BUFFER_PTS(last) = watch.clipFrom;
            GST_BUFFER_DTS(last) = GST_CLOCK_TIME_NONE;
            gst_pad_chain(pad, last);
        }
        break;
    }
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

// A decoder's way in and out since the last flush.
struct DecoderWatch {
    GstElement* decoder = nullptr;
    std::atomic<bool> given{false};
    std::atomic<bool> handedOut{false};
};

GstPadProbeReturn decoderInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto& watch = *static_cast<DecoderWatch*>(data);
    if (info->type & (GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST)) {
        watch.given = true;
        return GST_PAD_PROBE_OK;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) {
        watch.given = false;
        watch.handedOut = false;
    } else if (GST_EVENT_TYPE(event) == GST_EVENT_EOS && watch.given && !watch.handedOut) {
        // Pictures on their way through its threads come out first.
        GstQuery* drain = gst_query_new_drain();
        const bool drained = gst_pad_query(pad, drain);
        gst_query_unref(drain);
        // A decoder that cannot be asked hands out what it holds at the end itself.
        if (watch.handedOut || !drained)
            return GST_PAD_PROBE_OK;
        // Given only pictures it cannot decode (the ones after a seek's place, before the next
        // key picture): the end goes past it, and the seek is sent again from further back.
        GstPad* output = gst_element_get_static_pad(watch.decoder, "src");
        if (output) {
            gst_pad_push_event(output, gst_event_ref(event));
            gst_object_unref(output);
            return GST_PAD_PROBE_DROP;
        }
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn decoderOutput(GstPad*, GstPadProbeInfo*, gpointer data) {
    static_cast<DecoderWatch*>(data)->handedOut = true;
    return GST_PAD_PROBE_OK;
}

// Sends the pipeline from `from` to `stop` (nanoseconds; none for the end), flushing, and waits
// until its first picture has come or the seek has missed its place.
bool sendFrom(DecoderControl& control, GstElement* pipeline, double rate, qint64 from, qint64 stop,
              bool segment) {
    PipelineStream& stream = *control.stream;
    const bool sent =
        gst_element_seek(pipeline, rate, GST_FORMAT_TIME,
                         GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE |
                                      (segment ? GST_SEEK_FLAG_SEGMENT : GST_SEEK_FLAG_NONE)),
                         GST_SEEK_TYPE_SET, GstClockTime(std::max<qint64>(from, 0)),
                         stop < 0 ? GST_SEEK_TYPE_NONE : GST_SEEK_TYPE_SET,
                         stop < 0 ? GST_CLOCK_TIME_NONE : GstClockTime(stop));
    if (!sent)
        return false;
    // Here, on the pipeline's own thread, which nothing waits for: until the picture of the place
    // has come (or the pipeline stands at its end without one), within a bound for a decoder that
    // lags, and only while no later seek waits (a button pressed meanwhile is sent at once: a movie
    // whose decoder needs seconds to reach a place never keeps the operator's next press waiting).
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline && !control.seekWaiting()) {
        if (gst_element_get_state(pipeline, nullptr, nullptr, 20 * GST_MSECOND) !=
            GST_STATE_CHANGE_ASYNC)
            break;
        const std::lock_guard locked(stream.lock);
        if (stream.landedLate)
            break;
    }
    return true;
}

// A looping movie's segment `run` is done: on from its start without a flush, unless an ordinary
// seek came since.
void sendOn(DecoderControl& control, quint64 run) {
    PipelineStream& stream = *control.stream;
    GstElement* pipeline = control.pipeline;
    if (!pipeline || stream.segmentRun != run)
        return;
    qint64 origin = 0;
    {
        const std::lock_guard locked(stream.lock);
        origin = std::max<qint64>(stream.origin, 0);
        // From the first picture on, as the seek that started the segments.
        stream.clipAt = origin;
        stream.checkLanding = false;
    }
    gst_element_seek(pipeline, 1.0, GST_FORMAT_TIME,
                     GstSeekFlags(GST_SEEK_FLAG_SEGMENT | GST_SEEK_FLAG_ACCURATE),
                     GST_SEEK_TYPE_SET, GstClockTime(origin), GST_SEEK_TYPE_NONE,
                     GST_CLOCK_TIME_NONE);
}

} // namespace

namespace MovieSeeks {

void noteContainer(PipelineStream& stream, GstElement* demuxer) {
    GstElementFactory* factory = gst_element_get_factory(demuxer);
    const char* name = factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : "";
    const QByteArrayView own(name ? name : "");
    if (own == "qtdemux" || own == "matroskademux" || own == "avidemux")
        ++stream.seamlessContainers;
    ++stream.containers;
}

bool loopsInSegments(const PipelineStream& stream) {
    const int containers = stream.containers;
    return containers > 0 && stream.seamlessContainers == containers;
}

void watchDecoder(GstElement* decoder) {
    GstPad* input = gst_element_get_static_pad(decoder, "sink");
    GstPad* output = gst_element_get_static_pad(decoder, "src");
    if (input && output) {
        auto* watch = new DecoderWatch;
        watch->decoder = decoder;
        // Freed with the output's probe, which goes last: the decoder's pads go with it.
        gst_pad_add_probe(
            input,
            GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST |
                            GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
            decoderInput, watch, nullptr);
        gst_pad_add_probe(output, GST_PAD_PROBE_TYPE_BUFFER, decoderOutput, watch,
                          [](gpointer data) { delete static_cast<DecoderWatch*>(data); });
    }
    for (GstPad* pad : {input, output})
        if (pad)
            gst_object_unref(pad);
}

void watchInput(PipelineStream& stream, GstElement* bin, bool picture) {
    GstPad* input = gst_element_get_static_pad(bin, "sink");
    if (!input)
        return;
    auto* watch = new InputWatch;
    watch->stream = &stream;
    watch->picture = picture;
    gst_pad_add_probe(
        input,
        GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                        GST_PAD_PROBE_TYPE_EVENT_FLUSH),
        ::watchInput, watch, [](gpointer data) { delete static_cast<InputWatch*>(data); });
    gst_object_unref(input);
}

bool seek(DecoderControl& control, double rate, qint64 startNs, qint64 stopNs, quint64 segmentRun) {
    PipelineStream& stream = *control.stream;
    GstElement* pipeline = control.pipeline;
    if (!pipeline)
        return false;
    qint64 origin = 0;
    {
        const std::lock_guard locked(stream.lock);
        origin = std::max<qint64>(stream.origin, 0);
        stream.clipAt = -1;
        stream.checkLanding = false;
    }
    // Before the seek goes out: a segment's end reported from here on is this seek's.
    const bool segment = segmentRun > 0 && rate > 0;
    stream.segmentRun = segment ? segmentRun : 0;
    const qint64 stop = stopNs < 0 ? -1 : origin + stopNs;
    if (rate < 0)
        return sendFrom(control, pipeline, rate, origin + startNs, stop, false);
    const qint64 place = origin + std::max<qint64>(startNs, 0);
    // Further back each time the seek misses its place, down to the movie's start, and last the
    // file's (a DVD's demuxer may land on its second group of pictures from the start of its
    // clock; a transport stream sent before its clock's start counts its time from there, so it
    // is not sent there before that has been tried).
    std::vector<qint64> froms;
    for (const qint64 back : {qint64(0), qint64(GST_SECOND), 4 * qint64(GST_SECOND),
                              16 * qint64(GST_SECOND), 64 * qint64(GST_SECOND)}) {
        const qint64 from = std::max(place - back, origin);
        if (froms.empty() || from < froms.back())
            froms.push_back(from);
    }
    if (origin > 0)
        froms.push_back(0);
    for (const qint64 from : froms) {
        const bool last = from == froms.back();
        {
            const std::lock_guard locked(stream.lock);
            stream.clipAt = place;
            stream.checkLanding = !last;
        }
        if (!sendFrom(control, pipeline, rate, from, stop, segment)) {
            stream.segmentRun = 0;
            return false;
        }
        bool missed = false;
        {
            const std::lock_guard locked(stream.lock);
            missed = stream.landedLate || (stream.picturesSinceFlush == 0 && stream.hasVideo &&
                                           !stream.passedSinceFlush);
        }
        if (!missed || last || control.seekWaiting())
            break;
        qCDebug(lcMovie) << "a seek to" << place / GST_MSECOND << "ms missed its place from"
                         << from / GST_MSECOND << "ms";
    }
    return true;
}

bool segmentDone(PipelineStream& stream) {
    const quint64 run = stream.segmentRun;
    const auto control = stream.control.lock();
    if (run == 0 || !stream.loopsForwards || !control)
        return false;
    control->post([run](DecoderControl& control) { sendOn(control, run); });
    return true;
}

} // namespace MovieSeeks
