#pragma once
// The GStreamer elements a movie's file may be read by, by name: the demuxers, parsers and
// decoders of the movies churches bring (phones, cameras, DVDs, sites, presentation software:
// MP4/MOV/3GP, Matroska/WebM, AVI, MPEG program and transport streams, Ogg, GIF, IVF, FLV,
// ASF/WMV, DV, MXF; H.264, H.265, VP8, VP9, AV1, MPEG-1/2/4, H.263, MJPEG, Theora, ProRes, DV,
// DNxHD, VC-1/WMV and their sound). Each of them reads only the bytes it is given. Whatever else a
// file would need (a playlist's or a manifest's demuxer, a network source, a still picture's
// decoder, a codec no church's movie has) is not plugged in, and the file is no movie.

#include <QByteArrayList>
#include <QByteArrayView>
#include <optional>

namespace MovieAdmission {

enum class Role {
    // Opens a container (or strips tags in front of a stream).
    Container,
    Parser,
    PictureDecoder,
    SoundDecoder,
};

// What the element factory of this name is admitted as; none where it is not admitted.
std::optional<Role> roleOf(QByteArrayView factory);
// Every admitted factory's name.
QByteArrayList admitted();

// Whether a file whose contents are of this media type ("image/png") is a still picture: no
// movie, however it is named. An animated GIF is a movie.
bool isStillPicture(QByteArrayView mediaType);

} // namespace MovieAdmission
