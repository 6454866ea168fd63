// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <utility>

#include "movie/MovieAdmission.h"
#include "movie/MovieLog.h"

// What decodebin (for the movie) and parsebin (for the reader of its end) may take of a file:
// the admitted elements only (MovieAdmission), the first picture stream and, where it is
// played, the first sound stream. Every element either bin plugs in is checked here as it is
// added, whatever chose it: one not admitted never runs and the file is no movie.

namespace {

using ChoosingStream = DecoderStream;

QByteArray factoryName(GstElementFactory* factory) {
    return factory ? QByteArray(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)))
                   : QByteArray();
}

QByteArray mediaTypeOf(GstCaps* caps) {
    return caps && !gst_caps_is_empty(caps) && !gst_caps_is_any(caps)
               ? QByteArray(gst_structure_get_name(gst_caps_get_structure(caps, 0)))
               : QByteArray();
}

bool isPicture(const QByteArray& type) {
    return type.startsWith("video/") || type.startsWith("image/");
}

bool isSound(const QByteArray& type) {
    return type.startsWith("audio/");
}

// The elements the bins bring of their own besides the ones they choose.
bool isPlumbing(const QByteArray& factory) {
    return factory == "typefind" || factory == "multiqueue" || factory == "capsfilter" ||
           factory == "queue" || factory == "decodebin" || factory == "parsebin";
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

// Whether the pad is the one the file's own type was found on: what the file is, not a stream
// inside it. The bins hand out pads of their own that stand for the pad found.
bool isFilesType(GstPad* pad) {
    GstPad* found = GST_IS_GHOST_PAD(pad) ? gst_ghost_pad_get_target(GST_GHOST_PAD(pad))
                                          : GST_PAD(gst_object_ref(pad));
    if (!found)
        return false;
    GstElement* parent = gst_pad_get_parent_element(found);
    gst_object_unref(found);
    if (!parent)
        return false;
    const bool typefind = factoryName(gst_element_get_factory(parent)) == "typefind";
    gst_object_unref(parent);
    return typefind;
}

// The streams of one demuxer that go on: the first picture stream and the first sound stream
// (which the bin decodes only where the movie is played, but counts as found). The others are
// never handed to the bin that plugged the demuxer, so it takes neither a queue nor a thread for
// them, however many a file holds.
struct FirstStreams {
    std::mutex lock;
    GstPad* picture = nullptr;
    GstPad* soundPad = nullptr;
};

void firstStreamAdded(GstElement* demuxer, GstPad* pad, gpointer data) {
    auto& first = *static_cast<FirstStreams*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QByteArray type = mediaTypeOf(caps);
    const bool container = caps && MovieChoices::admittedTakes(caps, false);
    if (caps)
        gst_caps_unref(caps);
    if (container)
        return;
    {
        const std::lock_guard locked(first.lock);
        if (isPicture(type) && !first.picture) {
            first.picture = pad;
            return;
        }
        if (isSound(type) && !first.soundPad) {
            // A sound stream declaring what no sound card takes is left out, before anything
            // decodes it: the movie plays silent.
            GstCaps* format = gst_pad_get_current_caps(pad);
            QString why;
            const bool acceptable = !format || MovieGuards::soundAcceptable(format, &why);
            if (format)
                gst_caps_unref(format);
            if (acceptable) {
                first.soundPad = pad;
                return;
            }
            qCInfo(lcMovie) << "a movie's sound is left out:" << why;
        }
    }
    g_signal_stop_emission_by_name(demuxer, "pad-added");
}

// A demuxer that starts anew (a chained Ogg file) has its first streams again.
void firstStreamRemoved(GstElement*, GstPad* pad, gpointer data) {
    auto& first = *static_cast<FirstStreams*>(data);
    const std::lock_guard locked(first.lock);
    if (first.picture == pad)
        first.picture = nullptr;
    if (first.soundPad == pad)
        first.soundPad = nullptr;
}

// The names of the installed elements of the kinds decodebin plugs in that would take these caps.
QByteArrayList installedFor(GstCaps* caps) {
    static GList* const all = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DECODABLE, GST_RANK_MARGINAL);
    GList* taking = gst_element_factory_list_filter(all, caps, GST_PAD_SINK, FALSE);
    QByteArrayList names;
    for (GList* f = taking; f; f = f->next)
        names << factoryName(GST_ELEMENT_FACTORY(f->data));
    gst_plugin_feature_list_free(taking);
    return names;
}

