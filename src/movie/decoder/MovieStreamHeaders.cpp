// GStreamer's headers first (MovieStreamHeaders.h): GLib names members `signals`.
#include "movie/decoder/MovieStreamHeaders.h"

// The codec parsers' interface is marked as one that may change between GStreamer's versions;
// the program is built against the one it runs with.
#define GST_USE_UNSTABLE_API
#include <gst/codecparsers/gstav1parser.h>
#include <gst/codecparsers/gsth264parser.h>
#include <gst/codecparsers/gsth265parser.h>
#include <gst/codecparsers/gstjpegparser.h>
#include <gst/codecparsers/gstmpeg4parser.h>
#include <gst/codecparsers/gstmpegvideoparser.h>
#include <gst/codecparsers/gstvc1parser.h>
#include <gst/codecparsers/gstvp8parser.h>
#include <gst/codecparsers/gstvp9parser.h>

#include <QByteArrayView>
#include <algorithm>

#include "movie/MovieBitstream.h"

namespace {

using Declared = MovieStreamHeaders::Declared;

// The numbers are those H.264, H.265 and MPEG-2 give their chroma formats: 1 is 4:2:0 and shares
// the default with any value outside 0 to 3, so an odd number still yields a usable name.
QString chromaOf(int format) {
    switch (format) {
    case 0:
        return QStringLiteral("4:0:0");
    case 2:
        return QStringLiteral("4:2:2");
    case 3:
        return QStringLiteral("4:4:4");
    default:
        return QStringLiteral("4:2:0");
    }
}

// Fills only what a header states; the second member, false, says that nothing failed to parse.
// The picture is always set here, which `jpegPicture` relies on when it writes through it.
Declared declaring(int width, int height, const QString& chroma, int bits) {
    DeclaredPicture picture;
    picture.width = width;
    picture.height = height;
    picture.chroma = chroma;
    picture.bits = bits;
    return {picture, false};
}

// A header was there but could not be parsed. That differs from an empty `Declared`, which means
// the bytes held no declaration at all, as with ordinary coded pictures.
Declared unreadable() {
    return {std::nullopt, true};
}

// H.264 and H.265 setup data ("avcC", "hvcC") keeps its parameter sets each behind a 16-bit
// size; their first byte is 1.
constexpr int setupNalLengthSize = 2;

} // namespace

// The parsers carry state from one buffer to the next, such as parameter sets and VP9's colour
// format, so one set of them must serve one stream. The struct owns its raw pointers and must not
// be copied, or both copies would free the same parsers.
struct MovieStreamHeaders::Parsers {
    ~Parsers() {
        if (h264)
            gst_h264_nal_parser_free(h264);
        if (h265)
            gst_h265_parser_free(h265);
        if (av1)
            gst_av1_parser_free(av1);
        if (vp9)
            gst_vp9_parser_free(vp9);
    }

    // Each pointer stays null until `caps` meets its codec; the destructor and `read` both test
    // for that. VP8's parser is a plain value and needs no freeing.
    GstH264NalParser* h264 = nullptr;
    GstH265Parser* h265 = nullptr;
    GstAV1Parser* av1 = nullptr;
    GstVp9Parser* vp9 = nullptr;
    GstVp8Parser vp8{};

    // A sequence parameter set of H.264: the picture it declares, cropped as shown.
    Declared h264Nal(GstH264NalUnit& nal) {
        // Slices, picture parameter sets and the rest declare no size, so they give an empty
        // result and not an unreadable one.
        if (nal.type != GST_H264_NAL_SPS)
            return {};
        GstH264SPS sps{};
        if (gst_h264_parser_parse_sps(h264, &nal, &sps) != GST_H264_PARSER_OK)
            return unreadable();
        // The deeper of luma and chroma counts: with luma 2 and chroma 0 above eight, the picture
        // is declared as 10 bits. The values are copied out before the set is cleared below.
        const Declared declared =
            declaring(sps.width, sps.height, chromaOf(sps.chroma_format_idc),
                      8 + std::max(sps.bit_depth_luma_minus8, sps.bit_depth_chroma_minus8));
        gst_h264_sps_clear(&sps);
        return declared;
    }

