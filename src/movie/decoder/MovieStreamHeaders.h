#pragma once
// What the stream a picture decoder is given declares of its pictures, read from the stream
// itself before the decoder sees it: the decoders allocate for the size their stream's own
// headers give, whatever the container and the parser in front of them say. Read with
// GStreamer's codec parsers where they read the header — H.264 and H.265 sequence parameter
// sets, AV1 sequence headers, VP8 and VP9 frame headers, JPEG frame headers, MPEG-1/2
// sequence headers with their extension, MPEG-4 part 2 video object layers, VC-1 sequence
// headers — and by MovieBitstream for Theora, ProRes and GIF. Headers come in the format's
// setup data (codec_data, Theora's stream headers) and within the stream.
//
// One reader follows one decoder's input, in that decoder's streaming thread.

// GStreamer's headers first: GLib names members `signals`, which Qt's keywords would replace.
#include <gst/gst.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "movie/MovieBounds.h"

class MovieStreamHeaders {
public:
    MovieStreamHeaders();
    ~MovieStreamHeaders();
    MovieStreamHeaders(const MovieStreamHeaders&) = delete;
    MovieStreamHeaders& operator=(const MovieStreamHeaders&) = delete;

    // What a piece of the stream declares: the largest picture, or that a header which gives
    // the pictures' size could not be read (the decoder may read it all the same).
    struct Declared {
        std::optional<DeclaredPicture> picture;
        bool unreadable = false;
        void take(const Declared& other);
    };

    // The decoder's input format: its media type, and what its setup data declares.
    Declared caps(const GstCaps* caps);
    // One piece of the stream, before the decoder has it.
    Declared buffer(GstBuffer* buffer);
    // The media type of the input ("video/x-h264"); empty before its caps.
    const QByteArray& codec() const { return codec_; }
    // Whether anything of this codec's stream is read here.
    bool reads() const;

    // The same for bytes, for tests.
    Declared bytes(const QByteArray& data);

private:
    struct Parsers;
    Declared read(const guint8* data, gsize size);
    Declared readSetup(const guint8* data, gsize size);

    QByteArray codec_;
    // H.264 and H.265: the length of a NAL unit's size in "avc"/"hvc1" streams, 0 in byte
    // streams.
    int nalLengthSize_ = 0;
    // MPEG video: its version (1, 2, 4).
    int mpegVersion_ = 0;
    std::unique_ptr<Parsers> parsers_;
};
