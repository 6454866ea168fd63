// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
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
// streams' end that "Ende" and the palindrome's turn are found by. Every stream's next round is
// due where the longest one's round ends, so sound and pictures keep the offset they started
// with (oneSeam).
//
// A program or transport stream's demuxer takes no segment seek (it stands still after its
// first segment): at its end the streams' ends are kept from the sinks, and the seek to its start
// is pushed up from the bins, so it flushes only what lies before them; the sinks play on what
// they hold and take the next round's pictures and sound as if it were one movie, due where the
// longest stream's data ended (loopQuietly). A flush of the sinks would stop the sound device,
// which takes the first tenth of a second of the next round's sound with it.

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
    // The segment it passed on last, and the one it was given for it; whether its first data
    // came.
    GstSegment segment{};
    GstSegment given{};
    // Both are read by the sinks' word going back up, in another thread.
    std::mutex segmentLock;
    bool started = false;
    // Whether data came since that segment, without a flush.
    bool passedSinceSegment = false;
    // The run of segments (the number of the seek that started it; 0 for none) and the round
    // in it that segment belongs to, and the base that round was given.
    quint64 run = 0;
    quint64 round = 0;
    guint64 base = 0;
    // Where its data passed last ends, in running time; and the base a looping movie's round
    // that went on from its start without the sinks seeing it was given (none for others).
    GstClockTime dataEnd = GST_CLOCK_TIME_NONE;
    GstClockTime quietBase = GST_CLOCK_TIME_NONE;
    // Whether data passed since the last flush, its sinks' or a looping movie's before them.
    bool hadData = false;
};

void dropLastBefore(PipelineStream& stream) {
    if (stream.lastBefore)
        gst_buffer_unref(std::exchange(stream.lastBefore, nullptr));
}

// A looping movie's next round, sent on from its start without a flush, starts for every stream
// where the round before ends for its longest stream (its segment's stop less its start, the same
// in every round), so its streams keep the offset they had at the first start whatever their
// lengths: the shorter one waits at the seam (a picture stands, or the sound pauses), the longer
// one is never cut. Its demuxer would start each where it last read (an MP4 whose edit list
// shifts its pictures by two reads them short of their segment's end), and with each stream
// going on from its own end, the difference in their lengths would be added at every seam. The
// streams come to the seams at their own pace (the sound may run rounds ahead of the pictures);
// each round's place follows from the first's, which every stream is given before its data.
bool oneSeam(InputWatch& watch, GstSegment& next) {
    PipelineStream& stream = *watch.stream;
    const quint64 run = stream.segmentRun;
    if (run == 0 || watch.run != run || next.rate <= 0 || next.format != GST_FORMAT_TIME) {
        watch.run = run;
        watch.round = 0;
        return false;
    }
    // The same round's segment again (nothing passed since): the same base.
    if (!watch.passedSinceSegment) {
        if (watch.round == 0 || next.base == watch.base)
            return false;
        next.base = watch.base;
        return true;
    }
    ++watch.round;
    PipelineStream::Rounds rounds;
    {
        const std::lock_guard locked(stream.lock);
        rounds = stream.rounds;
    }
    if (rounds.run != run || !GST_CLOCK_TIME_IS_VALID(rounds.start) ||
        !GST_CLOCK_TIME_IS_VALID(rounds.length))
        return false;
    next.base = rounds.start + watch.round * rounds.length;
    return true;
}