    // H.265's parameter sets: a sequence's refers to a video parameter set that comes first;
    // one that refers to none the decoder has is not used by it either.
    Declared h265Nal(GstH265NalUnit& nal) {
        // The call is made for its effect on the parser, which remembers the set for the sequence
        // sets that refer to it. Its result is dropped, since a video parameter set adds nothing
        // to what is declared here.
        if (nal.type == GST_H265_NAL_VPS) {
            GstH265VPS vps{};
            gst_h265_parser_parse_vps(h265, &nal, &vps);
            return {};
        }
        if (nal.type != GST_H265_NAL_SPS)
            return {};
        GstH265SPS sps{};
        // FALSE leaves out the usability information at the set's end, from which nothing is used
        // here.
        const GstH265ParserResult result = gst_h265_parser_parse_sps(h265, &nal, &sps, FALSE);
        // This must be told apart from the other failures before the next test, which would report
        // it as unreadable.
        if (result == GST_H265_PARSER_BROKEN_LINK)
            return {};
        if (result != GST_H265_PARSER_OK)
            return unreadable();
        return declaring(sps.width, sps.height, chromaOf(sps.chroma_format_idc),
                         8 + std::max(sps.bit_depth_luma_minus8, sps.bit_depth_chroma_minus8));
    }

    // Each NAL unit of a piece of stream, behind its size (`lengthSize` bytes) or, without one,
    // after its start code: what the parameter sets among them declare.
    template <typename Unit, typename Identify, typename Read>
    static Declared nalUnits(const guint8* data, gsize size, Identify identify, Read read) {
        // Gathers over all units, so a piece with several sequence sets yields the one that `take`
        // ranks largest, and one bad set marks the whole result unreadable without stopping the
        // walk.
        Declared found;
        guint offset = 0;
        while (offset < size) {
            Unit nal{};
            // `identify` fills in where the unit's payload lies, counted from the start of `data`,
            // and returns false when no further unit can be made out. What was found until then is
            // still returned.
            if (!identify(offset, nal))
                break;
            found.take(read(nal));
            // The walk must move forward or it would never end. With a 4-byte size at offset 0 and
            // a payload of 20 bytes, the unit's offset is 4 and the next round starts at 24.
            if (nal.offset + nal.size <= offset)
                break;
            offset = nal.offset + nal.size;
        }
        return found;
    }

    // `lengthSize` is 1 to 4 for units behind their sizes and 0 for units behind start codes;
    // `caps` and `readSetup` settle which before the stream's buffers come.
    Declared h264Stream(const guint8* data, gsize size, int lengthSize) {
        return nalUnits<GstH264NalUnit>(
            data, size,
            [&](guint offset, GstH264NalUnit& nal) {
                const GstH264ParserResult result =
                    lengthSize > 0 ? gst_h264_parser_identify_nalu_avc(h264, data, offset, size,
                                                                       guint8(lengthSize), &nal)
                                   : gst_h264_parser_identify_nalu(h264, data, offset, size, &nal);
                // A last unit with no start code after it reports that it has no end; it is
                // accepted, because a buffer commonly holds whole units and stops right after the
                // last.
                return result == GST_H264_PARSER_OK || result == GST_H264_PARSER_NO_NAL_END;
            },
            [&](GstH264NalUnit& nal) { return h264Nal(nal); });
    }

    // The same walk as for H.264, with H.265's own calls. Units are read in stream order, so a
    // video parameter set reaches the parser before a sequence set that follows it.
    Declared h265Stream(const guint8* data, gsize size, int lengthSize) {
        return nalUnits<GstH265NalUnit>(
            data, size,
            [&](guint offset, GstH265NalUnit& nal) {
                const GstH265ParserResult result =
                    lengthSize > 0 ? gst_h265_parser_identify_nalu_hevc(h265, data, offset, size,
                                                                        guint8(lengthSize), &nal)
                                   : gst_h265_parser_identify_nalu(h265, data, offset, size, &nal);
                return result == GST_H265_PARSER_OK || result == GST_H265_PARSER_NO_NAL_END;
            },
            [&](GstH265NalUnit& nal) { return h265Nal(nal); });
    }

