#pragma once
// What a compressed picture declares of its own size where GStreamer's codec parsers do not
// read it, from its bytes before a decoder sees them: the decoders take these sizes from the
// stream, whatever its container says.
//
//   Theora identification header: 80 "theora", version (3 bytes), the coded frame's width and
//       height in macroblocks of 16 (16 bits each), the picture's width and height (24 bits
//       each, at most the frame's), its offset, rates, aspect, colour space, bit rate, then
//       quality (6 bits), key frame shift (5 bits) and the pixel format (2 bits: 0 4:2:0,
//       2 4:2:2, 3 4:4:4). The decoder allocates for the whole frame.
//   ProRes frame: its size (4 bytes), "icpf", then a header: its size (2), version (2),
//       creator (4), width (2), height (2), a byte whose top two bits are the chroma format
//       (2 4:2:2, 3 4:4:4), four more bytes, and one whose low four bits tell the alpha plane
//       (0 none).
//   GIF: "GIF87a" or "GIF89a", then the logical screen's width and height, 16 bits each, little
//       endian: every picture is drawn onto a screen of that size.
//   DNxHD and DNxHR (VC-3) frame: its header's prefix, 00 00 02 80 01 (DNxHD; 02 for its 4:4:4)
//       or 00 00, the data's offset (2 bytes, 0x280 to 0x2170, a multiple of 4) and 03 (DNxHR);
//       a byte whose bit 1 marks an interlaced frame, whose fields are coded apart (the height
//       is a field's); at 0x18 the height and at 0x1A the width (2 bytes each); at 0x21 the
//       bits a sample in its top three bits (1: 8, 2: 10, 3: 12); at 0x2C whether it is 4:4:4
//       in bit 6 (else 4:2:2).
// Numbers are big endian but for GIF's.

#include <QByteArrayView>
#include <optional>

#include "movie/MovieBounds.h"

namespace MovieBitstream {

// Whether the pictures of this media type ("video/x-theora") are read here.
bool reads(QByteArrayView mediaType);

// The picture the bytes declare; none where they declare no size (a picture that keeps the
// size declared before, a header cut short, another media type).
std::optional<DeclaredPicture> declared(QByteArrayView mediaType, QByteArrayView bytes);

std::optional<DeclaredPicture> theora(QByteArrayView bytes);
std::optional<DeclaredPicture> prores(QByteArrayView bytes);
std::optional<DeclaredPicture> gif(QByteArrayView bytes);
std::optional<DeclaredPicture> dnxhd(QByteArrayView bytes);

} // namespace MovieBitstream
