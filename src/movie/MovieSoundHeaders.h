#pragma once
// What a sound stream declares of its rate and channels, judged before a decoder sees a buffer
// of it: GStreamer's audio library and a sound card take 8 to 384 kHz and 1 to 64 channels, and
// a stream declaring anything else (a Vorbis header of 4294967295 Hz divides the audio library by
// zero) is left out, so the movie plays silent. What is read of each format is described at its
// reader.

#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>

namespace MovieSoundHeaders {

inline constexpr int lowestRate = 8000;
inline constexpr int highestRate = 384000;
inline constexpr int mostChannels = 64;

// A stream's format as GStreamer's caps hand it over.
struct Setup {
    // "audio/x-vorbis", "audio/x-opus", "audio/x-flac", "audio/mpeg", "audio/x-ac3",
    // "audio/x-eac3", "audio/x-raw", "audio/x-alaw", "audio/x-mulaw", ...
    QByteArray mediaType;
    // The caps' own "rate" and "channels", 0 where absent. GStreamer keeps them as signed ints:
    // a rate of 4294967295 arrives as -1.
    int rate = 0;
    int channels = 0;
    // "audio/mpeg": 1 for MPEG-1/2/2.5 audio (MP3 and its layers), 2 and 4 for AAC.
    int mpegVersion = 0;
    // "codec_data": AAC's AudioSpecificConfig, Opus's OpusHead or FLAC's marker and metadata
    // from Matroska, Vorbis's three headers laced as Matroska keeps them.
    QByteArray codecData;
    // "streamheader": Vorbis's three header packets, FLAC's marker and STREAMINFO, Opus's
    // OpusHead and OpusTags.
    QByteArrayList streamHeaders;
};

struct Verdict {
    bool acceptable = true;
    // Why not, in plain English for the log: what declared which value.
    QString reason;
};

// Acceptable when every rate and channel count the setup declares (the caps' own and those its
// headers give) lies within lowestRate..highestRate and 1..mostChannels, and every header that
// gives them can be read.
Verdict judge(const Setup& setup);

// The same for a piece of the stream as its decoder would get it, for headers that come in band
// (Vorbis, Opus and FLAC header packets from Ogg's demuxer, an ADTS header, an AC-3 or E-AC-3
// sync frame, an MPEG audio frame header). Acceptable when it declares nothing of the kind.
Verdict judgeInBand(QByteArrayView mediaType, QByteArrayView data);

} // namespace MovieSoundHeaders