// decodebin's factories for a stream: the admitted ones that take it. Where none would take the
// file, its picture stream or a container in it, the file is no movie; a sound stream none
// would take is left, and the movie plays without it.
GValueArray* admittedFactories(GstElement*, GstPad* pad, GstCaps* caps, gpointer data) {
    auto& stream = *static_cast<ChoosingStream*>(data);
    GValueArray* found = MovieChoices::admittedFor(caps);
    if (found->n_values > 0)
        return found;
    const QByteArray type = mediaTypeOf(caps);
    // Where no element is installed for it at all, decodebin says which plug-in is missing,
    // and that the movie cannot play.
    const QByteArrayList installed = installedFor(caps);
    if (installed.isEmpty())
        return found;
    {
        const std::lock_guard locked(stream.lock);
        stream.unadmitted << type;
    }
    gchar* what = gst_caps_to_string(caps);
    if (isSound(type) && !isFilesType(pad)) {
        qCInfo(lcMovie) << "a movie's sound is not played: no element admitted for" << what
                        << installed;
    } else {
        qCInfo(lcMovie) << "movie refused: no element admitted for" << what << installed;
        stream.refuse(QStringLiteral("is of no type a movie may be"));
    }
    g_free(what);
    return found;
}

// Only the first picture stream is decoded, and with sound the first sound stream; containers
// are opened, every other stream is left as it is. A still picture is no movie, whatever its
// name says.
gboolean wantedStream(GstElement*, GstPad* pad, GstCaps* caps, gpointer data) {
    auto& stream = *static_cast<ChoosingStream*>(data);
    const QByteArray type = mediaTypeOf(caps);
    if (type.isEmpty())
        return TRUE;
    if (isFilesType(pad) && MovieAdmission::isStillPicture(type)) {
        qCInfo(lcMovie) << "movie refused: the file is a still picture," << type.constData();
        stream.refuse(QStringLiteral("is a still picture"));
        return FALSE;
    }
    if (MovieChoices::admittedTakes(caps, false))
        return TRUE;
    const bool picture = isPicture(type);
    const bool sound = isSound(type);
    // A file of a type that no admitted container takes, but an installed element would, goes
    // on to the choice of its elements, which says so in the log, naming its type and those
    // elements, and refuses it.
    if (!picture && !sound && isFilesType(pad) && !installedFor(caps).isEmpty())
        return TRUE;
    const QByteArray id = streamIdOf(pad);
    const std::lock_guard locked(stream.lock);
    if (picture || sound)
        stream.streamSeen = true;
    if (picture) {
        if (!std::exchange(stream.pictureClaimed, true))
            stream.pictureStream = id;
        return stream.pictureStream == id;
    }
    if (sound && stream.use == MovieUse::Play) {
        if (!std::exchange(stream.soundClaimed, true))
            stream.soundStream = id;
        return stream.soundStream == id;
    }
    return FALSE;
}

// A file in which no stream of pictures or sound was found is no movie.
void allStreamsFound(GstElement*, gpointer data) {
    auto& stream = *static_cast<ChoosingStream*>(data);
    bool none = false;
    {
        const std::lock_guard locked(stream.lock);
        none = !stream.streamSeen;
    }
    if (none)
        stream.refuse(QStringLiteral("holds no pictures and no sound"));
}

void elementAdded(GstBin*, GstBin*, GstElement* element, gpointer data) {
    auto& stream = *static_cast<ChoosingStream*>(data);
    if (!stream.decoding ||
        !gst_object_has_as_ancestor(GST_OBJECT(element), GST_OBJECT(stream.decoding)))
        return;
    std::optional<MovieAdmission::Role> role;
    if (!MovieChoices::admit(element, role)) {
        stream.refuse(QStringLiteral("needs an element a movie may not have"));
        return;
    }
    if (role == MovieAdmission::Role::Container) {
        MovieChoices::keepFirstStreams(element);
        MovieSeeks::noteContainer(stream, element);
    }
    if (role == MovieAdmission::Role::SoundDecoder)
        MovieGuards::guardSoundDecoder(element);
    if (role == MovieAdmission::Role::PictureDecoder) {
        ++stream.pictureDecoders;
        MovieGuards::guardPictureDecoder(stream, element);
        MovieTimes::retimeGifDecoder(element);
        MovieSeeks::watchDecoder(element);
    }
}

} // namespace