    Declared av1Stream(const guint8* data, gsize size) {
        Declared found;
        guint32 offset = 0;
        while (offset < size) {
            GstAV1OBU obu{};
            guint32 consumed = 0;
            // The parser is handed only what remains, so `consumed` counts from the current
            // offset, not from the start of the data.
            const GstAV1ParserResult result = gst_av1_parser_identify_one_obu(
                av1, data + offset, guint32(size - offset), &obu, &consumed);
            // A dropped OBU is one the parser says to pass over, not a failure. It still reports
            // its length, so the walk goes on behind it; an OBU that consumed nothing would hold
            // the loop in place.
            if ((result != GST_AV1_PARSER_OK && result != GST_AV1_PARSER_DROP) || consumed == 0)
                break;
            // Moved on before the tests below, so that each `continue` goes to the next OBU and
            // not to the same one again.
            offset += consumed;
            if (result != GST_AV1_PARSER_OK || obu.obu_type != GST_AV1_OBU_SEQUENCE_HEADER)
                continue;
            GstAV1SequenceHeaderOBU header{};
            if (gst_av1_parser_parse_sequence_header_obu(av1, &obu, &header) != GST_AV1_PARSER_OK) {
                // The OBU's extent is known even if its content does not parse, so later sequence
                // headers are still read.
                found.take(unreadable());
                continue;
            }
            const GstAV1ColorConfig& colour = header.color_config;
            // Monochrome has to be asked first: AV1 sets both subsampling flags for it, and it
            // would otherwise pass for 4:2:0. After that, no halving across means 4:4:4, and
            // halving across but not down means 4:2:2.
            const QString chroma = colour.mono_chrome      ? QStringLiteral("4:0:0")
                                   : !colour.subsampling_x ? QStringLiteral("4:4:4")
                                   : !colour.subsampling_y ? QStringLiteral("4:2:2")
                                                           : QStringLiteral("4:2:0");
            // AV1 stores the largest width and height less one: 1919 and 1079 stand for 1920x1080.
            // A depth below 8 is raised to 8.
            found.take(declaring(header.max_frame_width_minus_1 + 1,
                                 header.max_frame_height_minus_1 + 1, chroma,
                                 std::max<int>(header.bit_depth, 8)));
        }
        return found;
    }

    Declared vp8Frame(const guint8* data, gsize size) {
        // A frame tag's lowest bit is clear on a key picture, the only one with a size.
        if (size < 3 || (data[0] & 1))
            return {};
        // VP8 has one layout, so 4:2:0 at 8 bits is given as constants and only the size is taken
        // from the header.
        GstVp8FrameHdr header{};
        if (gst_vp8_parser_parse_frame_header(&vp8, &header, data, size) != GST_VP8_PARSER_OK)
            return unreadable();
        return declaring(header.width, header.height, QStringLiteral("4:2:0"), 8);
    }

    Declared vp9Picture(const guint8* data, gsize size) {
        // The header is parsed for every picture, even those that declare nothing, as the parser
        // keeps state that later headers depend on.
        GstVp9FrameHdr header{};
        if (gst_vp9_parser_parse_frame_header(vp9, &header, data, size) != GST_VP9_PARSER_OK)
            return unreadable();
        // A picture shown again, or one that takes a reference's size, declares none.
        if (header.show_existing_frame || header.width == 0 || header.height == 0)
            return {};
        // Subsampling and depth are taken from the parser and not from the header: not every VP9
        // picture states them, and the parser holds those in force.
        const QString chroma = !vp9->subsampling_x   ? QStringLiteral("4:4:4")
                               : !vp9->subsampling_y ? QStringLiteral("4:2:2")
                                                     : QStringLiteral("4:2:0");
        return declaring(int(header.width), int(header.height), chroma,
                         std::max<int>(int(vp9->bit_depth), 8));
    }

    // A VP9 buffer may pack several pictures into a superframe, with an index of their sizes at
    // its end. Each is parsed by itself, because each may declare its own size. Data without such
    // an index, or with an index of one picture, is read as a single picture.
    Declared vp9Frame(const guint8* data, gsize size) {
        GstVp9SuperframeInfo superframe{};
        if (gst_vp9_parser_parse_superframe_info(vp9, &superframe, data, size) !=
                GST_VP9_PARSER_OK ||
            superframe.frames_in_superframe <= 1)
            return vp9Picture(data, size);
        Declared found;
        gsize offset = 0;
        for (guint i = 0;
             i < superframe.frames_in_superframe && i < GST_VP9_MAX_FRAMES_IN_SUPERFRAME; ++i) {
            const gsize part = superframe.frame_sizes[i];
            // The index comes from the stream, so each size is checked against the data before
            // use. In a buffer of 1000 bytes with sizes 700 and 400, the first picture is read and
            // the second, which would end at 1100, stops the loop.
            if (part == 0 || offset + part > size)
                break;
            found.take(vp9Picture(data + offset, part));
            offset += part;
        }
        return found;
    }

