#include "movie/MovieSoundHeaders.h"

#include <QList>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

int soundByte(QByteArrayView bytes, qsizetype at) {
    return quint8(bytes[at]);
}

qint64 soundLittleEndian32(QByteArrayView bytes, qsizetype at) {
    return qint64(soundByte(bytes, at)) | qint64(soundByte(bytes, at + 1)) << 8 |
           qint64(soundByte(bytes, at + 2)) << 16 | qint64(soundByte(bytes, at + 3)) << 24;
}

// Bits from the most significant of each byte on; reading past the end gives zeros and marks
// the header as cut short.
class SoundBits {
public:
    explicit SoundBits(QByteArrayView bytes) : bytes_(bytes) {}

    quint32 read(int count) {
        quint32 value = 0;
        for (int i = 0; i < count; ++i) {
            if (at_ >= bytes_.size() * 8) {
                cutShort_ = true;
                return 0;
            }
            value = value << 1 | ((soundByte(bytes_, at_ / 8) >> (7 - at_ % 8)) & 1);
            ++at_;
        }
        return value;
    }
    bool cutShort() const { return cutShort_; }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
    bool cutShort_ = false;
};

// The first fault among what a stream declares; later ones are not looked for.
class SoundJudgement {
public:
    void rate(const char* header, qint64 hz) {
        if (hz < MovieSoundHeaders::lowestRate || hz > MovieSoundHeaders::highestRate)
            refuse(QStringLiteral("%1 declares a rate of %2 Hz, outside %3 to %4 Hz")
                       .arg(QLatin1String(header))
                       .arg(hz)
                       .arg(MovieSoundHeaders::lowestRate)
                       .arg(MovieSoundHeaders::highestRate));
    }
    void channels(const char* header, qint64 count) {
        if (count < 1 || count > MovieSoundHeaders::mostChannels)
            refuse(QStringLiteral("%1 declares %2 channels, outside 1 to %3")
                       .arg(QLatin1String(header))
                       .arg(count)
                       .arg(MovieSoundHeaders::mostChannels));
    }
    void unreadable(const char* header, const QString& why) {
        refuse(QStringLiteral("%1 cannot be read: %2").arg(QLatin1String(header), why));
    }
    const MovieSoundHeaders::Verdict& verdict() const { return verdict_; }

private:
    void refuse(const QString& reason) {
        if (verdict_.acceptable)
            verdict_ = {false, reason};
    }
    MovieSoundHeaders::Verdict verdict_;
};

QString cutShortOf(qsizetype given, qsizetype needed) {
    return QStringLiteral("it is cut short (%1 of %2 bytes)").arg(given).arg(needed);
}

// Vorbis identification header, little endian: 01 "vorbis", version (4 bytes, 0), channels (1),
// rate (4), the most, nominal and least bit rates (4 each), the two block sizes (4 bits each)
// and the framing bit: 30 bytes.
//   01 76 6f 72 62 69 73  00 00 00 00  02  44 ac 00 00  ...   stereo, 44100 Hz
// Its comment (03) and setup (05) headers declare nothing of the kind.
void vorbisIdentification(QByteArrayView packet, SoundJudgement& judgement) {
    if (!packet.startsWith("\001vorbis"))
        return;
    const char* header = "the Vorbis identification header";
    if (packet.size() < 30)
        judgement.unreadable(header, cutShortOf(packet.size(), 30));
    else if (const qint64 version = soundLittleEndian32(packet, 7); version != 0)
        judgement.unreadable(header, QStringLiteral("its version is %1").arg(version));
    else {
        judgement.channels(header, soundByte(packet, 11));
        judgement.rate(header, soundLittleEndian32(packet, 12));
    }
}

