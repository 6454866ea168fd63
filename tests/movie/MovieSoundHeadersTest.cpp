/*
 * Checks that the rate and channel count declared by sound headers decide whether a stream is
 * accepted. Helper functions build headers byte by byte, or field by field through a bit writer,
 * so a case can put a bad value in one field and keep the format's layout around it. Further
 * helpers place those bytes, or plain caps values, in a Setup for MovieSoundHeaders::judge, while
 * judgeInBand takes a media type and the bytes directly. Two table-driven tests compare the
 * verdict and a fragment of the refusal reason, and a third feeds in headers cut to increasing
 * lengths. The tests share no state, as each builds its own data.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include "movie/MovieSoundHeaders.h"

namespace {

using SoundSetup = MovieSoundHeaders::Setup;

// Puts the lowest byte first, as the Vorbis and Opus headers below store their numbers: 44100 is
// 0xAC44, so four bytes give 44 ac 00 00. A value wider than the requested bytes loses its upper
// part.
QByteArray littleEndianBytes(quint64 value, int bytes) {
    QByteArray out;
    // The shift grows by 8 each round, so the count must stay at 8 or below for a 64-bit value.
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
    return out;
}

// Writes bits from the most significant of each byte on, as AAC, AC-3 and FLAC read them.
class SoundBitWriter {
public:
    // Appends the lowest `count` bits of the value, highest first, directly after the bits already
    // written, with no alignment between calls. On an empty writer, put(5, 3) sets masks 0x80 and
    // 0x20 and leaves the byte 0xa0.
    SoundBitWriter& put(quint64 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            // A zero byte is added whenever the bit count reaches a byte boundary. Zero bits then
            // need no writing, the last byte is padded with zeros, and the access to the last byte
            // below has a byte to work on.
            if (bits_ % 8 == 0)
                bytes_ += '\0';
            if ((value >> i) & 1)
                bytes_[bytes_.size() - 1] = char(quint8(bytes_.back()) | (0x80 >> (bits_ % 8)));
            // Counts zero bits too; otherwise the next bit would land on the same position.
            ++bits_;
        }
        // Returning the writer itself lets a header be written as one chain of fields in their
        // stream order.
        return *this;
    }
    // A partly filled last byte is included: 22 bits come out as 3 bytes.
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    // Bits written so far. bytes_ holds this number divided by 8, rounded up, and the remainder
    // gives the next bit's place in the last byte.
    int bits_ = 0;
};

// Builds the 30-byte first header of a Vorbis stream: 7 bytes of mark, 4 of version, 1 of channels
// at offset 11, 4 of rate at offset 12, 12 of bit rates, then block sizes and framing. The 30 is
// what the truncation test counts on.
QByteArray vorbisIdentificationPacket(int channels, quint32 rate, quint32 version = 0) {
    // The explicit length of 7 covers the packet type byte and the six letters, without the
    // literal's terminating zero.
    QByteArray p("\x01vorbis", 7);
    p += littleEndianBytes(version, 4);
    p += char(channels);
    p += littleEndianBytes(rate, 4);
    // Maximum, nominal and minimum bit rate; zero leaves the outer two unset.
    p += littleEndianBytes(0, 4) + littleEndianBytes(128000, 4) + littleEndianBytes(0, 4);
    p += char(0xb8); // block sizes 256 and 2048
    // The framing bit that ends the header; it is the 30th byte, so a cut of even one byte removes
    // it.
    return p + char(1);
}

// A minimal 20-byte comment header: vendor string "test" with its length, no comments, and the
// framing bit. It carries no rate or channel count, and is accepted when judged on its own in the
// stream.
QByteArray vorbisCommentPacket() {
    return QByteArray("\x03vorbis", 7) + littleEndianBytes(4, 4) + "test" +
           littleEndianBytes(0, 4) + char(1);
}

// Matroska's lacing of Vorbis's headers: the count less one, each length but the last's in runs
// of ff, then the packets.
QByteArray xiphLace(const QList<QByteArray>& packets) {
    // Three packets are announced as 2. The list must not be empty, or the count would wrap to ff.
    QByteArray out(1, char(packets.size() - 1));
    for (int i = 0; i + 1 < packets.size(); ++i) {
        // The last packet's length is left out because it follows from the total size. Packets of
        // 30, 20 and 300 bytes start with 02 1e 14 and make 353 bytes in all.
        qsizetype length = packets[i].size();
        for (; length >= 255; length -= 255)
            out += char(0xff);
        // The remainder is written even when it is zero, since a byte below ff ends the run: 255
        // becomes ff 00 and 300 would become ff 2d.
        out += char(length);
    }
    for (const QByteArray& packet : packets)
        out += packet;
    return out;
}

// An OpusHead; a mapping family other than 0 brings a stream count, a coupled count and a byte
// per channel, of which `mapped` are written (all where -1).
QByteArray opusHeadPacket(int channels, quint32 inputRate, int family = 0, int mapped = -1,
                          int version = 1) {
    // The part common to every mapping family is 19 bytes. With family 1 and 4 channels, two
    // counts and four mapping bytes follow, giving the 25 bytes the truncation test expects.
    QByteArray p("OpusHead");
    p += char(version);
    p += char(channels);
    // Pre-skip, the rate of the original input, and the output gain. The input rate is
    // informational in Opus, and the tests accept 0 there as unknown.
    p += littleEndianBytes(312, 2) + littleEndianBytes(inputRate, 4) + littleEndianBytes(0, 2);
    p += char(family);
    if (family != 0) {
        // One stream per channel and none coupled, so that mapping channel i to index i is
        // consistent.
        p += char(channels);
        p += char(0);
        // Writing fewer entries than channels makes a header that contradicts itself: 8 channels
        // with 3 mapped gives 24 bytes where 29 are needed.
        for (int i = 0; i < (mapped < 0 ? channels : mapped); ++i)
            p += char(i);
    }
    return p;
}

// A STREAMINFO block with its block header (last block or not).
QByteArray flacStreamInfoBlock(quint32 rate, int channels, bool last = false) {
    // The result is 38 bytes: a 4-byte block header, 18 bytes of packed fields and 16 bytes in the
    // checksum's place.
    SoundBitWriter info;
    // The top bit of the first byte marks the last block, and the type in the other seven stays 0
    // for STREAMINFO. The 24-bit length of 34 excludes this block header.
    info.put(last ? 0x80 : 0, 8).put(34, 24);
    info.put(4096, 16).put(4096, 16).put(14, 24).put(6954, 24);
    // Channels and bits per sample are stored less one, so 2 channels become 1 and 15 means 16
    // bits. The 20-bit rate field can hold up to 1048575, so both 0 and 655350 can be declared.
    info.put(rate, 20).put(channels - 1, 3).put(15, 5).put(441000, 36);
    return info.bytes() + QByteArray(16, '\x5a');
}

// The 13-byte prefix and the 38-byte block make 51 bytes. Octal escapes end after three digits,
// whereas a hex escape would swallow the F or f that follows as another digit.
QByteArray oggFlacPacket(quint32 rate, int channels) {
    // The mapping's version 1.0, one header packet after this one.
    return QByteArray("\177FLAC\001\000\000\001fLaC", 13) + flacStreamInfoBlock(rate, channels);
}

// An AudioSpecificConfig: an object type (escaped from 31 on), a sampling frequency index (or,
// with 15, `explicitRate`), a channel configuration.
QByteArray audioConfig(int objectType, int rateIndex, int channelConfiguration,
                       quint32 explicitRate = 0) {
    // For object type 2, rate index 4 and configuration 2, the bits 00010 0100 0010 are padded to
    // the two bytes 12 10.
    SoundBitWriter bits;
    // Type 31 is the escape value, followed by the real type less 32 in six bits: 42 is written as
    // 31, then 10.
    if (objectType >= 31)
        bits.put(31, 5).put(objectType - 32, 6);
    else
        bits.put(objectType, 5);
    bits.put(rateIndex, 4);
    // Index 15 announces a rate in hertz, which moves the channel configuration 24 bits further
    // on. With another index `explicitRate` is ignored.
    if (rateIndex == 15)
        bits.put(explicitRate, 24);
    bits.put(channelConfiguration, 4);
    return bits.bytes();
}

// SBR signalled explicitly: the core's rate index, then the rate put out (an index, or 15 and
// 24 bits), then the core's object type, AAC LC.
QByteArray sbrAudioConfig(int coreIndex, int channelConfiguration, int outIndex,
                          quint32 explicitOut = 0) {
    // Object type 5 comes first to announce SBR, which puts a second rate after the channel
    // configuration. An index gives 22 bits in 3 bytes, and an explicit rate gives 46 bits in 6
    // bytes.
    SoundBitWriter bits;
    bits.put(5, 5).put(coreIndex, 4).put(channelConfiguration, 4).put(outIndex, 4);
    if (outIndex == 15)
        bits.put(explicitOut, 24);
    bits.put(2, 5);
    return bits.bytes();
}

// The fields add up to 56 bits, the 7-byte ADTS header without a checksum. Its length field counts
// header and payload together, hence 7 + 100 for the 100 zero bytes appended.
QByteArray adtsFrameHeader(int rateIndex, int channelConfiguration) {
    SoundBitWriter bits;
    bits.put(0xfff, 12).put(0, 1).put(0, 2).put(1, 1).put(1, 2).put(rateIndex, 4).put(0, 1);
    bits.put(channelConfiguration, 3).put(0, 4).put(7 + 100, 13).put(0x7ff, 11).put(0, 2);
    return bits.bytes() + QByteArray(100, '\0');
}

// Up to and including the channel mode the fields take 51 bits. What follows depends on that mode,
// so the low-frequency bit has no fixed place: it is at bit 55 for mode 7, at 53 for mode 2 and at
// 51 for modes 0 and 1.
QByteArray ac3SyncFrame(int rateCode, int bitStreamId, int channelMode, int lfe) {
    SoundBitWriter bits;
    bits.put(0x0b77, 16).put(0xabcd, 16).put(rateCode, 2).put(20, 6).put(bitStreamId, 5);
    bits.put(0, 3).put(channelMode, 3);
    // The centre mix level is present where there are three front channels, which the odd modes
    // other than 1 have.
    if ((channelMode & 1) && channelMode != 1)
        bits.put(0, 2);
    // The surround mix level is present in modes 4 to 7, so mode 7 gets this field as well as the
    // one before.
    if (channelMode & 4)
        bits.put(0, 2);
    // The Dolby Surround flag exists in plain stereo alone.
    if (channelMode == 2)
        bits.put(0, 2);
    bits.put(lfe, 1).put(0x1f, 5);
    return bits.bytes() + QByteArray(32, '\0');
}

// Unlike AC-3, the channel mode here sits at a fixed place, bit 36, with the low-frequency bit
// directly after it.
QByteArray eac3SyncFrame(int rateCode, int secondRateCode, int channelMode, int lfe) {
    SoundBitWriter bits;
    bits.put(0x0b77, 16).put(0, 2).put(0, 3).put(255, 11).put(rateCode, 2);
    // The same two bits have two meanings. After rate code 3 they select a halved rate, so code 2
    // gives 16 kHz; otherwise they give the number of blocks, and 3 stands for six.
    bits.put(rateCode == 3 ? secondRateCode : 3, 2).put(channelMode, 3).put(lfe, 1).put(16, 5);
    return bits.bytes() + QByteArray(32, '\0');
}

// version: 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1; layer: 1 III, 2 II, 3 I; mode 3 is one channel.
QByteArray mpegFrameHeader(int version, int layer, int rateIndex, int mode) {
    // The fields fill exactly 32 bits, the 4-byte MPEG audio header. Version 1 is the reserved
    // one, which the in-stream test uses for bytes that only resemble a header.
    SoundBitWriter bits;
    bits.put(0x7ff, 11).put(version, 2).put(layer, 2).put(1, 1).put(9, 4).put(rateIndex, 2);
    bits.put(0, 2).put(mode, 2).put(0, 4).put(0, 2);
    return bits.bytes() + QByteArray(100, '\0');
}

// Takes signed values so that a wrapped caps rate can be tested: -1 is expected to be reported as
// 4294967295 Hz, while a channel count of -3 is reported as it stands.
SoundSetup capsSetup(const char* type, int rate, int channels) {
    SoundSetup setup;
    setup.mediaType = type;
    setup.rate = rate;
    setup.channels = channels;
    return setup;
}

// For setup data held in a single block. Rate and channels keep Setup's defaults, as no caps
// values are given here.
SoundSetup codecDataSetup(const char* type, const QByteArray& codecData) {
    SoundSetup setup;
    setup.mediaType = type;
    setup.codecData = codecData;
    return setup;
}

// For setup data that arrives as separate header packets, in stream order, as opposed to one block
// in codecData.
SoundSetup streamHeaderSetup(const char* type, const QByteArrayList& headers) {
    SoundSetup setup;
    setup.mediaType = type;
    setup.streamHeaders = headers;
    return setup;
}

// Only the identification header varies. The third packet is just its mark without a body, and the
// cases expecting acceptance show that this is no ground for refusal.
SoundSetup vorbisSetup(const QByteArray& identification) {
    return streamHeaderSetup("audio/x-vorbis",
                             {identification, vorbisCommentPacket(), QByteArray("\x05vorbis")});
}

// The version matters because "audio/mpeg" covers MP3 as well: with version 1 the bytes ff ff are
// expected to be accepted, not read as an AudioSpecificConfig.
SoundSetup aacSetup(const QByteArray& config, int mpegVersion = 4) {
    SoundSetup setup = codecDataSetup("audio/mpeg", config);
    setup.mpegVersion = mpegVersion;
    return setup;
}

// The rates and channel counts a stream's format and its setup data declare, each within
// 8 to 384 kHz and 1 to 64 channels; a header that gives them but cannot be read is refused too,
// and the reason names what declared which value.
TEST(MovieSoundHeadersTest, EveryRateAndChannelCountTheSetupDeclaresIsJudged) {
    // Also cut to 20 bytes below. Channels and rate end at byte 16 and so are still there, yet the
    // header must be refused for being incomplete.
    const QByteArray goodVorbis = vorbisIdentificationPacket(2, 44100);
    // Cut to 20 bytes below, which leaves the block header and 16 of the 34 bytes it announces.
    const QByteArray streamInfo = flacStreamInfoBlock(44100, 2);
    const struct {
        const char* what;
        SoundSetup setup;
        // Empty where the setup is acceptable.
        const char* refusedFor;
    } cases[] = {
        {"Vorbis stereo at 44.1 kHz", vorbisSetup(goodVorbis), ""},
        {"Vorbis at 4294967295 Hz", vorbisSetup(vorbisIdentificationPacket(2, 0xffffffff)),
         "Vorbis identification header declares a rate of 4294967295 Hz"},
        {"Vorbis without channels", vorbisSetup(vorbisIdentificationPacket(0, 44100)),
         "0 channels"},
        {"Vorbis of 65 channels", vorbisSetup(vorbisIdentificationPacket(65, 44100)),
         "65 channels"},
        {"Vorbis of 64 channels", vorbisSetup(vorbisIdentificationPacket(64, 44100)), ""},
        {"Vorbis at 7 Hz", vorbisSetup(vorbisIdentificationPacket(1, 7)), "7 Hz"},
        {"Vorbis at 7999 Hz", vorbisSetup(vorbisIdentificationPacket(1, 7999)), "7999 Hz"},
        {"Vorbis at 8000 Hz", vorbisSetup(vorbisIdentificationPacket(1, 8000)), ""},
        {"Vorbis at 384 kHz", vorbisSetup(vorbisIdentificationPacket(2, 384000)), ""},
        {"Vorbis at 400 kHz", vorbisSetup(vorbisIdentificationPacket(2, 400000)), "400000 Hz"},
        {"Vorbis of another version", vorbisSetup(vorbisIdentificationPacket(2, 44100, 1)),
         "cannot be read"},
        {"Vorbis identification cut short", vorbisSetup(goodVorbis.left(20)), "cut short"},
        {"Vorbis laced as Matroska keeps it",
         codecDataSetup("audio/x-vorbis",
                        xiphLace({goodVorbis, vorbisCommentPacket(), QByteArray(300, '\x05')})),
         ""},
        {"Vorbis laced, at 4294967295 Hz",
         codecDataSetup("audio/x-vorbis",
                        xiphLace({vorbisIdentificationPacket(2, 0xffffffff), vorbisCommentPacket(),
                                  QByteArray(300, '\x05')})),
         "4294967295 Hz"},
        {"Vorbis identification alone as setup data",
         codecDataSetup("audio/x-vorbis", vorbisIdentificationPacket(2, 0xffffffff)),
         "4294967295 Hz"},
        {"the caps' rate wrapped below zero", capsSetup("audio/x-vorbis", -1, 0),
         "the stream's format declares a rate of 4294967295 Hz"},
        {"the caps' 65 channels", capsSetup("audio/x-raw", 48000, 65), "65 channels"},
        {"the caps' channels below zero", capsSetup("audio/x-raw", 48000, -3), "-3 channels"},
        {"raw sound", capsSetup("audio/x-raw", 48000, 2), ""},
        {"A-law at 7 Hz", capsSetup("audio/x-alaw", 7, 1), "7 Hz"},
        {"mu-law at 8 kHz", capsSetup("audio/x-mulaw", 8000, 1), ""},
        {"caps without rate or channels", capsSetup("audio/x-raw", 0, 0), ""},
        {"Opus from Matroska", codecDataSetup("audio/x-opus", opusHeadPacket(2, 48000)), ""},
        {"Opus from Ogg",
         streamHeaderSetup("audio/x-opus", {opusHeadPacket(6, 44100, 1), "OpusTags"}), ""},
        {"Opus made at an unknown rate", codecDataSetup("audio/x-opus", opusHeadPacket(2, 0)), ""},
        {"Opus made at 400 kHz", codecDataSetup("audio/x-opus", opusHeadPacket(2, 400000)),
         "Opus header declares a rate of 400000 Hz"},
        {"Opus without channels",
         streamHeaderSetup("audio/x-opus", {opusHeadPacket(0, 48000), "OpusTags"}), "0 channels"},
        {"Opus of 65 channels", codecDataSetup("audio/x-opus", opusHeadPacket(65, 48000, 255)),
         "65 channels"},
        {"Opus whose channel mapping is cut short",
         codecDataSetup("audio/x-opus", opusHeadPacket(8, 48000, 1, 3)),
         "channel mapping is cut short"},
        {"Opus of another major version",
         codecDataSetup("audio/x-opus", opusHeadPacket(2, 48000, 0, -1, 0x10)), "cannot be read"},
        {"Opus header cut short", codecDataSetup("audio/x-opus", opusHeadPacket(2, 48000).left(12)),
         "cut short"},
        {"FLAC's stream headers", streamHeaderSetup("audio/x-flac", {"fLaC", streamInfo}), ""},
        {"FLAC at 0 Hz", streamHeaderSetup("audio/x-flac", {"fLaC", flacStreamInfoBlock(0, 2)}),
         "STREAMINFO declares a rate of 0 Hz"},
        {"FLAC at 655350 Hz",
         streamHeaderSetup("audio/x-flac", {"fLaC", flacStreamInfoBlock(655350, 2)}), "655350 Hz"},
        {"FLAC at 7 Hz", streamHeaderSetup("audio/x-flac", {"fLaC", flacStreamInfoBlock(7, 1)}),
         "7 Hz"},
        {"FLAC of eight channels at 384 kHz from Matroska",
         codecDataSetup("audio/x-flac", "fLaC" + flacStreamInfoBlock(384000, 8, true)), ""},
        {"FLAC whose first block is no STREAMINFO",
         codecDataSetup("audio/x-flac",
                        "fLaC" + QByteArray("\x84\x00\x00\x22", 4) + QByteArray(34, '\0')),
         "first metadata block is of type 4"},
        {"FLAC's STREAMINFO cut short",
         streamHeaderSetup("audio/x-flac", {"fLaC", streamInfo.left(20)}), "cut short"},
        // Setup data carries the marker in front; bytes without it are another layout.
        {"FLAC setup data without its marker", codecDataSetup("audio/x-flac", QByteArray(40, '\0')),
         ""},
        {"AAC LC stereo at 44.1 kHz", aacSetup(audioConfig(2, 4, 2)), ""},
        {"MPEG-2 AAC", aacSetup(audioConfig(2, 3, 1), 2), ""},
        {"AAC at an explicit 400 kHz", aacSetup(audioConfig(2, 15, 2, 400000)),
         "AudioSpecificConfig declares a rate of 400000 Hz"},
        {"AAC at an explicit 7 Hz", aacSetup(audioConfig(2, 15, 2, 7)), "7 Hz"},
        {"AAC at an explicit 16777215 Hz", aacSetup(audioConfig(2, 15, 2, 0xffffff)),
         "16777215 Hz"},
        {"AAC at an explicit 48 kHz", aacSetup(audioConfig(2, 15, 2, 48000)), ""},
        {"AAC at 7350 Hz", aacSetup(audioConfig(2, 12, 1)), "7350 Hz"},
        {"AAC at a reserved rate index", aacSetup(audioConfig(2, 13, 2)), "reserved"},
        {"AAC whose channels a program config element gives", aacSetup(audioConfig(2, 4, 0)), ""},
        {"AAC at a reserved channel configuration", aacSetup(audioConfig(2, 4, 9)), "reserved"},
        {"AAC of 24 channels", aacSetup(audioConfig(2, 3, 13)), ""},
        {"AAC of an escaped object type", aacSetup(audioConfig(42, 3, 2)), ""},
        {"AAC of an escaped object type at an explicit 5 Hz", aacSetup(audioConfig(42, 15, 2, 5)),
         "5 Hz"},
        {"HE-AAC, 22.05 kHz core, 44.1 kHz out", aacSetup(sbrAudioConfig(7, 2, 4)), ""},
        {"HE-AAC put out at an explicit 500 kHz", aacSetup(sbrAudioConfig(7, 2, 15, 500000)),
         "500000 Hz"},
        {"AudioSpecificConfig cut short", aacSetup(audioConfig(2, 4, 2).left(1)), "cut short"},
        {"AAC without setup data (ADTS)", aacSetup({}), ""},
        {"MP3's setup data is no AudioSpecificConfig", aacSetup(QByteArray(2, '\xff'), 1), ""},
    };
    // EXPECT rather than ASSERT is used inside, so one failing case does not hide the ones after
    // it.
    for (const auto& c : cases) {
        const MovieSoundHeaders::Verdict verdict = MovieSoundHeaders::judge(c.setup);
        // An empty string expects acceptance; any other text expects refusal and is also the
        // fragment to look for.
        const bool acceptable = *c.refusedFor == '\0';
        EXPECT_EQ(verdict.acceptable, acceptable) << c.what << ": " << qPrintable(verdict.reason);
        if (!acceptable) {
            // Only a fragment is compared, so most cases are free of the full wording; some
            // include the header's name to pin down which declaration was blamed.
            EXPECT_TRUE(verdict.reason.contains(QLatin1String(c.refusedFor)))
                << c.what << ": " << qPrintable(verdict.reason);
        }
    }
}

// Headers within the stream: Ogg's header packets as its demuxer hands them on, and the frame
// headers found by a sync word. The frame headers can declare few rates, and the lowest of
// each (8 kHz) are where a misread field shows.
TEST(MovieSoundHeadersTest, HeadersWithinTheStreamAreJudgedAlike) {
    // Here each case is a piece of stream data with its media type. Data that is no header, or
    // only looks like one, is expected to be accepted, unlike a recognised header that is damaged.
    const struct {
        const char* what;
        const char* type;
        QByteArray data;
        const char* refusedFor;
    } cases[] = {
        {"Vorbis identification at 4294967295 Hz", "audio/x-vorbis",
         vorbisIdentificationPacket(2, 0xffffffff), "4294967295 Hz"},
        {"Vorbis identification", "audio/x-vorbis", vorbisIdentificationPacket(2, 48000), ""},
        {"Vorbis identification cut short", "audio/x-vorbis",
         vorbisIdentificationPacket(2, 48000).left(16), "cut short"},
        {"Vorbis comment header", "audio/x-vorbis", vorbisCommentPacket(), ""},
        {"Vorbis audio packet", "audio/x-vorbis", QByteArray("\x00\x12\x34\x56", 4), ""},
        {"OpusHead without channels", "audio/x-opus", opusHeadPacket(0, 48000), "0 channels"},
        {"OpusTags", "audio/x-opus", "OpusTags\x04\x00\x00\x00test", ""},
        {"Ogg's FLAC header at 7 Hz", "audio/x-flac", oggFlacPacket(7, 2), "7 Hz"},
        {"Ogg's FLAC header", "audio/x-flac", oggFlacPacket(96000, 6), ""},
        {"Ogg's FLAC header without its marker", "audio/x-flac",
         oggFlacPacket(96000, 6).replace("fLaC", "fLaX"), "cannot be read"},
        {"FLAC's marker alone", "audio/x-flac", "fLaC", ""},
        {"a STREAMINFO on its own at 0 Hz", "audio/x-flac", flacStreamInfoBlock(0, 2, true),
         "0 Hz"},
        {"a FLAC frame", "audio/x-flac", QByteArray("\xff\xf8\x69\x08\x00\x00", 6), ""},
        {"a FLAC comment block", "audio/x-flac", QByteArray("\x04\x00\x00\x08", 4) + "12345678",
         ""},
        {"ADTS, 44.1 kHz stereo", "audio/mpeg", adtsFrameHeader(4, 2), ""},
        {"ADTS, eight channels", "audio/mpeg", adtsFrameHeader(3, 7), ""},
        {"ADTS, 8 kHz", "audio/mpeg", adtsFrameHeader(11, 1), ""},
        {"ADTS at 7350 Hz", "audio/mpeg", adtsFrameHeader(12, 1),
         "ADTS header declares a rate of 7350 Hz"},
        {"bytes like ADTS at a reserved rate", "audio/mpeg", adtsFrameHeader(13, 2), ""},
        {"MPEG-1 layer III, 44.1 kHz", "audio/mpeg", mpegFrameHeader(3, 1, 0, 1), ""},
        {"MPEG-2 layer II, one channel", "audio/mpeg", mpegFrameHeader(2, 2, 1, 3), ""},
        {"MPEG-2.5 layer III at 8 kHz", "audio/mpeg", mpegFrameHeader(0, 1, 2, 0), ""},
        {"bytes like MPEG audio of the reserved version", "audio/mpeg", mpegFrameHeader(1, 1, 0, 0),
         ""},
        {"AC-3, 48 kHz, 5.1", "audio/x-ac3", ac3SyncFrame(0, 8, 7, 1), ""},
        {"AC-3 of the quartered rates at 8 kHz", "audio/x-ac3", ac3SyncFrame(2, 10, 2, 0), ""},
        {"AC-3, two mono programmes", "audio/x-ac3", ac3SyncFrame(1, 6, 0, 0), ""},
        {"bytes like AC-3 at a reserved rate", "audio/x-ac3", ac3SyncFrame(3, 8, 2, 0), ""},
        {"E-AC-3, 48 kHz, 5.1", "audio/x-eac3", eac3SyncFrame(0, 0, 7, 1), ""},
        {"E-AC-3 at 16 kHz", "audio/x-eac3", eac3SyncFrame(3, 2, 1, 0), ""},
        {"bytes like E-AC-3 at a reserved rate", "audio/x-eac3", eac3SyncFrame(3, 3, 2, 0), ""},
        {"a type not read", "audio/x-wma", vorbisIdentificationPacket(2, 0xffffffff), ""},
        {"nothing", "audio/x-vorbis", QByteArray(), ""},
    };
    for (const auto& c : cases) {
        // No Setup is involved: the type selects the reading and the bytes must identify
        // themselves. The type "audio/x-wma" is thus accepted even with a Vorbis header declaring
        // 4294967295 Hz.
        const MovieSoundHeaders::Verdict verdict = MovieSoundHeaders::judgeInBand(c.type, c.data);
        const bool acceptable = *c.refusedFor == '\0';
        EXPECT_EQ(verdict.acceptable, acceptable) << c.what << ": " << qPrintable(verdict.reason);
        if (!acceptable) {
            EXPECT_TRUE(verdict.reason.contains(QLatin1String(c.refusedFor)))
                << c.what << ": " << qPrintable(verdict.reason);
        }
    }
}

// Every prefix of a header is read within its bytes; one cut after its mark (where the bytes are
// surely that header) and before its last field is refused as unreadable.
TEST(MovieSoundHeadersTest, AHeaderCutAnywhereIsReadWithinItsBytes) {
    // The first four rows have a range of lengths that must be refused. The frame headers have
    // zeros there, so they are cut and read without a check of the verdict.
    const struct {
        const char* type;
        QByteArray header;
        // The length from which the bytes are that header, and the length its last field needs.
        qsizetype marked;
        // The first length that is no longer checked for refusal. For FLAC it is the prefix plus
        // 38 bytes: 51 in Ogg and 42 after the bare marker.
        qsizetype needed;
    } headers[] = {
        {"audio/x-vorbis", vorbisIdentificationPacket(2, 44100), 7, 30},
        {"audio/x-opus", opusHeadPacket(4, 48000, 1), 8, 25},
        {"audio/x-flac", oggFlacPacket(44100, 2), 5, 13 + 38},
        {"audio/x-flac", "fLaC" + flacStreamInfoBlock(44100, 2), 5, 4 + 38},
        {"audio/mpeg", adtsFrameHeader(4, 2), 0, 0},
        {"audio/mpeg", mpegFrameHeader(3, 1, 0, 1), 0, 0},
        {"audio/x-ac3", ac3SyncFrame(0, 8, 7, 1), 0, 0},
        {"audio/x-eac3", eac3SyncFrame(3, 2, 7, 1), 0, 0},
    };
    for (const auto& h : headers)
        for (qsizetype n = 0; n < h.header.size(); ++n) {
            // A copy of exactly n bytes, so a read past them is the sanitizers' to see.
            const QByteArray cut(h.header.constData(), n);
            const bool acceptable = MovieSoundHeaders::judgeInBand(h.type, cut).acceptable;
            // For Vorbis this covers 7 to 29 bytes and for Opus 8 to 24. Shorter pieces are not
            // yet recognisable, and longer ones have all their fields, so neither is asserted.
            if (h.marked > 0 && n >= h.marked && n < h.needed) {
                EXPECT_FALSE(acceptable) << h.type << " cut to " << n;
            }
        }
    // Needs 46 bits in 6 bytes. The explicit output rate ends at bit 41, so even the longest cut,
    // 5 bytes or 40 bits, lacks its last bit.
    const QByteArray config = sbrAudioConfig(7, 2, 15, 44100);
    // Starts at 1 because empty setup data is a valid case, AAC in ADTS, and is accepted.
    for (qsizetype n = 1; n < config.size(); ++n) {
        const QByteArray cut(config.constData(), n);
        EXPECT_FALSE(MovieSoundHeaders::judge(aacSetup(cut)).acceptable) << "cut to " << n;
    }
    // The lacing adds a second way to run past the end: the announced lengths of 30 and 20 stay in
    // front while the packets behind them are cut away.
    const QByteArray laced = xiphLace({vorbisIdentificationPacket(2, 0xffffffff),
                                       vorbisCommentPacket(), QByteArray(300, '\x05')});
    // The verdict is discarded, so this loop exercises the reading alone, from no bytes up to 352
    // of the 353.
    for (qsizetype n = 0; n < laced.size(); ++n)
        (void)MovieSoundHeaders::judge(
            codecDataSetup("audio/x-vorbis", QByteArray(laced.constData(), n)));
}

} // namespace