    // Goes from marker to marker until the first frame header and returns at once with what that
    // declares; later frames in the same data are not looked at.
    static Declared jpegPicture(const guint8* data, gsize size) {
        GstJpegSegment segment{};
        guint offset = 0;
        while (gst_jpeg_parse(&segment, data, size, offset)) {
            const int marker = segment.marker;
            // The frame markers run from 0xc0 to 0xcf, but three codes within that range are no
            // frames: the Huffman tables (0xc4), the arithmetic coding conditions (0xcc) and the
            // reserved 0xc8.
            const bool frameStart =
                marker >= GST_JPEG_MARKER_SOF_MIN && marker <= GST_JPEG_MARKER_SOF_MAX &&
                marker != GST_JPEG_MARKER_DHT && marker != GST_JPEG_MARKER_DAC && marker != 0xc8;
            if (frameStart) {
                GstJpegFrameHdr header{};
                if (!gst_jpeg_segment_parse_frame_header(&segment, &header))
                    return unreadable();
                // Stands for two components as well, which neither branch below changes.
                QString chroma = QStringLiteral("4:4:4");
                if (header.num_components == 1) {
                    chroma = QStringLiteral("4:0:0");
                } else if (header.num_components >= 3) {
                    // The first component's sampling against the second's.
                    const int across = header.components[0].horizontal_factor /
                                       std::max<int>(header.components[1].horizontal_factor, 1);
                    const int down = header.components[0].vertical_factor /
                                     std::max<int>(header.components[1].vertical_factor, 1);
                    chroma = across >= 2 && down >= 2 ? QStringLiteral("4:2:0")
                             : across >= 2            ? QStringLiteral("4:2:2")
                                                      : QStringLiteral("4:4:4");
                }
                Declared declared =
                    declaring(header.width, header.height, chroma, header.sample_precision);
                // Four components (CMYK) take a byte more a pixel.
                declared.picture->alpha = header.num_components > 3;
                return declared;
            }
            // The pictures' data: no frame was declared before it.
            if (marker == GST_JPEG_MARKER_SOS || segment.size < 0)
                return {};
            // The segment's offset is where its content begins, just after the marker, so adding
            // the size leads to the next marker.
            offset = guint(segment.offset + segment.size);
        }
        return {};
    }

    // MPEG-1 and -2: a sequence header, and the extension of MPEG-2's that holds the top bits
    // of its size and its chroma format.
    static Declared mpegVideo(const guint8* data, gsize size) {
        // Both the header and its extension are handed to `take`: MPEG-1 has no extension, so the
        // header alone must already count.
        Declared found;
        // The size of the sequence header just read, which its extension completes.
        int width = 0, height = 0;
        GstMpegVideoPacket packet{};
        guint offset = 0;
        while (offset < size && gst_mpeg_video_parse(&packet, data, size, offset)) {
            // A negative size means no start code follows; the last packet then runs to the end of
            // the data. This has to be settled before the packet is parsed or the offset moved.
            if (packet.size < 0)
                packet.size = gint(size - packet.offset);
            if (packet.type == GST_MPEG_VIDEO_PACKET_SEQUENCE) {
                GstMpegVideoSequenceHdr header{};
                if (!gst_mpeg_video_packet_parse_sequence_header(&packet, &header)) {
                    found.take(unreadable());
                } else {
                    width = header.width;
                    height = header.height;
                    found.take(declaring(header.width, header.height, QStringLiteral("4:2:0"), 8));
                }
            } else if (packet.type == GST_MPEG_VIDEO_PACKET_EXTENSION && width > 0 &&
                       packet.size > 0 &&
                       (packet.data[packet.offset] >> 4) == GST_MPEG_VIDEO_PACKET_EXT_SEQUENCE) {
                GstMpegVideoSequenceExt extension{};
                if (!gst_mpeg_video_packet_parse_sequence_extension(&packet, &extension)) {
                    found.take(unreadable());
                } else {
                    // The header holds the low 12 bits of each side and the extension the bits
                    // above. A width of 7680 comes as 3584 in the header and 1 in the extension:
                    // 3584 | 1 << 12 is 7680.
                    found.take(declaring(width | extension.horiz_size_ext << 12,
                                         height | extension.vert_size_ext << 12,
                                         chromaOf(extension.chroma_format), 8));
                }
                // The size has been used up; another extension counts only after another sequence
                // header.
                width = height = 0;
            }
            offset = packet.offset + guint(packet.size);
        }
        return found;
    }

