// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <algorithm>
#include <optional>

#include "movie/MovieBounds.h"
#include "movie/MovieLog.h"
#include "movie/MovieSoundHeaders.h"
#include "movie/decoder/MovieStreamHeaders.h"

// Every picture decoder is watched, in its own streaming thread, before it acts on what it is
// given: the size its input declares (the container's, or the parser's in front of it) and the
// size its stream's own headers declare are checked against the movie's bounds before the
// decoder sees them, in the layout the decoder will use; a stream that declares more than its
// container is refused outright. Its output format is checked again before it takes memory for
// its pictures.

namespace {

using GuardedStream = DecoderStream;

// A stream's own size may exceed its container's by the blocks it is coded in (a 1080-line
// picture is coded in 1088, a Theora frame in whole macroblocks).
constexpr int codingSlack = 64;

// A copy is made beside a playing movie: its decoder takes two threads at most.
int threadsFor(const GuardedStream& stream, int threads) {
    return stream.use == MovieUse::Copy ? std::min(threads, 2) : threads;
}

// Decoders that run threads of their own say how many they may start.
void setDecoderThreads(GstElement* decoder, int threads) {
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(decoder), "max-threads"))
        g_object_set(decoder, "max-threads", threads, nullptr);
}

QString describe(const DeclaredPicture& p) {
    return QStringLiteral("%1 x %2 pixels (%3%4, %5 bits)")
        .arg(p.width)
        .arg(p.height)
        .arg(p.chroma, p.alpha ? QStringLiteral(" with alpha") : QString())
        .arg(p.bits);
}

// What a picture decoder is given, watched in its own thread before it acts on it.
struct DecoderGuard {
    GuardedStream* stream = nullptr;
    GstElement* decoder = nullptr;
    MovieStreamHeaders headers;
    // The largest size the input's format declared (by the container, or a parser), and the
    // layout it declared, if any.
    int declaredWidth = 0;
    int declaredHeight = 0;
    std::optional<DeclaredPicture> declaredLayout;
    // The layout the stream's own headers declared last.
    std::optional<DeclaredPicture> streamLayout;
    // The declared size waits for a layout: its stream's first piece may tell it.
    bool sizeWaits = false;
    // The decoder has told the format of its pictures.
    bool outputKnown = false;

    QByteArray codec() const { return headers.codec(); }

    bool refuse(const QString& why) {
        stream->refuse(why);
        return false;
    }

    bool check(const DeclaredPicture& picture) {
        if (!MovieBounds::refused(picture, codec()))
            return true;
        return refuse(QStringLiteral("picture of %1 is too large").arg(describe(picture)));
    }

    // The size declared for the input, in this layout.
    DeclaredPicture declaredIn(const DeclaredPicture& layout) const {
        DeclaredPicture picture = layout;
        picture.width = declaredWidth;
        picture.height = declaredHeight;
        return picture;
    }

    // The layout the decoder will use as far as anything says it: its stream's, its format's,
    // else the worst its codec can give.
    DeclaredPicture layout() const {
        if (streamLayout)
            return *streamLayout;
        if (declaredLayout)
            return *declaredLayout;
        return MovieBounds::worstLayout(codec(), declaredWidth, declaredHeight);
    }

    bool take(const MovieStreamHeaders::Declared& declared) {
        if (declared.unreadable)
            return refuse(QStringLiteral("declares a picture size that cannot be read"));
        if (!declared.picture)
            return true;
        const DeclaredPicture& picture = *declared.picture;
        // Counted in pixels, so that a picture whose container tells it turned still fits.
        if (declaredWidth > 0 && declaredHeight > 0 &&
            qint64(picture.width) * picture.height >
                qint64(declaredWidth + codingSlack) * (declaredHeight + codingSlack))
            return refuse(QStringLiteral("declares pictures of %1 x %2 inside a stream of %3 x %4")
                              .arg(picture.width)
                              .arg(picture.height)
                              .arg(declaredWidth)
                              .arg(declaredHeight));
        streamLayout = picture;
        sizeWaits = false;
        return check(picture) && (declaredWidth <= 0 || check(declaredIn(picture)));
    }

    // The largest picture anything declared, in the layout the decoder will use.
    DeclaredPicture largest() const {
        DeclaredPicture picture = declaredIn(layout());
        if (streamLayout &&
            MovieBounds::decodedBytes(*streamLayout) > MovieBounds::decodedBytes(picture))
            picture = *streamLayout;
        return picture;
    }

    // What its pictures take, as far as it is known: once the decoder has told the format it
    // hands out, that (a stream's headers declare the coded size, 1088 lines for 1080).
    void count(const DeclaredPicture& picture, bool handedOut = false) {
        if (picture.width <= 0 || picture.height <= 0 || (outputKnown && !handedOut))
            return;
        outputKnown = outputKnown || handedOut;
        stream->decodedBytes = MovieBounds::decodedBytes(picture);
        stream->decodingBytes = MovieBounds::decodingBytes(picture, codec());
    }

