#include <gtest/gtest.h>

#include "movie/MovieAdmission.h"

namespace {

using Role = MovieAdmission::Role;

// Only the elements of the movies churches bring read a movie's file, each by its name: what
// would fetch, name other files or decode a still picture or a codec no church's movie has is
// not on the list, whatever its kind says of it.
TEST(MovieAdmissionTest, OnlyTheAdmittedElementsMayReadAMoviesFile) {
    const struct {
        const char* factory;
        std::optional<Role> role;
    } cases[] = {
        {"qtdemux", Role::Container},
        {"matroskademux", Role::Container},
        {"mpegpsdemux", Role::Container},
        {"tsdemux", Role::Container},
        {"asfdemux", Role::Container},
        {"avdemux_gif", Role::Container},
        {"h264parse", Role::Parser},
        {"avdec_h264", Role::PictureDecoder},
        {"theoradec", Role::PictureDecoder},
        {"avdec_prores", Role::PictureDecoder},
        {"mxfdemux", Role::Container},
        {"avdec_dnxhd", Role::PictureDecoder},
        {"avdec_gif", Role::PictureDecoder},
        // The Flash years' movies and lossless archive copies, whose sizes no header read ahead
        // tells: the decoder process's memory bound holds them.
        {"avdec_flv", Role::PictureDecoder},
        {"avdec_vp6f", Role::PictureDecoder},
        {"avdec_ffv1", Role::PictureDecoder},
        {"avdec_ac3", Role::SoundDecoder},
        {"opusdec", Role::SoundDecoder},
        // Streaming manifests and playlists fetch what they name.
        {"hlsdemux", std::nullopt},
        {"hlsdemux2", std::nullopt},
        {"dashdemux", std::nullopt},
        {"mssdemux", std::nullopt},
        {"sdpdemux", std::nullopt},
        {"souphttpsrc", std::nullopt},
        {"filesrc", std::nullopt},
        {"splitmuxsrc", std::nullopt},
        // Still pictures are no movies.
        {"rsvgdec", std::nullopt},
        {"pngdec", std::nullopt},
        {"webpdec", std::nullopt},
        {"avdec_tiff", std::nullopt},
        // Codecs no church's movie has, each with a decoder of its own to trust.
        {"avdec_cinepak", std::nullopt},
        {"avdec_indeo5", std::nullopt},
        {"multipartdemux", std::nullopt},
        {"", std::nullopt},
        {"qtdemux ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieAdmission::roleOf(c.factory), c.role) << '"' << c.factory << '"';
    const QByteArrayList all = MovieAdmission::admitted();
    EXPECT_TRUE(all.contains("qtdemux"));
    EXPECT_FALSE(all.contains("hlsdemux"));
    for (const QByteArray& name : all)
        EXPECT_TRUE(MovieAdmission::roleOf(name)) << name.constData();
}

TEST(MovieAdmissionTest, AStillPictureIsNoMovie) {
    const struct {
        const char* type;
        bool still;
    } cases[] = {
        {"image/svg+xml", true},    {"image/png", true},         {"image/jpeg", true},
        {"image/tiff", true},       {"image/bmp", true},         {"image/webp", true},
        {"image/x-j2c", true},      {"application/pdf", true},   {"image/gif", false},
        {"video/quicktime", false}, {"video/x-matroska", false}, {"audio/mpeg", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieAdmission::isStillPicture(c.type), c.still) << c.type;
}

} // namespace