    static Declared mpeg4Video(const guint8* data, gsize size) {
        Declared found;
        guint offset = 0;
        while (offset < size) {
            GstMpeg4Packet packet{};
            const GstMpeg4ParseResult result =
                gst_mpeg4_parse(&packet, FALSE, nullptr, data, offset, size);
            if (result != GST_MPEG4_PARSER_OK && result != GST_MPEG4_PARSER_NO_PACKET_END)
                break;
            // The video object layer, which carries size and depth, has a range of start codes and
            // not a single one, so the type is compared with both ends.
            if (packet.type >= GST_MPEG4_VIDEO_LAYER_FIRST &&
                packet.type <= GST_MPEG4_VIDEO_LAYER_LAST) {
                // A chroma format of 0 is raised to 1 so that `chromaOf` gives 4:2:0 and not
                // 4:0:0. The bits per pixel count only if the layer says it is not 8-bit, and then
                // no less than 8.
                GstMpeg4VideoObjectLayer layer{};
                if (gst_mpeg4_parse_video_object_layer(&layer, nullptr, packet.data + packet.offset,
                                                       packet.size) != GST_MPEG4_PARSER_OK) {
                    found.take(unreadable());
                } else {
                    // Studio profiles aside, MPEG-4 part 2 is 4:2:0; its depth is eight bits
                    // unless the layer says otherwise.
                    found.take(declaring(
                        layer.width, layer.height, chromaOf(std::max<int>(layer.chroma_format, 1)),
                        layer.not_8_bit ? std::max<int>(layer.bits_per_pixel, 8) : 8));
                }
            }
            // Stops if the packet's end does not lie beyond the current offset, so the walk cannot
            // stand still.
            if (packet.offset + packet.size <= offset)
                break;
            offset = guint(packet.offset + packet.size);
        }
        return found;
    }

    // VC-1's advanced profile declares the largest picture of its sequence.
    static Declared vc1Video(const guint8* data, gsize size) {
        Declared found;
        gsize offset = 0;
        // Each search starts at `offset`, so the unit's own offset is relative to that and is
        // added to it at the end of the round.
        while (offset < size) {
            GstVC1BDU unit{};
            if (gst_vc1_identify_next_bdu(data + offset, size - offset, &unit) !=
                    GST_VC1_PARSER_OK ||
                unit.offset + unit.size == 0)
                break;
            // A sequence header of another profile than the advanced one parses without adding a
            // picture; only the advanced profile's fields are read here.
            if (unit.type == GST_VC1_SEQUENCE) {
                GstVC1SeqHdr header{};
                if (gst_vc1_parse_sequence_header(unit.data + unit.offset, unit.size, &header) !=
                    GST_VC1_PARSER_OK)
                    found.take(unreadable());
                else if (header.profile == GST_VC1_PROFILE_ADVANCED)
                    found.take(declaring(header.advanced.max_coded_width,
                                         header.advanced.max_coded_height, QStringLiteral("4:2:0"),
                                         8));
            }
            offset += unit.offset + unit.size;
        }
        return found;
    }
};

// Merges two findings. Once set, `unreadable` stays set, and it can stand beside a picture, so
// callers must look at both. Of two pictures the one needing more decoded bytes stays, and on a
// tie the earlier one. An empty `other` changes nothing.
void MovieStreamHeaders::Declared::take(const Declared& other) {
    unreadable = unreadable || other.unreadable;
    if (!other.picture)
        return;
    if (!picture || MovieBounds::decodedBytes(*other.picture) > MovieBounds::decodedBytes(*picture))
        picture = other.picture;
}

// `parsers_` is filled from the start and only ever replaced by a new set, so the other methods
// use it without testing for null.
MovieStreamHeaders::MovieStreamHeaders() : parsers_(std::make_unique<Parsers>()) {}

// Defined here and not in the header, because destroying the `unique_ptr` needs the complete
// `Parsers`, which only this file has.
MovieStreamHeaders::~MovieStreamHeaders() = default;