// OpusHead, little endian: "OpusHead", version (1 byte, the major version in its top four bits,
// 0), channels (1), pre-skip (2), the rate the sound was made at (4; 0 where unknown, the
// decoder plays 48 kHz whatever it says), output gain (2), channel mapping family (1); a family
// other than 0 adds the stream and the coupled count (1 each) and a byte per channel.
//   4f 70 75 73 48 65 61 64  01  02  38 01  80 bb 00 00  00 00  00   stereo, made at 48 kHz
void opusHead(QByteArrayView packet, SoundJudgement& judgement) {
    if (!packet.startsWith("OpusHead"))
        return;
    const char* header = "the Opus header";
    if (packet.size() < 19) {
        judgement.unreadable(header, cutShortOf(packet.size(), 19));
        return;
    }
    const int version = soundByte(packet, 8);
    const int channels = soundByte(packet, 9);
    if (version >> 4 != 0)
        judgement.unreadable(header, QStringLiteral("its version is %1").arg(version));
    else if (soundByte(packet, 18) != 0 && packet.size() < 21 + channels)
        judgement.unreadable(header, QStringLiteral("its channel mapping is cut short"));
    judgement.channels(header, channels);
    if (const qint64 rate = soundLittleEndian32(packet, 12); rate != 0)
        judgement.rate(header, rate);
}

// FLAC's STREAMINFO metadata block, big endian: a byte of the last-block flag (top bit) and the
// block type (0), the block's length (3 bytes, 34), the least and most samples a block (2 + 2),
// the least and most bytes a frame (3 + 3), then 20 bits of rate, 3 of channels less one, 5 of
// bits a sample less one, 36 of samples in all, and the sound's MD5 (16 bytes).
//   00 00 00 22  10 00 10 00  00 00 0e 00 1b 2a  0a c4 42 f0 ...   44100 Hz, stereo, 16 bits
void flacStreamInfo(QByteArrayView block, SoundJudgement& judgement) {
    const char* header = "FLAC's STREAMINFO";
    if (block.size() < 4 + 34) {
        judgement.unreadable(header, cutShortOf(block.size(), 4 + 34));
        return;
    }
    if ((soundByte(block, 0) & 0x7f) != 0) {
        judgement.unreadable(header, QStringLiteral("the first metadata block is of type %1")
                                         .arg(soundByte(block, 0) & 0x7f));
        return;
    }
    if (const int length =
            soundByte(block, 1) << 16 | soundByte(block, 2) << 8 | soundByte(block, 3);
        length < 34) {
        judgement.unreadable(header, QStringLiteral("its length is %1 bytes").arg(length));
        return;
    }
    const qsizetype at = 4 + 10;
    judgement.rate(header, soundByte(block, at) << 12 | soundByte(block, at + 1) << 4 |
                               soundByte(block, at + 2) >> 4);
    judgement.channels(header, ((soundByte(block, at + 2) >> 1) & 7) + 1);
}

// FLAC's headers come as "fLaC" followed by its metadata blocks (Matroska's setup data), as
// the marker and each block a packet of their own (GStreamer's stream headers, and the stream
// itself), or in Ogg's first packet: 7f "FLAC", the mapping's version (2 bytes), the count of
// header packets that follow (2), "fLaC" and STREAMINFO. A FLAC frame starts with ff, never with
// a STREAMINFO's 00 or 80; a block on its own is taken for one only where `bareBlocks`.
void flacHeader(QByteArrayView packet, bool bareBlocks, SoundJudgement& judgement) {
    if (packet.startsWith("\177FLAC")) {
        if (packet.size() < 13 || packet.sliced(9, 4) != QByteArrayView("fLaC"))
            judgement.unreadable("Ogg's FLAC header",
                                 QStringLiteral("no \"fLaC\" marker where it belongs"));
        else
            flacStreamInfo(packet.sliced(13), judgement);
    } else if (packet.startsWith("fLaC")) {
        // The marker alone declares nothing; the block after it in the same bytes is read.
        if (packet.size() > 4)
            flacStreamInfo(packet.sliced(4), judgement);
    } else if (bareBlocks && !packet.isEmpty() && (soundByte(packet, 0) & 0x7f) == 0) {
        flacStreamInfo(packet, judgement);
    }
}