namespace MovieChoices {

GValueArray* admittedFor(GstCaps* caps) {
    // Ranked as decodebin ranks its own choice, without the ones it would never plug in.
    static GList* const admitted = [] {
        GList* found = nullptr;
        for (const QByteArray& name : MovieAdmission::admitted())
            if (GstElementFactory* factory = gst_element_factory_find(name.constData())) {
                if (gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(factory)) >= GST_RANK_MARGINAL)
                    found = g_list_prepend(found, factory);
                else
                    gst_object_unref(factory);
            }
        return g_list_sort(found, gst_plugin_feature_rank_compare_func);
    }();
    GList* taking =
        gst_element_factory_list_filter(admitted, caps, GST_PAD_SINK, gst_caps_is_fixed(caps));
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GValueArray* found = g_value_array_new(g_list_length(taking));
    GValue value = G_VALUE_INIT;
    g_value_init(&value, GST_TYPE_ELEMENT_FACTORY);
    for (GList* f = taking; f; f = f->next) {
        g_value_set_object(&value, f->data);
        g_value_array_append(found, &value);
    }
    g_value_unset(&value);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gst_plugin_feature_list_free(taking);
    return found;
}

bool admittedTakes(GstCaps* caps, bool parsers) {
    const auto admitted = [](bool withParsers) {
        GList* found = nullptr;
        for (const QByteArray& name : MovieAdmission::admitted()) {
            const auto role = MovieAdmission::roleOf(name);
            if (role != MovieAdmission::Role::Container &&
                !(withParsers && role == MovieAdmission::Role::Parser))
                continue;
            if (GstElementFactory* factory = gst_element_factory_find(name.constData()))
                found = g_list_prepend(found, factory);
        }
        return found;
    };
    static GList* const containers = admitted(false);
    static GList* const containersAndParsers = admitted(true);
    for (GList* f = parsers ? containersAndParsers : containers; f; f = f->next)
        if (gst_element_factory_can_sink_any_caps(GST_ELEMENT_FACTORY(f->data), caps))
            return true;
    return false;
}

bool admit(GstElement* element, std::optional<MovieAdmission::Role>& role) {
    const QByteArray name = factoryName(gst_element_get_factory(element));
    role = MovieAdmission::roleOf(name);
    if (role || isPlumbing(name))
        return true;
    // Never started: whatever it would have read or fetched stays unread.
    gst_element_set_locked_state(element, TRUE);
    qCInfo(lcMovie) << "movie refused: it brought" << GST_ELEMENT_NAME(element) << "("
                    << name.constData() << "), which is not admitted";
    return false;
}

void keepFirstStreams(GstElement* demuxer) {
    auto* first = new FirstStreams;
    g_signal_connect(demuxer, "pad-added", G_CALLBACK(firstStreamAdded), first);
    // Freed with the demuxer.
    g_signal_connect_data(
        demuxer, "pad-removed", G_CALLBACK(firstStreamRemoved), first,
        [](gpointer data, GClosure*) { delete static_cast<FirstStreams*>(data); },
        GConnectFlags(0));
}

void connectDecoding(ChoosingStream& stream, GstElement* pipeline, GstElement* decoding) {
    {
        const std::lock_guard locked(stream.lock);
        stream.decoding = decoding;
    }
    // Streams left undecoded are not handed out.
    g_object_set(decoding, "expose-all-streams", FALSE, nullptr);
    g_signal_connect(decoding, "autoplug-factories", G_CALLBACK(admittedFactories), &stream);
    g_signal_connect(decoding, "autoplug-continue", G_CALLBACK(wantedStream), &stream);
    g_signal_connect(decoding, "no-more-pads", G_CALLBACK(allStreamsFound), &stream);
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(elementAdded), &stream);
}

} // namespace MovieChoices