// Goes by the codec of the last `caps` call, so before the first one it depends on an empty name.
// `buffer` uses it to skip mapping data that nothing here could read.
bool MovieStreamHeaders::reads() const {
    return codec_ == "video/x-h264" || codec_ == "video/x-h265" || codec_ == "video/x-av1" ||
           codec_ == "video/x-vp8" || codec_ == "video/x-vp9" || codec_ == "image/jpeg" ||
           codec_ == "video/mpeg" || codec_ == "video/x-divx" || codec_ == "video/x-xvid" ||
           codec_ == "video/x-wmv" || MovieBitstream::reads(codec_);
}

// Must come before the stream's buffers: it picks the codec, makes its parser and learns how NAL
// units are framed. It also returns what the caps' own headers declare. Only the first structure
// is read; null or empty caps clear the codec and declare nothing.
MovieStreamHeaders::Declared MovieStreamHeaders::caps(const GstCaps* caps) {
    const GstStructure* s =
        caps && !gst_caps_is_empty(caps) ? gst_caps_get_structure(caps, 0) : nullptr;
    const QByteArray codec = s ? QByteArray(gst_structure_get_name(s)) : QByteArray();
    // With the same codec the parsers are kept, and with them the parameter sets already seen,
    // which later ones may refer to.
    if (codec != codec_) {
        // Another codec: another stream, read afresh.
        codec_ = codec;
        parsers_ = std::make_unique<Parsers>();
    }
    if (!s)
        return {};
    Parsers& p = *parsers_;
    if (codec_ == "video/x-h264" && !p.h264)
        p.h264 = gst_h264_nal_parser_new();
    if (codec_ == "video/x-h265" && !p.h265)
        p.h265 = gst_h265_parser_new();
    if (codec_ == "video/x-av1" && !p.av1)
        p.av1 = gst_av1_parser_new();
    if (codec_ == "video/x-vp9" && !p.vp9)
        p.vp9 = gst_vp9_parser_new();
    if (codec_ == "video/x-vp8")
        gst_vp8_parser_init(&p.vp8);
    // Cleared first, because `read` chooses by this number without asking for the codec; one left
    // from earlier caps would send another codec's data to the MPEG parsers.
    mpegVersion_ = 0;
    if (codec_ == "video/mpeg")
        gst_structure_get_int(s, "mpegversion", &mpegVersion_);
    if (codec_ == "video/x-divx" || codec_ == "video/x-xvid")
        mpegVersion_ = 4;

    Declared found;
    // 0 means start codes. It is reset before the setup data is read, since that may set it, and
    // both come before the stream headers, which go through `buffer` and depend on it.
    nalLengthSize_ = 0;
    if (const GValue* setup = gst_structure_get_value(s, "codec_data");
        setup && G_VALUE_HOLDS(setup, GST_TYPE_BUFFER)) {
        GstBuffer* buffer = gst_value_get_buffer(setup);
        GstMapInfo map;
        if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            found.take(readSetup(map.data, map.size));
            gst_buffer_unmap(buffer, &map);
        }
    }
    // Theora's (and others') headers, gathered by the demuxer.
    if (const GValue* headers = gst_structure_get_value(s, "streamheader");
        headers && GST_VALUE_HOLDS_ARRAY(headers)) {
        for (guint i = 0; i < gst_value_array_get_size(headers); ++i) {
            const GValue* header = gst_value_array_get_value(headers, i);
            // The array may hold values of other types; taking a buffer out of those would be an
            // error.
            if (G_VALUE_HOLDS(header, GST_TYPE_BUFFER))
                found.take(buffer(gst_value_get_buffer(header)));
        }
    }
    return found;
}