constexpr int aacRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                            22050, 16000, 12000, 11025, 8000,  7350};

// An AAC sampling frequency index; 15 gives the rate in the 24 bits that follow. None for the
// reserved indexes 13 and 14.
std::optional<qint64> aacRate(SoundBits& bits) {
    const quint32 index = bits.read(4);
    if (index == 15)
        return bits.read(24);
    if (index < std::size(aacRates))
        return aacRates[index];
    return std::nullopt;
}

quint32 aacObjectType(SoundBits& bits) {
    const quint32 type = bits.read(5);
    return type == 31 ? 32 + bits.read(6) : type;
}

// AAC's AudioSpecificConfig, in bits: the object type (5; 31 gives 32 plus the next 6), the
// sampling frequency index (4; 15 gives the rate in the next 24), the channel configuration
// (4: 1 to 6 that many channels, 7 eight, 11 seven, 12 eight, 13 twenty-four, 14 eight; 0
// leaves them to a program config element the decoder counts; the rest reserved). Object types
// 5 and 29 (SBR, parametric stereo) then give the rate put out (an index, or 15 and 24 bits)
// and the core's object type.
//   12 10   AAC LC, 44100 Hz, stereo
//   2b 92 08 00   SBR, 22050 Hz core, stereo, 44100 Hz out, AAC LC core
void audioSpecificConfig(QByteArrayView config, SoundJudgement& judgement) {
    const char* header = "AAC's AudioSpecificConfig";
    SoundBits bits(config);
    const quint32 type = aacObjectType(bits);
    const std::optional<qint64> rate = aacRate(bits);
    const quint32 configuration = bits.read(4);
    std::optional<qint64> rateOut;
    bool rateOutReserved = false;
    if (type == 5 || type == 29) {
        rateOut = aacRate(bits);
        rateOutReserved = !rateOut;
        (void)aacObjectType(bits);
    }
    if (bits.cutShort()) {
        judgement.unreadable(header,
                             QStringLiteral("it is cut short (%1 bytes)").arg(config.size()));
        return;
    }
    if (!rate || rateOutReserved) {
        judgement.unreadable(header, QStringLiteral("its sampling frequency index is reserved"));
        return;
    }
    static constexpr int channelsOf[16] = {0, 1, 2, 3, 4, 5, 6, 8, -1, -1, -1, 7, 8, 24, 8, -1};
    const int channels = channelsOf[configuration];
    if (channels < 0) {
        judgement.unreadable(
            header, QStringLiteral("its channel configuration %1 is reserved").arg(configuration));
        return;
    }
    judgement.rate(header, *rate);
    if (rateOut)
        judgement.rate(header, *rateOut);
    if (channels > 0)
        judgement.channels(header, channels);
}

// The headers of frames found by their sync word declare nothing where a field holds a value
// no header has: such bytes are taken for no header at all.

// ADTS header, in bits: sync (12, fff), MPEG version (1), layer (2, 0), no CRC (1), profile (2),
// sampling frequency index (4, 0 to 12 as in an AudioSpecificConfig), private (1), channel
// configuration (3; 0 leaves them to a program config element), then lengths and fullness.
//   ff f1 50 80 ...   AAC LC, 44100 Hz, stereo
bool adtsHeader(QByteArrayView frame, SoundJudgement& judgement) {
    if (frame.size() < 7 || soundByte(frame, 0) != 0xff || (soundByte(frame, 1) & 0xf6) != 0xf0)
        return false;
    const int index = (soundByte(frame, 2) >> 2) & 0xf;
    if (index >= int(std::size(aacRates)))
        return false;
    const char* header = "the ADTS header";
    judgement.rate(header, aacRates[index]);
    const int configuration = (soundByte(frame, 2) & 1) << 2 | soundByte(frame, 3) >> 6;
    if (configuration != 0)
        judgement.channels(header, configuration == 7 ? 8 : configuration);
    return true;
}