    // The decoder's threads, once its input's format says what its pictures are.
    void settle() {
        const DeclaredPicture picture = largest();
        // Counted once its layout is known.
        if (!sizeWaits)
            count(picture);
        if (picture.width > 0 && picture.height > 0)
            // Set before the decoder reads its input's format, which is when it starts its
            // threads.
            setDecoderThreads(decoder, threadsFor(*stream, MovieBounds::decoderThreads(picture)));
    }

    bool caps(GstCaps* caps) {
        const MovieStreamHeaders::Declared declared = headers.caps(caps);
        const GstStructure* s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
        int width = 0, height = 0;
        if (s && gst_structure_get_int(s, "width", &width) &&
            gst_structure_get_int(s, "height", &height)) {
            declaredWidth = std::max(declaredWidth, width);
            declaredHeight = std::max(declaredHeight, height);
            if (const gchar* chroma = gst_structure_get_string(s, "chroma-format")) {
                DeclaredPicture picture;
                picture.chroma = QString::fromLatin1(chroma);
                guint bits = 8;
                if (gst_structure_get_uint(s, "bit-depth-luma", &bits))
                    picture.bits = int(bits);
                guint chromaBits = 8;
                if (gst_structure_get_uint(s, "bit-depth-chroma", &chromaBits))
                    picture.bits = std::max(picture.bits, int(chromaBits));
                declaredLayout = picture;
            }
        }
        if (!take(declared))
            return false;
        bool admitted = true;
        if (declaredWidth > 0 && declaredHeight > 0) {
            if (streamLayout || declaredLayout ||
                MovieBounds::tooLarge(declaredWidth, declaredHeight))
                admitted = check(declaredIn(layout()));
            else
                // The stream's first piece may say its layout; else the worst its codec can
                // give counts, before the decoder sees that piece.
                sizeWaits = true;
        }
        settle();
        return admitted;
    }

    bool buffer(GstBuffer* buffer) {
        const MovieStreamHeaders::Declared declared = headers.buffer(buffer);
        if (!take(declared))
            return false;
        if (std::exchange(sizeWaits, false) && !check(declaredIn(layout())))
            return false;
        if (declared.picture)
            count(largest());
        return true;
    }
};

using GuardPtr = std::shared_ptr<DecoderGuard>;

GstPadProbeReturn guardDecoderInput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    DecoderGuard& guard = **static_cast<GuardPtr*>(data);
    GuardedStream& stream = *guard.stream;
    const bool isBuffer = info->type & (GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST);
    const bool isCaps =
        !isBuffer && GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS;
    if (isCaps && !stream.refused) {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(GST_PAD_PROBE_INFO_EVENT(info), &caps);
        guard.caps(caps);
    }
    if (isBuffer && !stream.refused) {
        if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
            guard.buffer(GST_PAD_PROBE_INFO_BUFFER(info));
        } else {
            GstBufferList* list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
            for (guint i = 0; i < gst_buffer_list_length(list) && !stream.refused; ++i)
                guard.buffer(gst_buffer_list_get(list, i));
        }
    }
    if (stream.refused && (isBuffer || isCaps))
        return GST_PAD_PROBE_DROP;
    return GST_PAD_PROBE_OK;
}

// A decoder's output format, told before it takes memory for its pictures: exactly the layout
// it hands out.
GstPadProbeReturn guardDecoderOutput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    DecoderGuard& guard = **static_cast<GuardPtr*>(data);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    if (guard.stream->refused)
        return GST_PAD_PROBE_DROP;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    GstVideoInfo video;
    if (!caps || !gst_video_info_from_caps(&video, caps))
        return GST_PAD_PROBE_OK;
    DeclaredPicture picture;
    picture.width = int(video.width);
    picture.height = int(video.height);
    const GstVideoFormatInfo* format = video.finfo;
    picture.bits = std::max(int(GST_VIDEO_FORMAT_INFO_DEPTH(format, 0)), 8);
    const bool rgb = GST_VIDEO_FORMAT_INFO_IS_RGB(format);
    // RGB in four bytes a pixel counts its fourth whether it is alpha or not.
    picture.alpha = GST_VIDEO_FORMAT_INFO_HAS_ALPHA(format) ||
                    (rgb && GST_VIDEO_FORMAT_INFO_PSTRIDE(format, 0) >= 4);
    if (GST_VIDEO_FORMAT_INFO_N_COMPONENTS(format) < 3)
        picture.chroma = QStringLiteral("4:0:0");
    else if (rgb || GST_VIDEO_FORMAT_INFO_W_SUB(format, 1) == 0)
        picture.chroma = QStringLiteral("4:4:4");
    else
        picture.chroma = GST_VIDEO_FORMAT_INFO_H_SUB(format, 1) == 0 ? QStringLiteral("4:2:2")
                                                                     : QStringLiteral("4:2:0");
    if (!guard.check(picture))
        return GST_PAD_PROBE_DROP;
    // What it hands out is what its pictures take.
    guard.count(picture, true);
    return GST_PAD_PROBE_OK;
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

QByteArray bytesOf(GstBuffer* buffer) {
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(map.data), qsizetype(map.size));
    gst_buffer_unmap(buffer, &map);
    return bytes;
}