// Setup data has its own layout for H.264, H.265 and AV1; for other codecs it is laid out like the
// stream and goes to `read`. So does H.264 or H.265 data that does not begin with 1 or is too
// short, then with start codes expected.
MovieStreamHeaders::Declared MovieStreamHeaders::readSetup(const guint8* data, gsize size) {
    Parsers& p = *parsers_;
    Declared found;
    // Seven bytes cover the six fixed ones read below and one more. With 0xff at byte 4 the
    // stream's sizes take 3 + 1 = 4 bytes, and 0xe1 at byte 5 means one sequence set.
    if (codec_ == "video/x-h264" && size >= 7 && data[0] == 1) {
        // avcC: version, profile, compatibility, level, 6 bits set and the NAL length's size
        // less one, 3 bits set and the number of sequence parameter sets, then each behind
        // its size; then the picture parameter sets.
        nalLengthSize_ = (data[4] & 3) + 1;
        const int sets = data[5] & 0x1f;
        gsize offset = 6;
        for (int i = 0; i < sets && offset + 2 <= size; ++i) {
            // The sets here are behind 16-bit sizes whatever `nalLengthSize_` says of the stream.
            // A first set of 24 bytes has its size at 6, its content at 8, and the next begins at
            // 32.
            GstH264NalUnit nal{};
            if (gst_h264_parser_identify_nalu_avc(p.h264, data, guint(offset), size,
                                                  setupNalLengthSize, &nal) != GST_H264_PARSER_OK)
                return unreadable();
            found.take(p.h264Nal(nal));
            offset = nal.offset + nal.size;
        }
        return found;
    }
    if (codec_ == "video/x-h265" && size >= 23 && data[0] == 1) {
        // hvcC: 21 bytes of profile and format, a byte holding the NAL length's size less one,
        // the number of arrays, each a NAL type, a 16-bit count and its units behind their
        // sizes.
        nalLengthSize_ = (data[21] & 3) + 1;
        const int arrays = data[22];
        gsize offset = 23;
        for (int a = 0; a < arrays && offset + 3 <= size; ++a) {
            // The count is big-endian: 0x00 0x02 means two units. The array's NAL type, the byte
            // before it, is skipped, since `h265Nal` goes by each unit's own type.
            const int units = data[offset + 1] << 8 | data[offset + 2];
            offset += 3;
            // Both loops test the room left as well as the stated counts, so a count larger than
            // the data ends the loop quietly.
            for (int u = 0; u < units && offset + 2 <= size; ++u) {
                GstH265NalUnit nal{};
                if (gst_h265_parser_identify_nalu_hevc(p.h265, data, guint(offset), size,
                                                       setupNalLengthSize,
                                                       &nal) != GST_H265_PARSER_OK)
                    return unreadable();
                found.take(p.h265Nal(nal));
                offset = nal.offset + nal.size;
            }
        }
        return found;
    }
    if (codec_ == "video/x-av1") {
        // av1C: four bytes of marker, version, profile, level and format; then the sequence
        // header as OBUs.
        return size > 4 ? p.av1Stream(data + 4, size - 4) : Declared{};
    }
    return read(data, size);
}

// A buffer that is null, cannot be mapped or is of a codec not read here gives an empty result,
// not an unreadable one. The result holds no pointer into the mapping, so it outlives the
// unmapping.
MovieStreamHeaders::Declared MovieStreamHeaders::buffer(GstBuffer* buffer) {
    if (!buffer || !reads())
        return {};
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return {};
    const Declared found = read(map.data, map.size);
    gst_buffer_unmap(buffer, &map);
    return found;
}

// For bytes that are in no GStreamer buffer. The codec and framing are still those of the last
// `caps`.
MovieStreamHeaders::Declared MovieStreamHeaders::bytes(const QByteArray& data) {
    return read(reinterpret_cast<const guint8*>(data.constData()), gsize(data.size()));
}

// The common end of `buffer`, `bytes` and most setup data. Parsers are tested for null since
// `caps` makes only the one its codec needs.
MovieStreamHeaders::Declared MovieStreamHeaders::read(const guint8* data, gsize size) {
    Parsers& p = *parsers_;
    if (size == 0)
        return {};
    if (codec_ == "video/x-h264" && p.h264)
        return p.h264Stream(data, size, nalLengthSize_);
    if (codec_ == "video/x-h265" && p.h265)
        return p.h265Stream(data, size, nalLengthSize_);
    if (codec_ == "video/x-av1" && p.av1)
        return p.av1Stream(data, size);
    if (codec_ == "video/x-vp8")
        return p.vp8Frame(data, size);
    if (codec_ == "video/x-vp9" && p.vp9)
        return p.vp9Frame(data, size);
    if (codec_ == "image/jpeg")
        return Parsers::jpegPicture(data, size);
    // Versions 1 and 2 share one syntax here; version 4, which `caps` also sets for DivX and Xvid,
    // has another.
    if (mpegVersion_ == 1 || mpegVersion_ == 2)
        return Parsers::mpegVideo(data, size);
    if (mpegVersion_ == 4)
        return Parsers::mpeg4Video(data, size);
    if (codec_ == "video/x-wmv")
        return Parsers::vc1Video(data, size);
    // The view borrows the bytes and copies nothing. This last way covers the codecs
    // `MovieBitstream` knows; it can give a picture or none, but never reports a header as
    // unreadable.
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    return {MovieBitstream::declared(codec_, bytes), false};
}