constexpr int ac3Rates[] = {48000, 44100, 32000};
// The full-range channels of each channel mode, 1+1 (two mono programmes) first.
constexpr int ac3Channels[] = {2, 1, 2, 3, 3, 4, 4, 5};

// AC-3 sync frame, in bits: sync (16, 0b77), CRC (16), rate code (2: 48, 44.1, 32 kHz; 3
// reserved), frame size code (6), bit stream id (5, up to 8; 9 and 10 halve and quarter the
// rate), bit stream mode (3), channel mode (3), a centre mixing level (2) where the mode has
// a centre and more than one channel, a surround mixing level (2) where it has a surround, the
// Dolby surround mode (2) in stereo, then the LFE channel's bit.
//   0b 77 xx xx 14 40 e1 ...   48 kHz, 3/2 channels and LFE
// E-AC-3 sync frame: sync (16), stream type (2), substream id (3), frame size (11), rate code
// (2; 3 gives a second code: 24, 22.05, 16 kHz), block count (2, absent after a rate code of
// 3), channel mode (3), LFE (1), bit stream id (5, 11 to 16) — where AC-3's is, which tells
// the two apart.
//   0b 77 00 ff 3f 80 ...   48 kHz, 3/2 channels and LFE, bit stream id 16
bool ac3SyncFrame(QByteArrayView frame, SoundJudgement& judgement) {
    if (frame.size() < 8 || soundByte(frame, 0) != 0x0b || soundByte(frame, 1) != 0x77)
        return false;
    const int id = soundByte(frame, 5) >> 3;
    SoundBits bits(frame.sliced(2));
    qint64 rate = 0;
    quint32 mode = 0;
    const char* header = "the AC-3 sync frame";
    if (id <= 10) {
        bits.read(16);
        const quint32 code = bits.read(2);
        if (code == 3)
            return false;
        rate = ac3Rates[code] >> std::max(id - 8, 0);
        bits.read(6 + 5 + 3);
        mode = bits.read(3);
        if ((mode & 1) && mode != 1)
            bits.read(2);
        if (mode & 4)
            bits.read(2);
        if (mode == 2)
            bits.read(2);
    } else if (id <= 16) {
        header = "the E-AC-3 sync frame";
        bits.read(2 + 3 + 11);
        const quint32 code = bits.read(2);
        if (code == 3) {
            const quint32 halved = bits.read(2);
            if (halved == 3)
                return false;
            rate = ac3Rates[halved] / 2;
        } else {
            rate = ac3Rates[code];
            bits.read(2);
        }
        mode = bits.read(3);
    } else {
        return false;
    }
    const quint32 lfe = bits.read(1);
    if (bits.cutShort())
        return false;
    judgement.rate(header, rate);
    judgement.channels(header, ac3Channels[mode] + qint64(lfe));
    return true;
}

// MPEG audio frame header, in bits: sync (11), version (2: 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3
// MPEG-1), layer (2; 0 reserved), no CRC (1), bit rate index (4; 15 bad), rate index (2: 44.1,
// 48, 32 kHz for MPEG-1, halved for MPEG-2, quartered for 2.5; 3 reserved), padding, private,
// channel mode (2; 3 one channel, the rest two).
//   ff fb 90 64   MPEG-1 layer III, 128 kbit/s, 44100 Hz, joint stereo
bool mpegAudioHeader(QByteArrayView frame, SoundJudgement& judgement) {
    if (frame.size() < 4 || soundByte(frame, 0) != 0xff || (soundByte(frame, 1) & 0xe0) != 0xe0)
        return false;
    const int version = (soundByte(frame, 1) >> 3) & 3;
    const int layer = (soundByte(frame, 1) >> 1) & 3;
    const int bitRate = soundByte(frame, 2) >> 4;
    const int rateIndex = (soundByte(frame, 2) >> 2) & 3;
    if (version == 1 || layer == 0 || bitRate == 15 || rateIndex == 3)
        return false;
    const char* header = "the MPEG audio frame header";
    static constexpr int rates[] = {44100, 48000, 32000};
    judgement.rate(header, rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2));
    judgement.channels(header, soundByte(frame, 3) >> 6 == 3 ? 1 : 2);
    return true;
}