// What the caps hand over of a sound stream's format and setup.
MovieSoundHeaders::Setup soundSetupOf(const GstCaps* caps) {
    MovieSoundHeaders::Setup setup;
    if (!caps || gst_caps_get_size(caps) == 0)
        return setup;
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    setup.mediaType = gst_structure_get_name(s);
    gst_structure_get_int(s, "rate", &setup.rate);
    gst_structure_get_int(s, "channels", &setup.channels);
    gst_structure_get_int(s, "mpegversion", &setup.mpegVersion);
    if (const GValue* data = gst_structure_get_value(s, "codec_data");
        data && GST_VALUE_HOLDS_BUFFER(data))
        setup.codecData = bytesOf(gst_value_get_buffer(data));
    if (const GValue* headers = gst_structure_get_value(s, "streamheader");
        headers && GST_VALUE_HOLDS_ARRAY(headers))
        for (guint i = 0; i < gst_value_array_get_size(headers); ++i) {
            const GValue* header = gst_value_array_get_value(headers, i);
            if (header && GST_VALUE_HOLDS_BUFFER(header))
                setup.streamHeaders << bytesOf(gst_value_get_buffer(header));
        }
    return setup;
}

// Pieces of a sound stream looked at for headers in band, after its format and after each flush.
constexpr int soundPiecesJudged = 8;

// What a sound decoder is given, watched in its own thread before it acts on it.
struct SoundGuard {
    std::mutex lock;
    QByteArray mediaType;
    int judgedSinceFlush = 0;
    // The stream is left out: the decoder gets its end instead of its pieces, once after each
    // flush.
    bool silenced = false;
    bool endSent = false;
};

using SoundGuardPtr = std::shared_ptr<SoundGuard>;

void silence(SoundGuard& guard, const QString& why) {
    if (!std::exchange(guard.silenced, true))
        qCInfo(lcMovie) << "a movie's sound is left out:" << why;
}

GstPadProbeReturn guardSoundInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    SoundGuard& guard = **static_cast<SoundGuardPtr*>(data);
    bool endNow = false;
    {
        const std::lock_guard locked(guard.lock);
        if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
            if (!guard.silenced && guard.judgedSinceFlush < soundPiecesJudged) {
                ++guard.judgedSinceFlush;
                const QByteArray piece = bytesOf(GST_PAD_PROBE_INFO_BUFFER(info));
                const auto verdict = MovieSoundHeaders::judgeInBand(guard.mediaType, piece);
                if (!verdict.acceptable)
                    silence(guard, verdict.reason);
            }
            if (!guard.silenced)
                return GST_PAD_PROBE_OK;
            endNow = !std::exchange(guard.endSent, true);
        } else {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            switch (GST_EVENT_TYPE(event)) {
            case GST_EVENT_CAPS: {
                GstCaps* caps = nullptr;
                gst_event_parse_caps(event, &caps);
                const MovieSoundHeaders::Setup setup = soundSetupOf(caps);
                guard.mediaType = setup.mediaType;
                guard.judgedSinceFlush = 0;
                const auto verdict = MovieSoundHeaders::judge(setup);
                if (!verdict.acceptable)
                    silence(guard, verdict.reason);
                // Its format is not passed on either: a decoder configures itself from it.
                if (guard.silenced)
                    return GST_PAD_PROBE_DROP;
                break;
            }
            case GST_EVENT_FLUSH_STOP:
                guard.judgedSinceFlush = 0;
                guard.endSent = false;
                break;
            default:
                break;
            }
            return GST_PAD_PROBE_OK;
        }
    }
    // Its end instead of the piece: the sound's way prerolls on it, the pictures play on.
    if (endNow)
        gst_pad_send_event(pad, gst_event_new_eos());
    return GST_PAD_PROBE_DROP;
}

} // namespace

namespace MovieGuards {

bool soundAcceptable(const GstCaps* caps, QString* why) {
    const auto verdict = MovieSoundHeaders::judge(soundSetupOf(caps));
    if (why)
        *why = verdict.reason;
    return verdict.acceptable;
}

void guardSoundDecoder(GstElement* decoder) {
    GstPad* pad = gst_element_get_static_pad(decoder, "sink");
    if (!pad)
        return;
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER |
                                      GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                      GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      guardSoundInput, new SoundGuardPtr(std::make_shared<SoundGuard>()),
                      [](gpointer data) { delete static_cast<SoundGuardPtr*>(data); });
    gst_object_unref(pad);
}

void guardPictureDecoder(GuardedStream& stream, GstElement* decoder) {
    // Until its input says how large its pictures are, as many threads as any movie gets.
    setDecoderThreads(decoder, threadsFor(stream, MovieBounds::mostDecoderThreads));
    auto guard = std::make_shared<DecoderGuard>();
    guard->stream = &stream;
    guard->decoder = decoder;
    addGuard(decoder, "sink",
             GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_BUFFER |
                             GST_PAD_PROBE_TYPE_BUFFER_LIST),
             guardDecoderInput, guard);
    addGuard(decoder, "src", GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, guardDecoderOutput, guard);
}

} // namespace MovieGuards