// A run's first round: where it starts and how long its streams run.
void noteRound(InputWatch& watch) {
    const GstSegment& segment = watch.segment;
    watch.base = segment.base;
    if (watch.run == 0 || watch.round != 0 || segment.format != GST_FORMAT_TIME ||
        segment.rate <= 0)
        return;
    const GstClockTime length =
        GST_CLOCK_TIME_IS_VALID(segment.stop) && segment.stop > segment.start
            ? GstClockTime((segment.stop - segment.start) / segment.rate)
            : GST_CLOCK_TIME_NONE;
    PipelineStream& stream = *watch.stream;
    const std::lock_guard locked(stream.lock);
    PipelineStream::Rounds& rounds = stream.rounds;
    if (rounds.run != watch.run)
        rounds = {watch.run, segment.base, GST_CLOCK_TIME_NONE};
    if (GST_CLOCK_TIME_IS_VALID(length) &&
        (!GST_CLOCK_TIME_IS_VALID(rounds.length) || length > rounds.length))
        rounds.length = length;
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
    {
        const std::lock_guard locked(watch.segmentLock);
        gst_segment_copy_into(given, &watch.given);
    }
    GstSegment segment;
    gst_segment_copy_into(given, &segment);
    bool changed = oneSeam(watch, segment);
    if (GST_CLOCK_TIME_IS_VALID(watch.quietBase) && segment.format == GST_FORMAT_TIME &&
        segment.rate > 0 && segment.base != watch.quietBase) {
        segment.base = watch.quietBase;
        changed = true;
    }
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
    {
        const std::lock_guard locked(watch.segmentLock);
        gst_segment_copy_into(&segment, &watch.segment);
    }
    noteRound(watch);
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

void noteDataEnd(InputWatch& watch, GstBuffer* buffer) {
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    const GstClockTime length = GST_BUFFER_DURATION(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(pts) || watch.segment.format != GST_FORMAT_TIME ||
        watch.segment.rate <= 0)
        return;
    const guint64 end = gst_segment_to_running_time(
        &watch.segment, GST_FORMAT_TIME, pts + (GST_CLOCK_TIME_IS_VALID(length) ? length : 0));
    if (GST_CLOCK_TIME_IS_VALID(end))
        watch.dataEnd = end;
}

void loopQuietly(DecoderControl& control, quint64 run);

// The ends kept from the sinks go on to them (`kept`, else the stream's).
void passEnds(DecoderControl& control, std::vector<GstPad*> kept = {}) {
    PipelineStream& stream = *control.stream;
    {
        const std::lock_guard locked(stream.lock);
        stream.endsPass = true;
        if (kept.empty())
            kept.swap(stream.endsKept);
        stream.inputsEnded = 0;
    }
    for (GstPad* pad : kept)
        gst_pad_send_event(pad, gst_event_new_eos());
}

// Whether a looping movie that takes no segment seek goes on from its start here without its
// sinks seeing its end: played forwards, every input that ends having had data since its flush
// (halted after a seek past a stream's last data, its sink needs its end to come to rest: then
// the movie's end goes to every sink, the ones kept from it before too, and it loops as a movie
// that flushes). Once every bin has come to its end, the pipeline's thread sends it on from its
// start.
bool endQuietly(InputWatch& watch, GstPad* pad) {
    PipelineStream& stream = *watch.stream;
    if (stream.use != MovieUse::Play || !stream.loopsForwards ||
        MovieSeeks::loopsInSegments(stream) || stream.segmentRun != 0 ||
        watch.segment.format != GST_FORMAT_TIME || watch.segment.rate <= 0)
        return false;
    const auto control = stream.control.lock();
    if (!control)
        return false;
    bool all = false;
    quint64 run = 0;
    {
        const std::lock_guard locked(stream.lock);
        if (stream.endsPass || !watch.hadData) {
            if (!std::exchange(stream.endsPass, true) && !stream.endsKept.empty())
                control->post([](DecoderControl& control) { passEnds(control); });
            return false;
        }
        if (GST_CLOCK_TIME_IS_VALID(watch.dataEnd) &&
            (!GST_CLOCK_TIME_IS_VALID(stream.quietSeam) || watch.dataEnd > stream.quietSeam))
            stream.quietSeam = watch.dataEnd;
        stream.endsKept.push_back(pad);
        all = ++stream.inputsEnded >= int(stream.videoLinked) + int(stream.soundLinked);
        run = stream.seekSent;
    }
    if (all)
        control->post([run](DecoderControl& control) { loopQuietly(control, run); });
    return true;
}

// The sinks' word that a picture came late is in their running time; the decoder before the bin
// reckons in the running time of the segment it was given, which a seam or a seek's place have
// moved: taken back into that, the decoder leaves out the pictures that are late, not those in
// time (a looping movie whose every round starts later than its demuxer counts would have its
// decoder leave out more and more of them). A word on the round before a seam, coming up once
// the next round's segment has passed, is taken back by the next round's shift, which is
// larger: the decoder leaves out nothing in time for it.
void translateQos(InputWatch& watch, GstPadProbeInfo* info) {
    GstClockTimeDiff shift = 0;
    {
        const std::lock_guard locked(watch.segmentLock);
        const GstSegment& shown = watch.segment;
        const GstSegment& given = watch.given;
        // Only a segment played forwards at its own speed is ever moved.
        if (shown.format != GST_FORMAT_TIME || given.format != GST_FORMAT_TIME ||
            shown.rate != 1.0 || given.rate != 1.0)
            return;
        shift = (GstClockTimeDiff(shown.base) - GstClockTimeDiff(shown.start)) -
                (GstClockTimeDiff(given.base) - GstClockTimeDiff(given.start));
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    GstQOSType type{};
    gdouble proportion = 0;
    GstClockTimeDiff diff = 0;
    GstClockTime timestamp = GST_CLOCK_TIME_NONE;
    gst_event_parse_qos(event, &type, &proportion, &diff, &timestamp);
    if (shift == 0 || !GST_CLOCK_TIME_IS_VALID(timestamp))
        return;
    const GstClockTime theirs =
        GstClockTime(std::max<GstClockTimeDiff>(GstClockTimeDiff(timestamp) - shift, 0));
    // Early by no more than the time it names.
    diff = std::max(diff, -GstClockTimeDiff(theirs));
    GstEvent* translated = gst_event_new_qos(type, proportion, diff, theirs);
    if (!translated)
        return;
    gst_event_set_seqnum(translated, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = translated;
}

// Each piece on its way to the sinks, where the log asks for it (chor.movie.output): its kind,
// its place in the movie's time, the running time it is due at and its length (nanoseconds) of
// the part within the segment, the part the sinks take. Tests follow a looping movie's seams by
// it.
void traceOutput(const InputWatch& watch, GstBuffer* buffer) {
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    if (!lcMovieOutput().isInfoEnabled() || !GST_CLOCK_TIME_IS_VALID(pts) ||
        watch.segment.format != GST_FORMAT_TIME)
        return;
    const GstClockTime length = GST_BUFFER_DURATION(buffer);
    const GstClockTime end = GST_CLOCK_TIME_IS_VALID(length) ? pts + length : GST_CLOCK_TIME_NONE;
    guint64 from = 0, to = 0;
    if (!gst_segment_clip(&watch.segment, GST_FORMAT_TIME, pts, end, &from, &to))
        return;
    const guint64 place = gst_segment_to_stream_time(&watch.segment, GST_FORMAT_TIME, from);
    const guint64 due = gst_segment_to_running_time(&watch.segment, GST_FORMAT_TIME, from);
    if (!GST_CLOCK_TIME_IS_VALID(place) || !GST_CLOCK_TIME_IS_VALID(due))
        return;
    qCInfo(lcMovieOutput).noquote()
        << QStringLiteral("output %1 %2 %3 %4")
               .arg(watch.picture ? QStringLiteral("picture") : QStringLiteral("sound"))
               .arg(qint64(place))
               .arg(qint64(due))
               .arg(GST_CLOCK_TIME_IS_VALID(to) ? qint64(to - from) : -1);
}

// A flush that reaches the sinks, where the log asks for the pieces on their way to them: the
// running time starts anew after it.
void traceFlush(const InputWatch& watch) {
    qCInfo(lcMovieOutput).noquote()
        << (watch.picture ? QStringLiteral("flush picture") : QStringLiteral("flush sound"));
}

GstPadProbeReturn watchInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto& watch = *static_cast<InputWatch*>(data);
    PipelineStream& stream = *watch.stream;
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        watch.passedSinceSegment = true;
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        noteOrigin(watch, buffer);
        const GstPadProbeReturn passed =
            watch.picture ? judgePicture(watch, buffer) : GST_PAD_PROBE_OK;
        if (passed == GST_PAD_PROBE_OK) {
            watch.hadData = true;
            noteDataEnd(watch, buffer);
            traceOutput(watch, buffer);
        }
        return passed;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_QOS:
        translateQos(watch, info);
        break;
    case GST_EVENT_FLUSH_START:
        // A looping movie going on from its start: the sinks go on as they were.
        if (stream.quietSeek)
            return GST_PAD_PROBE_DROP;
        break;
    case GST_EVENT_FLUSH_STOP: {
        watch.clipFrom = GST_CLOCK_TIME_NONE;
        watch.passedSinceSegment = false;
        watch.hadData = false;
        watch.run = 0;
        const bool quiet = stream.quietSeek;
        {
            const std::lock_guard locked(stream.lock);
            watch.quietBase = quiet ? stream.quietBase : GST_CLOCK_TIME_NONE;
            if (watch.picture) {
                dropLastBefore(stream);
                stream.passedSinceFlush = false;
                stream.landedLate = false;
            }
        }
        if (quiet)
            return GST_PAD_PROBE_DROP;
        watch.dataEnd = GST_CLOCK_TIME_NONE;
        traceFlush(watch);
        break;
    }
    case GST_EVENT_SEGMENT:
        clipSegment(watch, info);
        break;
    case GST_EVENT_CAPS:
        if (watch.picture)
            relabelCaps(watch, info);
        break;
    case GST_EVENT_EOS: {
        if (endQuietly(watch, pad))
            return GST_PAD_PROBE_DROP;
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

// A looping movie that takes no segment seek has come to its end before its bins (`run` is the
// number of the seek its streams are of): it is sent on from its start by a seek that flushes
// only what lies before them, while the sinks go on with what they hold, as if it were one movie:
// the sound never stops, and starts with its first sample again, from where the longest stream's
// data ended. Sent from where a seek to the start landed before (the file's start for a DVD).
// An ordinary seek sent meanwhile makes its own start; where it no longer loops, its end is
// reported instead.
void loopQuietly(DecoderControl& control, quint64 run) {
    using Report = MovieReport;
    PipelineStream& stream = *control.stream;
    if (stream.seekSent != run || control.seekWaiting())
        return;
    if (!stream.loopsForwards)
        return passEnds(control);
    std::vector<GstPad*> kept;
    GstPad* pad = nullptr;
    qint64 origin = 0;
    qint64 startFrom = -1;
    {
        const std::lock_guard locked(stream.lock);
        if (stream.endsPass || !stream.loopPad)
            return;
        stream.quietBase = std::exchange(stream.quietSeam, GST_CLOCK_TIME_NONE);
        stream.inputsEnded = 0;
        kept.swap(stream.endsKept);
        pad = GST_PAD(gst_object_ref(stream.loopPad));
        origin = std::max<qint64>(stream.origin, 0);
        startFrom = stream.startFrom;
    }
    std::vector<qint64> froms;
    if (startFrom >= 0)
        froms.push_back(startFrom);
    if (froms.empty() || froms.back() > origin)
        froms.push_back(origin);
    if (froms.back() > 0)
        froms.push_back(0);
    bool sent = false;
    for (const qint64 from : froms) {
        const bool last = from == froms.back();
        {
            const std::lock_guard locked(stream.lock);
            stream.clipAt = origin;
            stream.checkLanding = !last;
        }
        stream.quietSeek = true;
        sent = gst_pad_push_event(
            pad, gst_event_new_seek(1.0, GST_FORMAT_TIME,
                                    GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                    GST_SEEK_TYPE_SET, GstClockTime(from), GST_SEEK_TYPE_NONE,
                                    GST_CLOCK_TIME_NONE));
        if (!sent)
            break;
        // The pictures' first passes (or the seek missed its place), within a bound for a
        // decoder that lags; the sound goes on from its first sample meanwhile.
        bool missed = false;
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (stream.loopPadIsPictures && std::chrono::steady_clock::now() < deadline &&
               !control.seekWaiting()) {
            {
                const std::lock_guard locked(stream.lock);
                missed = stream.landedLate;
                if (missed || stream.passedSinceFlush)
                    break;
            }
            std::this_thread::sleep_for(5ms);
        }
        if (!missed) {
            const std::lock_guard locked(stream.lock);
            stream.startFrom = from;
            break;
        }
        if (control.seekWaiting())
            break;
    }
    gst_object_unref(pad);
    if (!sent) {
        // Not sent on: the movie ends, as one that flushes at its end.
        stream.quietSeek = false;
        return passEnds(control, std::move(kept));
    }
    stream.report({Report::SegmentDone, {}, run, 1});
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
    const std::lock_guard locked(stream.lock);
    stream.demuxers << own.toByteArray();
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
    {
        const std::lock_guard locked(stream.lock);
        if (!stream.loopPad || (picture && !stream.loopPadIsPictures)) {
            stream.loopPad = input;
            stream.loopPadIsPictures = picture;
        }
    }
    auto* watch = new InputWatch;
    watch->stream = &stream;
    watch->picture = picture;
    gst_pad_add_probe(input,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_BOTH |
                                      GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      ::watchInput, watch,
                      [](gpointer data) { delete static_cast<InputWatch*>(data); });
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
        stream.quietSeam = GST_CLOCK_TIME_NONE;
        stream.inputsEnded = 0;
        stream.endsKept.clear();
        stream.endsPass = false;
    }
    // The sinks see its flush, and start their time anew.
    stream.quietSeek = false;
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
    // To its start (a flushing loop's seam), straight from where a seek there landed before:
    // one flush, after which the sound goes on from its first sample.
    const bool toStart = startNs <= 0;
    std::vector<qint64> froms;
    if (toStart) {
        const std::lock_guard locked(stream.lock);
        if (stream.startFrom >= 0)
            froms.push_back(stream.startFrom);
    }
    for (const qint64 back : {qint64(0), qint64(GST_SECOND), 4 * qint64(GST_SECOND),
                              16 * qint64(GST_SECOND), 64 * qint64(GST_SECOND)}) {
        const qint64 from = std::max(place - back, origin);
        if (froms.empty() || from < froms.back())
            froms.push_back(from);
    }
    if (origin > 0 && froms.back() > 0)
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
        if (!missed && toStart) {
            const std::lock_guard locked(stream.lock);
            stream.startFrom = from;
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
