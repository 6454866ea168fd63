#include "movie/MovieAdmission.h"

#include <array>

namespace {

using Role = MovieAdmission::Role;

struct Admitted {
    const char* name;
    Role role;
};

// Each with what it is for. Where GStreamer has several elements for a codec, the one it ranks
// first is taken, and a second only where files need it.
constexpr std::array admittedFactories{
    // MP4, MOV, 3GP, M4V (phones, cameras, presentation software, sites).
    Admitted{"qtdemux", Role::Container},
    // MKV, WebM (sites, browsers' recorders).
    Admitted{"matroskademux", Role::Container},
    Admitted{"avidemux", Role::Container},
    // DVDs' VOB and MPG; camcorders' MTS and M2TS, television recordings' TS.
    Admitted{"mpegpsdemux", Role::Container},
    Admitted{"tsdemux", Role::Container},
    // OGV (Theora with Vorbis or Opus).
    Admitted{"oggdemux", Role::Container},
    // Animated GIF: libav's demuxer reads each picture's time.
    Admitted{"avdemux_gif", Role::Container},
    // AV1, VP8 and VP9 in IVF.
    Admitted{"ivfparse", Role::Container},
    Admitted{"flvdemux", Role::Container},
    // WMV, ASF (presentation software).
    Admitted{"asfdemux", Role::Container},
    // DV from tape camcorders.
    Admitted{"dvdemux", Role::Container},
    // MXF from broadcast and studio cameras (XDCAM HD's MPEG-2, 4:2:0 and 4:2:2; DNxHD), its
    // sound as linear PCM.
    Admitted{"mxfdemux", Role::Container},
    // A sound file in a movie's place: tags in front of MP3, WAV.
    Admitted{"id3demux", Role::Container},
    Admitted{"wavparse", Role::Container},

    Admitted{"h264parse", Role::Parser},
    Admitted{"h265parse", Role::Parser},
    Admitted{"av1parse", Role::Parser},
    Admitted{"vp9parse", Role::Parser},
    Admitted{"mpegvideoparse", Role::Parser},
    Admitted{"mpeg4videoparse", Role::Parser},
    Admitted{"h263parse", Role::Parser},
    Admitted{"aacparse", Role::Parser},
    Admitted{"ac3parse", Role::Parser},
    Admitted{"mpegaudioparse", Role::Parser},
    Admitted{"dcaparse", Role::Parser},
    Admitted{"flacparse", Role::Parser},
    Admitted{"amrparse", Role::Parser},

    Admitted{"avdec_h264", Role::PictureDecoder},
    Admitted{"avdec_h265", Role::PictureDecoder},
    Admitted{"av1dec", Role::PictureDecoder},
    Admitted{"vp8dec", Role::PictureDecoder},
    Admitted{"vp9dec", Role::PictureDecoder},
    // MPEG-1 and -2 (DVDs, VCDs, television).
    Admitted{"avdec_mpeg2video", Role::PictureDecoder},
    Admitted{"avdec_mpegvideo", Role::PictureDecoder},
    // MPEG-4 part 2 (older phones and cameras, DivX and Xvid), its Microsoft forerunner and
    // H.263 (older phones' 3GP).
    Admitted{"avdec_mpeg4", Role::PictureDecoder},
    Admitted{"avdec_msmpeg4", Role::PictureDecoder},
    Admitted{"avdec_h263", Role::PictureDecoder},
    // Motion JPEG (cameras).
    Admitted{"jpegdec", Role::PictureDecoder},
    Admitted{"theoradec", Role::PictureDecoder},
    Admitted{"avdec_prores", Role::PictureDecoder},
    // DNxHD and DNxHR (broadcast cameras' MXF, editors' MXF and MOV).
    Admitted{"avdec_dnxhd", Role::PictureDecoder},
    Admitted{"avdec_dvvideo", Role::PictureDecoder},
    Admitted{"avdec_vc1", Role::PictureDecoder},
    Admitted{"avdec_wmv1", Role::PictureDecoder},
    Admitted{"avdec_wmv2", Role::PictureDecoder},
    Admitted{"avdec_wmv3", Role::PictureDecoder},
    Admitted{"avdec_gif", Role::PictureDecoder},
    // Flash video of the early sites: Sorenson Spark and VP6, each picture declaring its own
    // size (no header read ahead tells it: the decoder process's memory bound holds them).
    Admitted{"avdec_flv", Role::PictureDecoder},
    Admitted{"avdec_vp6f", Role::PictureDecoder},
    Admitted{"avdec_vp6a", Role::PictureDecoder},
    // FFV1, lossless archive copies.
    Admitted{"avdec_ffv1", Role::PictureDecoder},

    Admitted{"avdec_aac", Role::SoundDecoder},
    // AAC as television broadcasts it.
    Admitted{"avdec_aac_latm", Role::SoundDecoder},
    Admitted{"avdec_ac3", Role::SoundDecoder},
    Admitted{"avdec_eac3", Role::SoundDecoder},
    Admitted{"a52dec", Role::SoundDecoder},
    // DTS and linear PCM on DVDs.
    Admitted{"avdec_dca", Role::SoundDecoder},
    Admitted{"dvdlpcmdec", Role::SoundDecoder},
    Admitted{"mpg123audiodec", Role::SoundDecoder},
    Admitted{"avdec_mp2float", Role::SoundDecoder},
    Admitted{"avdec_mp3float", Role::SoundDecoder},
    Admitted{"opusdec", Role::SoundDecoder},
    Admitted{"vorbisdec", Role::SoundDecoder},
    Admitted{"flacdec", Role::SoundDecoder},
    Admitted{"avdec_alac", Role::SoundDecoder},
    Admitted{"avdec_wmav1", Role::SoundDecoder},
    Admitted{"avdec_wmav2", Role::SoundDecoder},
    Admitted{"avdec_wmapro", Role::SoundDecoder},
    // Older phones' 3GP.
    Admitted{"avdec_amrnb", Role::SoundDecoder},
    Admitted{"avdec_amrwb", Role::SoundDecoder},
    Admitted{"alawdec", Role::SoundDecoder},
    Admitted{"mulawdec", Role::SoundDecoder},
};

} // namespace

namespace MovieAdmission {

std::optional<Role> roleOf(QByteArrayView factory) {
    for (const Admitted& a : admittedFactories)
        if (factory == QByteArrayView(a.name))
            return a.role;
    return std::nullopt;
}

QByteArrayList admitted() {
    QByteArrayList names;
    for (const Admitted& a : admittedFactories)
        names << QByteArray(a.name);
    return names;
}

bool isStillPicture(QByteArrayView mediaType) {
    if (mediaType == "image/gif")
        return false;
    // Pictures and drawings (PNG, JPEG, TIFF, BMP, WebP, SVG, JPEG 2000, PNM, icons ...), and
    // documents.
    return mediaType.startsWith("image/") || mediaType == "application/pdf" ||
           mediaType == "application/postscript";
}

} // namespace MovieAdmission
