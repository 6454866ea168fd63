// GStreamer's headers first (MoviePipelineParts.h): GLib names members `signals`.
#include "movie/decoder/MoviePipelineParts.h"

#include <gst/base/gstbasesrc.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// The movie's bytes come from the descriptor the program opened and checked: the decoder
// process may open no file by name at all. GStreamer's own descriptor source only pushes, and
// the demuxers that seek as they please (MP4, Matroska, AVI) want to pull at the places they
// choose; this source reads where it is asked, as GStreamer's file source does, with pread on
// the descriptor, which keeps no place of its own to share.

namespace {

struct ChorMovieSource {
    GstBaseSrc parent;
    int fd;
    guint64 size;
};

struct ChorMovieSourceClass {
    GstBaseSrcClass parent_class;
};

G_DEFINE_TYPE(ChorMovieSource, chor_movie_source, GST_TYPE_BASE_SRC)

GstStaticPadTemplate sourceTemplate =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

ChorMovieSource* sourceOf(GstBaseSrc* base) {
    return reinterpret_cast<ChorMovieSource*>(base);
}

gboolean sourceStart(GstBaseSrc* base) {
    ChorMovieSource* self = sourceOf(base);
    struct stat info {};
    if (self->fd < 0 || ::fstat(self->fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        GST_ELEMENT_ERROR(base, RESOURCE, OPEN_READ, ("not a regular file"), (nullptr));
        return FALSE;
    }
    self->size = guint64(info.st_size);
    return TRUE;
}

gboolean sourceSize(GstBaseSrc* base, guint64* size) {
    ChorMovieSource* self = sourceOf(base);
    // A file that grows while it is read (a copy still being made) is read as far as it goes.
    struct stat info {};
    if (::fstat(self->fd, &info) == 0)
        self->size = guint64(info.st_size);
    *size = self->size;
    return TRUE;
}

gboolean sourceSeekable(GstBaseSrc*) {
    return TRUE;
}

GstFlowReturn sourceFill(GstBaseSrc* base, guint64 offset, guint length, GstBuffer* buffer) {
    ChorMovieSource* self = sourceOf(base);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE))
        return GST_FLOW_ERROR;
    gsize done = 0;
    while (done < length) {
        const ssize_t got = ::pread(self->fd, map.data + done, length - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            gst_buffer_unmap(buffer, &map);
            GST_ELEMENT_ERROR(base, RESOURCE, READ, (nullptr), ("read: %s", g_strerror(errno)));
            return GST_FLOW_ERROR;
        }
        if (got == 0)
            break;
        done += gsize(got);
    }
    gst_buffer_unmap(buffer, &map);
    if (done == 0)
        return GST_FLOW_EOS;
    gst_buffer_resize(buffer, 0, gssize(done));
    GST_BUFFER_OFFSET(buffer) = offset;
    GST_BUFFER_OFFSET_END(buffer) = offset + done;
    return GST_FLOW_OK;
}

void chor_movie_source_init(ChorMovieSource* self) {
    self->fd = -1;
    self->size = 0;
    gst_base_src_set_format(GST_BASE_SRC(self), GST_FORMAT_BYTES);
}

void chor_movie_source_class_init(ChorMovieSourceClass* klass) {
    GstElementClass* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_add_static_pad_template(element, &sourceTemplate);
    gst_element_class_set_static_metadata(element, "Movie file source", "Source/File",
                                          "Reads a movie from a descriptor it is given",
                                          "Chorallumiant");
    GstBaseSrcClass* base = GST_BASE_SRC_CLASS(klass);
    base->start = sourceStart;
    base->get_size = sourceSize;
    base->is_seekable = sourceSeekable;
    base->fill = sourceFill;
}

} // namespace

namespace MovieSource {

GstElement* make(int fd) {
    auto* source =
        static_cast<ChorMovieSource*>(g_object_new(chor_movie_source_get_type(), nullptr));
    if (!source)
        return nullptr;
    source->fd = fd;
    return GST_ELEMENT(source);
}

} // namespace MovieSource
