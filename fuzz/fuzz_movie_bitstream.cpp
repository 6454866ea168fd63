// Feeds arbitrary bytes to the readers of what a Theora, ProRes or GIF picture declares of its
// size: the first byte chooses the type, the rest is the picture. Nothing may be read past the
// bytes given, whatever their lengths and offsets say.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "movie/MovieBitstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const char* const types[] = {"video/x-theora", "video/x-prores", "image/gst-libav-gif"};
    // A copy of exactly the bytes, so that a read past them is the sanitizer's to see.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    (void)MovieBitstream::declared(types[data[0] % 3], bytes);
    return 0;
}
