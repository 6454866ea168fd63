// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "slides/gui/MoviePipelineParts.h"

#include <QByteArray>
#include <deque>
#include <mutex>
#include <utility>

namespace {

// An animated GIF's pictures reach libav's GIF decoder with the times their own delays give
// them (its demuxer reads them), but the decoder draws every picture onto the one it made
// first after a flush and hands each out with that picture's time: all of them at 0 with 0.1 s
// each, shown at once and, after a seek, cut away as lying before the place sought. Around the
// decoder the times are put right: it is given a segment from 0, so it cuts nothing away, and
// each picture it hands out takes the time of the picture it was given in the same turn (one
// out for one in: it reorders none, and drops none with its QoS off), inside the real segment,
// which goes on downstream in place of the decoder's.
struct GifTimes {
    std::mutex lock;
    // Time and length of the pictures given to the decoder and not yet handed out.
    std::deque<std::pair<GstClockTime, GstClockTime>> given;
    GstSegment segment{};
    bool hasSegment = false;
};

using GifTimesPtr = std::shared_ptr<GifTimes>;

// More than the decoder ever holds: one that handed out fewer than it was given (a broken
// picture) leaves no more behind than this.
constexpr std::size_t gifTimesKept = 64;

GstPadProbeReturn gifDecoderInput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GifTimes& times = **static_cast<GifTimesPtr*>(data);
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        const std::lock_guard locked(times.lock);
        times.given.emplace_back(GST_BUFFER_PTS(buffer), GST_BUFFER_DURATION(buffer));
        while (times.given.size() > gifTimesKept)
            times.given.pop_front();
        return GST_PAD_PROBE_OK;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) {
        const std::lock_guard locked(times.lock);
        times.given.clear();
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

} // namespace MovieTimes