// The header packets of Vorbis, Opus and FLAC, wherever they come from; setup data holds no
// FLAC metadata block without the marker in front.
void headerPacket(QByteArrayView mediaType, QByteArrayView packet, bool isSetupData,
                  SoundJudgement& judgement) {
    if (mediaType == "audio/x-vorbis")
        vorbisIdentification(packet, judgement);
    else if (mediaType == "audio/x-opus")
        opusHead(packet, judgement);
    else if (mediaType == "audio/x-flac")
        flacHeader(packet, !isSetupData, judgement);
}

// Matroska keeps Vorbis's three headers in one piece, laced: the count of packets less one
// (1 byte), each packet's length but the last's (a run of ff bytes and one below ff, added
// up), then the packets. None where the bytes are not laced so.
//   02 1e 3f  01 76 6f 72 62 69 73 ... (30 bytes)  03 76 6f 72 62 69 73 ... (63)  05 76 ...
std::optional<QList<QByteArrayView>> xiphLaced(QByteArrayView data) {
    if (data.isEmpty())
        return std::nullopt;
    const int count = soundByte(data, 0) + 1;
    QList<qint64> lengths;
    qsizetype at = 1;
    qint64 total = 0;
    for (int i = 0; i + 1 < count; ++i) {
        qint64 length = 0;
        int part = 0xff;
        while (part == 0xff) {
            if (at >= data.size())
                return std::nullopt;
            part = soundByte(data, at++);
            length += part;
        }
        total += length;
        if (total > data.size())
            return std::nullopt;
        lengths.append(length);
    }
    if (at + total > data.size())
        return std::nullopt;
    QList<QByteArrayView> packets;
    for (const qint64 length : lengths) {
        packets.append(data.sliced(at, length));
        at += length;
    }
    packets.append(data.sliced(at));
    return packets;
}

bool isAac(const MovieSoundHeaders::Setup& setup) {
    return setup.mediaType == "audio/mpeg" && (setup.mpegVersion == 2 || setup.mpegVersion == 4);
}

} // namespace

namespace MovieSoundHeaders {

Verdict judge(const Setup& setup) {
    SoundJudgement judgement;
    const char* caps = "the stream's format";
    // A rate above 2147483647 wraps to below zero in GStreamer's signed field.
    if (setup.rate != 0)
        judgement.rate(caps, setup.rate < 0 ? qint64(quint32(setup.rate)) : setup.rate);
    if (setup.channels != 0)
        judgement.channels(caps, setup.channels);
    if (isAac(setup) && !setup.codecData.isEmpty())
        audioSpecificConfig(setup.codecData, judgement);
    for (const QByteArray& packet : setup.streamHeaders)
        headerPacket(setup.mediaType, packet, false, judgement);
    if (setup.mediaType == "audio/x-vorbis" && !setup.codecData.startsWith("\001vorbis")) {
        if (const auto packets = xiphLaced(setup.codecData))
            for (const QByteArrayView packet : *packets)
                headerPacket(setup.mediaType, packet, false, judgement);
    } else {
        headerPacket(setup.mediaType, setup.codecData, true, judgement);
    }
    return judgement.verdict();
}

Verdict judgeInBand(QByteArrayView mediaType, QByteArrayView data) {
    SoundJudgement judgement;
    if (mediaType == "audio/mpeg") {
        if (!adtsHeader(data, judgement))
            mpegAudioHeader(data, judgement);
    } else if (mediaType == "audio/x-ac3" || mediaType == "audio/x-eac3" ||
               mediaType == "audio/ac3") {
        ac3SyncFrame(data, judgement);
    } else {
        headerPacket(mediaType, data, false, judgement);
    }
    return judgement.verdict();
}

} // namespace MovieSoundHeaders
